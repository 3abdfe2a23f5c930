#include "Library.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <vector>

#include "Png.h"
#include "platform/display.h"
#include "platform/system.h"
#include "platform/testing.h"

namespace blitdll {
namespace {

constexpr int kMaxFrameSide = 8192;

// Row pitch of the frame being built: rows start on cache-line bounds and are
// an odd number of lines apart. With a pitch of a power of two (1024 pixels:
// 4 KiB) every row of a sprite falls into the same few sets of the level-1
// cache, which then keeps only a dozen of its rows: a draw runs at the speed
// of the next level, and how slow depends on where the buffers happen to lie.
int FramePitch(int width) {
  constexpr int kLine = 16;  // pixels in a 64-byte cache line
  const int lines = (width + kLine - 1) / kLine;
  return (lines | 1) * kLine;
}

std::size_t Area(const Canvas& c) { return static_cast<std::size_t>(c.width) * c.height; }

// Copies `rect` of the pixels at `from` (`pitch` a row) into `dest` with its
// top-left corner at (x, y); both places lie inside their pictures.
void CopyBlock(const std::uint32_t* from, std::size_t pitch, RECT rect, Canvas& dest, int x, int y) {
  for (int row = rect.top; row < rect.bottom; ++row)
    std::copy_n(from + row * pitch + rect.left, rect.right - rect.left, dest.Row(y + row - rect.top) + x);
}

// Until a palette file is loaded, 8-bit pictures use a 3-3-2 colour cube.
Palette DefaultPalette() {
  Palette p;
  for (int i = 0; i < 256; ++i)
    p.entries[i] = {static_cast<BYTE>((i >> 5) * 255 / 7), static_cast<BYTE>(((i >> 2) & 7) * 255 / 7),
                    static_cast<BYTE>((i & 3) * 255 / 3)};
  return p;
}

}  // namespace

Library& Library::Get() {
  static Library library;
  return library;
}

Library::Library() : loadedPalette_(DefaultPalette()), colourTable_(DefaultColourTable()) {
  MakePixelPalette(loadedPalette_, activePalette_);
  const char* record = std::getenv("TERVALUNE_BLIT_RECORD");
  recording_ = record != nullptr && *record != '\0' && *record != '0';
  if (recording_ && std::strcmp(record, "1") != 0) recordFile_ = std::fopen(record, "ab");
}

// ---- Set-up and modes ------------------------------------------------------------------

bool Library::BuildFrame(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxFrameSide || height > kMaxFrameSide) return false;
  ForgetGround();
  ForgetBuffers();
  frame_ = Canvas(width, height, FramePitch(width));
  frameStale_ = false;
  // New surfaces start unfaded, as a new display does: a game host fades out
  // before it unloads, and the interface built after it calls no palette.
  std::fill(std::begin(levels_), std::end(levels_), 100);
  UpdateLevels();
  shown_ = Canvas();
  clearShown_ = true;
  presentedOnce_ = false;
  plat::display::SetMode(width, height, fullScreen_);
  return true;
}

void Library::DestroyFrame() {
  ForgetGround();
  ForgetBuffers();
  frame_ = Canvas();
  frameStale_ = false;
  shown_ = Canvas();
  clearShown_ = true;
  presentedOnce_ = false;
}

bool Library::SetDisplayMode(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  int desktopWidth = 0, desktopHeight = 0, desktopBits = 0;
  plat::display::GetDesktopMode(&desktopWidth, &desktopHeight, &desktopBits);
  // Asking for the desktop's own mode is how the program gives the desktop
  // back: the window leaves full screen. Any other mode is the picture's,
  // shown in the window as set up.
  const bool desktop = width == desktopWidth && height == desktopHeight;
  if (!frame_.Empty()) plat::display::SetMode(frame_.width, frame_.height, fullScreen_ && !desktop);
  return true;
}

void Library::LeaveFullScreen() {
  if (!frame_.Empty()) plat::display::SetMode(frame_.width, frame_.height, false);
}

void Library::DestroyAll() {
  ForgetGround();
  outline_.reset();
  surfaces_.Clear();
  DestroyFrame();
}

// ---- Palette and fades -------------------------------------------------------------

bool Library::LoadPalette(const char* gamePath) {
  std::vector<BYTE> bytes;
  if (gamePath == nullptr || !plat::ReadWholeFile(gamePath, &bytes)) return false;
  Palette palette;
  if (!ReadPalette(bytes.data(), bytes.size(), &palette)) return false;
  loadedPalette_ = palette;
  return true;
}

void Library::SetPalette() {
  PixelPalette next;
  MakePixelPalette(loadedPalette_, next);
  if (!std::equal(std::begin(next), std::end(next), std::begin(activePalette_))) {
    std::copy(std::begin(next), std::end(next), std::begin(activePalette_));
    // 8-bit pictures show the new colours; what was drawn into them is lost.
    Settle();
    surfaces_.ForEach([](Surface& s) { s.Recolour(); });
  }
  Fade(100, 100, 100);
}

bool Library::LoadColourTable() {
  std::vector<BYTE> bytes;
  ColourTable table;
  if (!plat::ReadWholeFile(kColourTablePath, &bytes) || !ReadColourTable(bytes.data(), bytes.size(), &table))
    return false;
  colourTable_ = std::move(table);
  return true;
}

std::uint32_t Library::PaletteColour(int index) const {
  return index > 0 && index < 256 ? activePalette_[index] : kOpaque;
}

BlitStyle Library::EffectStyle(int effect) const {
  static const ColourTable defaults = DefaultColourTable();
  const auto& effects = effect >= 0 && static_cast<std::size_t>(effect) < colourTable_.effects.size()
                            ? colourTable_.effects
                            : defaults.effects;
  const std::size_t index = effect >= 0 && static_cast<std::size_t>(effect) < effects.size() ? effect : 0;
  return {BlitMode::Effect, effects[index]};
}

void Library::Fade(int red, int green, int blue) {
  const int requested[3] = {red, green, blue};
  for (int c = 0; c < 3; ++c) levels_[c] = std::clamp(requested[c], 0, 25600);
  const bool wasFaded = faded_;
  UpdateLevels();
  if (faded_ && !wasFaded && !frame_.Empty()) {
    // From now on the picture before the fade is kept: take it from the screen.
    shown_ = Canvas(frame_.width, frame_.height);
    if (!clearShown_) CopyPresented(shown_);
  }
  if (presentedOnce_) ShowAgain(wasFaded);
  if (!faded_) shown_ = Canvas();
}

void Library::UpdateLevels() { faded_ = levels_[0] != 100 || levels_[1] != 100 || levels_[2] != 100; }

// ---- Frame and presents --------------------------------------------------------------

Canvas& Library::FrameToDraw(RECT changed, const RECT* covered) {
  if (inGround_) EndGround();
  // A draw that covers the whole frame needs none of what was there.
  if (covered != nullptr) {
    const RECT all = frame_.Bounds();
    if (covered->left <= all.left && covered->top <= all.top && covered->right >= all.right &&
        covered->bottom >= all.bottom)
      DropStale();
  }
  FrameToRead();
  Drawn(changed);
  return frame_;
}

Canvas& Library::FrameToRead() {
  if (inGround_) EndGround();
  if (frameStale_) {
    // The picture last presented was handed over whole: take it back, with
    // the frame's own pixels where the screen kept its own.
    if (CopyPresented(frame_)) frameState_ = {frame_.pixels.data(), screenState_.kept, screenState_.drawn};
    if (!ownCut_.Empty()) {
      CopyBlock(ownCut_.Row(0), ownCut_.pitch, ownCut_.Bounds(), frame_, ownCutAt_.x, ownCutAt_.y);
      Drawn({ownCutAt_.x, ownCutAt_.y, ownCutAt_.x + ownCut_.width, ownCutAt_.y + ownCut_.height});
    }
    DropStale();
  }
  return frame_;
}

void Library::DropStale() {
  frameStale_ = false;
  ownCut_ = Canvas();
}

bool Library::CopyPresented(Canvas& into) const {
  int pitch = 0;
  const std::uint32_t* screen = plat::display::PresentedPixels(into.width, into.height, &pitch);
  if (screen == nullptr) return false;
  for (int y = 0; y < into.height; ++y)
    std::copy_n(screen + static_cast<std::size_t>(y) * pitch, into.width, into.Row(y));
  return true;
}

void Library::ClearFrame() {
  if (inGround_) EndGround();
  DropStale();
  if (!keepGround_ || frame_.Empty()) {
    std::fill(frame_.pixels.begin(), frame_.pixels.end(), 0u);
    FrameHolds(false);
    return;
  }
  // The clear is put off with the ground's first draws (Ground.cpp).
  StartGround();
}

void Library::ClearAll() {
  ClearFrame();
  std::fill(shown_.pixels.begin(), shown_.pixels.end(), 0u);
  clearShown_ = true;
  screenState_ = {};  // the screen's buffer is made black before it is next written
}

void Library::Present(const RECT* rects, int count) {
  ShowFrame(rects, count);
  // A scripted run asks for the picture of a moment inside a long call.
  if (plat::test::TakePictureRequest()) ScreenShot();
}

void Library::ShowFrame(const RECT* rects, int count) {
  if (frame_.Empty()) return;
  if (!faded_ && rects == nullptr) {
    // A whole frame is handed over as it is; the frame being built gets the
    // screen's old pixels, and the picture just presented back when it is
    // drawn on without being cleared first.
    std::vector<std::uint32_t>& pixels = FrameToRead().pixels;
    const std::size_t size = pixels.size();
    const std::uint32_t* handed = pixels.data();
    plat::display::PresentSwap(pixels, frame_.width, frame_.height, frame_.pitch);
    if (pixels.data() != handed) {
      // What comes back was the screen's, with what was known of it: of
      // another size when the screen was packed or resized since.
      std::swap(frameState_, screenState_);
      if (pixels.size() != size) {
        pixels.resize(size);
        frameState_ = {};
      }
      PreferKeptBuffer();
    }
    frameStale_ = true;
    clearShown_ = false;
    presentedOnce_ = true;
    return;
  }
  Canvas& frame = FrameToRead();
  if (!faded_) return Show(rects, count, frame);
  if (rects == nullptr) {
    CopyRect(frame, shown_, frame.Bounds());
  } else {
    for (int i = 0; i < count; ++i) CopyRect(frame, shown_, rects[i]);
  }
  Show(rects, count, shown_);
}

void Library::PresentExcept(const RECT* except) {
  if (except == nullptr || except->left == 0) return Present(nullptr, 0);
  const RECT cut = Intersect(*except, frame_.Bounds());
  if (IsEmpty(cut)) return Present(nullptr, 0);
  if (!faded_) {
    // The frame is handed over whole, with what the screen shows in the
    // excluded rectangle put into it first; the frame's own pixels there are
    // kept aside and come back when the frame is taken back.
    Canvas& frame = FrameToDraw(cut);
    Canvas own(cut.right - cut.left, cut.bottom - cut.top);
    CopyBlock(frame.Row(0), frame.pitch, cut, own, 0, 0);
    int pitch = 0;
    const std::uint32_t* screen = plat::display::PresentedPixels(frame.width, frame.height, &pitch);
    if (screen != nullptr && !clearShown_) CopyBlock(screen, pitch, cut, frame, cut.left, cut.top);
    else FillRect(frame, cut, 0);  // the shown picture is black
    Present(nullptr, 0);
    ownCut_ = std::move(own);
    ownCutAt_ = {cut.left, cut.top};
    return;
  }
  // Everything above, below, left and right of the excluded rectangle.
  const RECT around[4] = {{0, 0, frame_.width, cut.top},
                          {0, cut.bottom, frame_.width, frame_.height},
                          {0, cut.top, cut.left, cut.bottom},
                          {cut.right, cut.top, frame_.width, cut.bottom}};
  RECT parts[4];
  int count = 0;
  for (const RECT& r : around)
    if (!IsEmpty(r)) parts[count++] = r;
  Present(parts, count);
}

void Library::PresentShaken(int dx, int dy) {
  if (frame_.Empty()) return;
  const Canvas& frame = FrameToRead();
  const RECT moved = Intersect({dx, dy, dx + frame.width, dy + frame.height}, frame.Bounds());
  if (faded_) {
    std::fill(shown_.pixels.begin(), shown_.pixels.end(), 0u);
    for (int y = moved.top; y < moved.bottom; ++y) {
      const std::uint32_t* src = frame.Row(y - dy);
      std::copy(src + moved.left - dx, src + moved.right - dx, shown_.Row(y) + moved.left);
    }
    return Show(nullptr, 0, shown_);
  }
  // The moved picture is made in a buffer of its own and handed over whole;
  // the screen's buffer becomes the spare one. The frame stays the frame.
  if (spare_.width != frame.width || spare_.height != frame.height || spare_.pitch != frame.pitch)
    spare_ = Canvas(frame.width, frame.height, frame.pitch);
  if (IsEmpty(moved)) {
    FillRect(spare_, spare_.Bounds(), 0);
  } else {
    // Black where the moved frame leaves the screen.
    const RECT black[4] = {{0, 0, frame.width, moved.top},
                           {0, moved.bottom, frame.width, frame.height},
                           {0, moved.top, moved.left, moved.bottom},
                           {moved.right, moved.top, frame.width, moved.bottom}};
    for (const RECT& r : black) FillRect(spare_, r, 0);
    WriteOut(frame, moved, dx, dy, spare_.pixels.data(), spare_.pitch);
  }
  const std::size_t size = spare_.pixels.size();
  const std::uint32_t* handed = spare_.pixels.data();
  plat::display::PresentSwap(spare_.pixels, frame.width, frame.height, spare_.pitch);
  if (spare_.pixels.data() != handed) {
    spareState_ = screenState_;
    screenState_ = {};
    if (spare_.pixels.size() != size) {
      spare_.pixels.resize(size);
      spareState_ = {};
    }
  }
  clearShown_ = false;
  presentedOnce_ = true;
}

std::uint32_t* Library::ScreenBuffer() {
  FrameToRead();  // a frame handed over whole is taken back before the screen changes
  screenState_ = {};
  std::uint32_t* screen = plat::display::FrameBuffer(frame_.width, frame_.height);
  if (screen != nullptr && clearShown_) std::fill(screen, screen + Area(frame_), 0u);
  clearShown_ = false;
  return screen;
}

void Library::Show(const RECT* rects, int count, const Canvas& source) {
  std::uint32_t* screen = ScreenBuffer();
  if (screen == nullptr) return;
  const FadeLevels fade(levels_);
  const FadeLevels* levels = faded_ ? &fade : nullptr;
  if (rects == nullptr) {
    WriteOut(source, source.Bounds(), 0, 0, screen, source.width, levels);
  } else {
    for (int i = 0; i < count; ++i) WriteOut(source, rects[i], 0, 0, screen, source.width, levels);
  }
  presentedOnce_ = true;
  plat::display::FramePresented();
}

void Library::ShowAgain(bool wasFaded) {
  if (frame_.Empty()) return;
  if (faded_ || wasFaded) return Show(nullptr, 0, shown_);
  // Unfaded before and after: the screen already holds the picture.
  if (ScreenBuffer() != nullptr) plat::display::FramePresented();
}

Canvas Library::LastFrame() const {
  Canvas picture;
  if (frame_.Empty()) return picture;
  if (clearShown_) return Canvas(frame_.width, frame_.height);
  plat::display::Image screen = plat::display::LastFrame();
  picture.width = screen.width;
  picture.height = screen.height;
  picture.pixels = std::move(screen.pixels);
  return picture;
}

bool Library::ScreenShot() {
  const Canvas picture = LastFrame();
  if (!presentedOnce_ || picture.Empty()) return false;
  plat::CreateDirectory(".\\ScreenShot");
  for (int n = 0; n < 10000; ++n) {
    char path[64];
    std::snprintf(path, sizeof path, ".\\ScreenShot\\Shot%04d.png", n);
    if (plat::FileExists(path)) continue;
    std::FILE* file = plat::OpenFile(path, "wb");
    if (file == nullptr) return false;
    const bool written = WritePng(file, picture.pixels.data(), picture.width, picture.height);
    return std::fclose(file) == 0 && written;
  }
  return false;
}

// ---- Surfaces ------------------------------------------------------------------------------

std::int32_t Library::Upload(const DWORD (&header)[10], const BYTE* pixels, int uploadFlag) {
  std::optional<Picture> picture = ReadPicture(header, pixels);
  if (!picture) return 0;
  auto surface = std::make_unique<Surface>();
  surface->picture = std::move(*picture);
  surface->losable = uploadFlag == 2;
  return surfaces_.Add(std::move(surface));
}

void Library::Release(std::int32_t slot) {
  Settle();
  surfaces_.Release(slot);
}

bool Library::IsLost(std::int32_t slot) {
  Surface* s = surfaces_.Find(slot);
  return s != nullptr && s->lost;
}

void Library::RestoreSurface(std::int32_t slot) {
  Settle();
  Surface* s = surfaces_.Find(slot);
  if (s != nullptr && !s->lost) s->Restore(activePalette_);
}

Canvas* Library::Target(const SpriteRecord* record, const RECT* covered, const RECT* changed) {
  if (record == nullptr)
    return frame_.Empty() ? nullptr : &FrameToDraw(changed != nullptr ? *changed : frame_.Bounds(), covered);
  Surface* s = Source(record->surface);
  if (s == nullptr) return nullptr;
  Settle();
  s->Touch(changed != nullptr ? *changed : s->canvas.Bounds());
  return &s->canvas;
}

Surface* Library::Source(std::int32_t slot) {
  Surface* s = surfaces_.Find(slot);
  if (s == nullptr || s->lost) return nullptr;
  s->Build(activePalette_);
  return s;
}

void Library::DrawSprite(const SpriteRecord* record, BlitStyle style) {
  if (record == nullptr || frame_.Empty()) return;
  Surface* source = Source(record->surface);
  if (source == nullptr) return;
  if (DrawOnGround({record->surface, source->Version(), record->x, record->y, style, source->canvas.width,
                    source->canvas.height},
                   *source))
    return;
  // An opaque draw covers its whole rectangle.
  const RECT placed{record->x, record->y, record->x + source->canvas.width,
                    record->y + source->canvas.height};
  Blit(FrameToDraw(placed, style.mode == BlitMode::Opaque ? &placed : nullptr), record->x, record->y,
       source->canvas, style, &source->Runs());
}

void Library::Copy(SpriteRecord* dest, const SpriteRecord* source, RECT destRect, RECT sourceRect,
                   BlitStyle style) {
  if (source == nullptr) return;
  Surface* from = Source(source->surface);
  if (from == nullptr) return;
  // The source's opaque runs serve keyed and blended copies of the same size.
  // Finding them reads the whole picture: they are found for a copy of a
  // large part of it, or used when already known.
  const RECT part = Intersect(sourceRect, from->canvas.Bounds());
  const bool sameSize = destRect.right - destRect.left == sourceRect.right - sourceRect.left &&
                        destRect.bottom - destRect.top == sourceRect.bottom - sourceRect.top;
  const OpaqueRuns* runs = nullptr;
  if (style.mode != BlitMode::Opaque && sameSize && !IsEmpty(part) &&
      (from->RunsCurrent() ||
       4 * static_cast<std::size_t>(part.right - part.left) * (part.bottom - part.top) >= Area(from->canvas)))
    runs = &from->Runs();
  Canvas* target = Target(dest, nullptr, &destRect);
  if (target == nullptr) return;
  // A copy of a surface onto itself goes through a snapshot of the source
  // (drawing into it has made its runs stale; the snapshot is read whole).
  if (target == &from->canvas) {
    const Canvas snapshot = from->canvas;
    StretchBlit(*target, destRect, snapshot, sourceRect, style);
  } else {
    StretchBlit(*target, destRect, from->canvas, sourceRect, style, runs);
  }
}

// ---- Text ------------------------------------------------------------------------------------

void Library::DrawText(Canvas& canvas, RECT box, const char* cp949, COLORREF colour, int size, int alignment,
                       bool wrap) {
  if (cp949 == nullptr || *cp949 == '\0') return;
  if (!text_) text_.emplace();
  const Align align = alignment == 1 ? Align::Centre : alignment == 2 ? Align::Right : Align::Left;
  const RECT ink = text_->Draw(canvas, box, cp949, PixelFromColorref(colour), size, align, wrap);
  if (&canvas == &frame_) Drawn(ink);
}

// ---- Outline composition --------------------------------------------------------------

bool Library::InitOutline(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
    outline_.reset();
    return false;
  }
  outline_ = std::make_unique<Canvas>(width, height);
  return true;
}

void Library::AddToOutline(std::int32_t slot) {
  Surface* source = Source(slot);
  if (outline_ && source) Blit(*outline_, 0, 0, source->canvas, {BlitMode::Keyed, {}}, &source->Runs());
}

void Library::DrawOutline(const POINT* position, std::uint32_t pixel) {
  if (!outline_ || position == nullptr || frame_.Empty()) return;
  // The ring lies one pixel round the layers.
  Canvas& frame = FrameToDraw({position->x - 1, position->y - 1, position->x + outline_->width + 1,
                               position->y + outline_->height + 1});
  blitdll::DrawOutline(frame, position->x, position->y, *outline_, pixel);
  Blit(frame, position->x, position->y, *outline_, {BlitMode::Keyed, {}});
}

// ---- Tests -------------------------------------------------------------------------------------

void Library::Log(const char* name, const char* format, ...) {
  if (!recording_) return;
  char args[512];
  va_list list;
  va_start(list, format);
  std::vsnprintf(args, sizeof args, format, list);
  va_end(list);
  // A long recorded run keeps its latest calls only.
  constexpr std::size_t kMaxLog = 16u << 20;
  if (log_.size() > kMaxLog) log_.erase(0, log_.find('\n', log_.size() / 2) + 1);
  log_ += name;
  log_ += '(';
  log_ += args;
  log_ += ")\n";
  if (recordFile_) std::fprintf(recordFile_, "%s(%s)\n", name, args);
}

std::size_t Library::SurfaceBytes() {
  std::size_t bytes = 0;
  surfaces_.ForEach([&](const Surface& s) { bytes += s.HeldBytes(); });
  return bytes;
}

void Library::LoseSurfaces() {
  Settle();
  surfaces_.ForEach([](Surface& s) {
    if (s.losable) {
      s.lost = true;
      s.Drop();
    }
  });
}

}  // namespace blitdll

// The exported entries: each logs itself when recording and forwards to the
// library's state.
#include <algorithm>
#include <cstring>
#include <type_traits>

#include "BlitDll/BlitDll.h"
#include "Library.h"

using blitdll::BlitMode;
using blitdll::BlitStyle;
using blitdll::Library;

namespace {

// All entries work on this one library object, so state set by one call is seen by the next.
Library& L() { return Library::Get(); }
// The surface number for the log, where a null record shows as 0, the same number that marks a
// record without a surface.
std::int32_t SlotOf(const SpriteRecord* r) { return r ? r->surface : 0; }
// The effect weights stay at their defaults here; DrawRow and DrawRuns read them in Effect mode
// only.
constexpr BlitStyle kKeyed{BlitMode::Keyed, {}};
constexpr BlitStyle kOpaque{BlitMode::Opaque, {}};
// Only the kBlitKeySource bit is looked at. Without it the copy also writes the source's
// transparent pixels over the destination.
BlitStyle CopyStyle(DWORD flags) { return (flags & kBlitKeySource) ? kKeyed : kOpaque; }

// LOG_RECT is joined to the neighbouring format strings at compile time and needs the four values
// of RECT_ARGS at the same place in the argument list. RECT_ARGS names its argument four times, so
// it should be given a plain variable.
#define LOG_RECT "%d,%d,%d,%d"
#define RECT_ARGS(r) (r).left, (r).top, (r).right, (r).bottom

}  // namespace

// ---- Set-up and display modes -------------------------------------------------------

PLUGIN_EXPORT BOOL BlitDllInitDirectDraw(HWND, int mode, CErrorLog*) {
  // The window and the error log are accepted for the callers' sake and not used.
  L().Log("BlitDllInitDirectDraw", "%d", mode);
  // Mode 2 asks for full screen and any other value for a window; the entry reports success in
  // both cases.
  L().SetFullScreen(mode == 2);
  return 1;
}

PLUGIN_EXPORT void BlitDllDestoryDirectX() {
  L().Log("BlitDllDestoryDirectX");
  L().DestroyAll();
}

// Shared by the four set-up entries below, which differ only in the name they log. The view
// rectangle is recorded but does not reach the library, which gets the frame's width and height
// alone.
static BOOL BuildFrame(const char* name, int width, int height, RECT view) {
  L().Log(name, "%d,%d," LOG_RECT, width, height, RECT_ARGS(view));
  return L().BuildFrame(width, height);
}

PLUGIN_EXPORT BOOL BlitDllInitBaseDirect3D(int width, int height, RECT view) {
  return BuildFrame("BlitDllInitBaseDirect3D", width, height, view);
}
PLUGIN_EXPORT BOOL BlitDllInitBaseDirect2D(int width, int height, RECT view) {
  return BuildFrame("BlitDllInitBaseDirect2D", width, height, view);
}
PLUGIN_EXPORT BOOL BlitDllReInitBaseDx(int width, int height, RECT view) {
  return BuildFrame("BlitDllReInitBaseDx", width, height, view);
}
PLUGIN_EXPORT BOOL BlitDllReInitBaseDx3D(int width, int height, RECT view) {
  return BuildFrame("BlitDllReInitBaseDx3D", width, height, view);
}

// The 2D and 3D forms both drop the same frame, whichever entry built it.
PLUGIN_EXPORT void BlitDllDestroyBaseDx() {
  L().Log("BlitDllDestroyBaseDx");
  L().DestroyFrame();
}
PLUGIN_EXPORT void BlitDllDestroyBaseDx3D() {
  L().Log("BlitDllDestroyBaseDx3D");
  L().DestroyFrame();
}

// Creates nothing and reports success, so that callers which check the result carry on.
PLUGIN_EXPORT BOOL BlitDllCreateD3Device() {
  L().Log("BlitDllCreateD3Device");
  return 1;
}

PLUGIN_EXPORT BOOL BlitDllSetDisplayMode(int width, int height, int bitsPerPixel) {
  L().Log("BlitDllSetDisplayMode", "%d,%d,%d", width, height, bitsPerPixel);
  return L().SetDisplayMode(width, height);
}

PLUGIN_EXPORT void BlitDllRestoreDisplayMode() {
  L().Log("BlitDllRestoreDisplayMode");
  L().LeaveFullScreen();
}

// Reports 1 without asking the library, so a caller that waits for this result does not wait here.
PLUGIN_EXPORT BOOL BlitDllGetFlipStatus() {
  L().Log("BlitDllGetFlipStatus");
  return 1;
}

// ---- Palette ----------------------------------------------------------------------------

PLUGIN_EXPORT BOOL BlitDllLoadPalette(const char* path) {
  // A null path is replaced for the log's %s only; the library receives the pointer as it came.
  L().Log("BlitDllLoadPalette", "%s", path ? path : "(null)");
  return L().LoadPalette(path);
}

PLUGIN_EXPORT void BlitDllSetPalette() {
  L().Log("BlitDllSetPalette");
  L().SetPalette();
}

// Takes no path, unlike BlitDllLoadPalette: which table is read is up to the library.
PLUGIN_EXPORT BOOL BlitDllLoadColortable() {
  L().Log("BlitDllLoadColortable");
  return L().LoadColourTable();
}

PLUGIN_EXPORT void BlitDllFadeInOut(int red, int green, int blue) {
  L().Log("BlitDllFadeInOut", "%d,%d,%d", red, green, blue);
  L().Fade(red, green, blue);
}

// ---- Frame and presents -------------------------------------------------------------

PLUGIN_EXPORT void BlitDllClearPreviousAll() {
  L().Log("BlitDllClearPreviousAll");
  L().ClearFrame();
}

PLUGIN_EXPORT void BlitDllClearCurrentAll() {
  L().Log("BlitDllClearCurrentAll");
  L().ClearAll();
}

PLUGIN_EXPORT void BlitDllCurrentPrintAll() {
  L().Log("BlitDllCurrentPrintAll");
  // No rectangles, passed as null and 0, stands for the whole frame here.
  L().Present(nullptr, 0);
}

PLUGIN_EXPORT void BlitDllCurrentPrintExceptRect(const RECT* except) {
  // A null rectangle cannot be taken apart for the log, so it is written as "null"; the pointer
  // itself is still passed on.
  if (except) L().Log("BlitDllCurrentPrintExceptRect", LOG_RECT, RECT_ARGS(*except));
  else L().Log("BlitDllCurrentPrintExceptRect", "null");
  L().PresentExcept(except);
}

PLUGIN_EXPORT void BlitDllCurrentPrintExceptRects(int count, const RECT* rects) {
  L().Log("BlitDllCurrentPrintExceptRects", "%d", count);
  // An empty list must stop here: null with a count of 0 is what BlitDllCurrentPrintAll passes to
  // the same function, so letting it through would make the two calls alike.
  if (rects == nullptr || count <= 0) return;
  L().Present(rects, count);
}

PLUGIN_EXPORT void BlitDllCurrentPrintShake(int dx, int dy) {
  L().Log("BlitDllCurrentPrintShake", "%d,%d", dx, dy);
  L().PresentShaken(dx, dy);
}

PLUGIN_EXPORT BOOL BlitDllScreenShot() {
  L().Log("BlitDllScreenShot");
  return L().ScreenShot();
}

// ---- Sprites ------------------------------------------------------------------------------

PLUGIN_EXPORT BOOL BlitDllBitToSurfaceGxBmp(SpriteRecord* record, int uploadFlag) {
  // Without a record there is no place to keep the surface number, so nothing is uploaded and the
  // result is 0.
  if (record == nullptr) {
    L().Log("BlitDllBitToSurfaceGxBmp", "null");
    return 0;
  }
  // The library reads the header and the pixels and answers with a surface number, which the
  // record carries into later draws and copies. 0 means that there is no surface and becomes the
  // failure result.
  record->surface = L().Upload(record->pictureHeader, record->pixels, uploadFlag);
  // Logged after the upload, unlike most entries, because the new surface number is part of the
  // line.
  L().Log("BlitDllBitToSurfaceGxBmp", "%d,%d", record->surface, uploadFlag);
  return record->surface != 0;
}

PLUGIN_EXPORT void BlitDllReleaseSprite(SpriteRecord* record) {
  // Logged while the record still holds its number, as the last line sets it to 0.
  L().Log("BlitDllReleaseSprite", "%d", SlotOf(record));
  if (record == nullptr) return;
  L().Release(record->surface);
  // Clearing the number keeps the record from naming a surface it has given up; a second release
  // then passes 0.
  record->surface = 0;
}

PLUGIN_EXPORT BOOL BlitDllIsLostSurface(SpriteRecord* record) {
  L().Log("BlitDllIsLostSurface", "%d", SlotOf(record));
  // A null record counts as not lost, so the caller is not told to restore it.
  return record != nullptr && L().IsLost(record->surface);
}

PLUGIN_EXPORT void BlitDllClearSurface_Parent(SpriteRecord* record) {
  L().Log("BlitDllClearSurface_Parent", "%d", SlotOf(record));
  if (record) L().RestoreSurface(record->surface);
}

// Logs the surface number and the position, the two things in a record that tell one draw from
// another. The draw entries call it before they draw.
static void LogSprite(const char* name, const SpriteRecord* record) {
  if (record) L().Log(name, "%d,%d,%d", record->surface, record->x, record->y);
  else L().Log(name, "null");
}

PLUGIN_EXPORT void BlitDllPreviousPrintSprite(SpriteRecord* record, int) {
  LogSprite("BlitDllPreviousPrintSprite", record);
  // The record is passed on even when it is null; the same holds for the two entries below.
  L().DrawSprite(record, kKeyed);
}

PLUGIN_EXPORT void BlitDllPreviousPrintNotColorKeySprite(SpriteRecord* record, int) {
  LogSprite("BlitDllPreviousPrintNotColorKeySprite", record);
  // Draws without the colour key, so the transparent pixels of the picture overwrite the frame as
  // well.
  L().DrawSprite(record, kOpaque);
}

PLUGIN_EXPORT void BlitDllPreviousPrintPalettEffect(SpriteRecord* record, int effect, int) {
  LogSprite("BlitDllPreviousPrintPalettEffect", record);
  // EffectStyle turns the effect number into a style with its two weights, so the number itself
  // goes no further than this call.
  L().DrawSprite(record, L().EffectStyle(effect));
}

// One line for all three copies: both surface numbers, both rectangles and the last argument in
// hexadecimal. That argument is the flags for two of them and the effect number for the third.
static void LogCopy(const char* name, const SpriteRecord* dest, const SpriteRecord* source, const RECT& d,
                    const RECT& s, DWORD flags) {
  L().Log(name, "%d,%d," LOG_RECT "," LOG_RECT ",0x%X", SlotOf(dest), SlotOf(source), RECT_ARGS(d),
          RECT_ARGS(s), flags);
}

PLUGIN_EXPORT void BlitDllSpriteToSpriteCopy(SpriteRecord* dest, SpriteRecord* source, RECT destRect,
                                             RECT sourceRect, int, DWORD flags) {
  LogCopy("BlitDllSpriteToSpriteCopy", dest, source, destRect, sourceRect, flags);
  // The rectangles may differ in size. The unnamed int before the flags is ignored.
  L().Copy(dest, source, destRect, sourceRect, CopyStyle(flags));
}

PLUGIN_EXPORT void BlitDllSpriteToSpriteCopy_Clipping(SpriteRecord* dest, SpriteRecord* source, RECT destRect,
                                                      RECT sourceRect, int, DWORD flags) {
  LogCopy("BlitDllSpriteToSpriteCopy_Clipping", dest, source, destRect, sourceRect, flags);
  // Does the same as BlitDllSpriteToSpriteCopy; only the logged name tells them apart, so a change
  // to one belongs in the other.
  L().Copy(dest, source, destRect, sourceRect, CopyStyle(flags));
}

PLUGIN_EXPORT void BlitDllSpriteToSpriteCopy_PaletteEffect(SpriteRecord* dest, SpriteRecord* source,
                                                           RECT destRect, RECT sourceRect, int,
                                                           DWORD effect) {
  LogCopy("BlitDllSpriteToSpriteCopy_PaletteEffect", dest, source, destRect, sourceRect, effect);
  // The last argument is an effect number here and not a set of flags, so kBlitKeySource has no
  // meaning for this entry.
  L().Copy(dest, source, destRect, sourceRect, L().EffectStyle(static_cast<int>(effect)));
}

// ---- The second sprite interface --------------------------------------------------

PLUGIN_EXPORT BOOL BlitDllBitToSurfaceGxBmp2(Sprite2Picture* picture, int uploadFlag) {
  if (picture == nullptr) {
    L().Log("BlitDllBitToSurfaceGxBmp2", "null");
    return 0;
  }
  // Works as the first interface does, with the picture part in place of the full record: the
  // surface number is kept in the picture itself.
  picture->surface = L().Upload(picture->pictureHeader, picture->pixels, uploadFlag);
  L().Log("BlitDllBitToSurfaceGxBmp2", "%d,%d", picture->surface, uploadFlag);
  return picture->surface != 0;
}

PLUGIN_EXPORT void BlitDllReleaseSprite2(Sprite2Picture* picture) {
  L().Log("BlitDllReleaseSprite2", "%d", picture ? picture->surface : 0);
  if (picture == nullptr) return;
  L().Release(picture->surface);
  // Set to 0 for the same reason as in BlitDllReleaseSprite.
  picture->surface = 0;
}

static void DrawSprite2(const char* name, const Sprite2Picture* picture, int x, int y, BlitStyle style) {
  L().Log(name, "%d,%d,%d", picture ? picture->surface : 0, x, y);
  if (picture == nullptr) return;
  // The library draws records, so the picture's surface number and the given position are put into
  // a temporary one. It lives for this call only, and the picture is not changed.
  SpriteRecord placed;
  placed.surface = picture->surface;
  placed.SetPosition(x, y);
  L().DrawSprite(&placed, style);
}

PLUGIN_EXPORT void BlitDllPreviousPrintSprite2(Sprite2Picture* picture, int x, int y) {
  DrawSprite2("BlitDllPreviousPrintSprite2", picture, x, y, kKeyed);
}

PLUGIN_EXPORT void BlitDllPreviousPrintNotColorKeySprite2(Sprite2Picture* picture, int x, int y) {
  DrawSprite2("BlitDllPreviousPrintNotColorKeySprite2", picture, x, y, kOpaque);
}

// ---- Shapes ------------------------------------------------------------------------------

PLUGIN_EXPORT void BlitDllDrawRect(RECT rect, COLORREF colour, int) {
  L().Log("BlitDllDrawRect", LOG_RECT ",0x%06X", RECT_ARGS(rect), colour);
  // A null record selects the frame, and the last argument is the area about to change. Target may
  // return null, in which case the call is logged but nothing is drawn.
  if (blitdll::Canvas* frame = L().Target(nullptr, nullptr, &rect))
    blitdll::FrameRect(*frame, rect, blitdll::PixelFromColorref(colour));
}

// Shared by two entries that take the same values in a different order. With a null record the
// fill goes to the frame.
static void Fill(const char* name, SpriteRecord* record, RECT rect, COLORREF colour) {
  L().Log(name, "%d," LOG_RECT ",0x%06X", SlotOf(record), RECT_ARGS(rect), colour);
  // Of the shape entries only the fills hand over the rectangle twice. FillRect sets every pixel
  // of it that lies on the canvas, which a frame or a line does not do.
  if (blitdll::Canvas* target = L().Target(record, &rect, &rect))
    blitdll::FillRect(*target, rect, blitdll::PixelFromColorref(colour));
}

PLUGIN_EXPORT void BlitDllDrawRectSurface(RECT rect, COLORREF colour, SpriteRecord* record) {
  Fill("BlitDllDrawRectSurface", record, rect, colour);
}

PLUGIN_EXPORT void BlitDllSpriteFillRect(SpriteRecord* record, RECT rect, COLORREF colour) {
  Fill("BlitDllSpriteFillRect", record, rect, colour);
}

static void Point(const char* name, int x, int y, COLORREF colour, SpriteRecord* record) {
  L().Log(name, "%d,%d,%d,0x%06X", SlotOf(record), x, y, colour);
  // The right and bottom edges are exclusive, so one pixel needs a rectangle of size 1 by 1.
  const RECT changed{x, y, x + 1, y + 1};
  if (blitdll::Canvas* target = L().Target(record, nullptr, &changed))
    blitdll::PutPixel(*target, x, y, blitdll::PixelFromColorref(colour));
}

PLUGIN_EXPORT void BlitDllDrawPoint(int x, int y, COLORREF colour) {
  Point("BlitDllDrawPoint", x, y, colour, nullptr);
}

PLUGIN_EXPORT void BlitDllDrawPointSurface(int x, int y, COLORREF colour, SpriteRecord* record) {
  Point("BlitDllDrawPointSurface", x, y, colour, record);
}

static void Line(const char* name, int x1, int y1, int x2, int y2, COLORREF colour, SpriteRecord* record) {
  L().Log(name, "%d,%d,%d,%d,%d,0x%06X", SlotOf(record), x1, y1, x2, y2, colour);
  // The box around both ends, which may come in any order. The + 1 takes in the last pixel, since
  // DrawLine paints both ends: (2, 5) to (8, 3) gives {2, 3, 9, 6}.
  const RECT changed{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1};
  if (blitdll::Canvas* target = L().Target(record, nullptr, &changed))
    blitdll::DrawLine(*target, x1, y1, x2, y2, blitdll::PixelFromColorref(colour));
}

PLUGIN_EXPORT void BlitDllDrawLine(int x1, int y1, int x2, int y2, COLORREF colour) {
  Line("BlitDllDrawLine", x1, y1, x2, y2, colour, nullptr);
}

PLUGIN_EXPORT void BlitDllDrawLineSurface(int x1, int y1, int x2, int y2, COLORREF colour,
                                          SpriteRecord* record) {
  Line("BlitDllDrawLineSurface", x1, y1, x2, y2, colour, record);
}

// ---- Text --------------------------------------------------------------------------------

// Text on the frame: the library notes the pixels it draws (Library::DrawText).
constexpr RECT kInkOnly{};

// DrawText has no box: it starts at (x, y) and runs to the frame's edges.
PLUGIN_EXPORT void BlitDllDrawText(int x, int y, const char* text, COLORREF colour, int size, int) {
  L().Log("BlitDllDrawText", "%d,%d,%s,0x%06X,%d", x, y, text ? text : "(null)", colour, size);
  if (blitdll::Canvas* frame = L().Target(nullptr, nullptr, &kInkOnly))
    L().DrawText(*frame, {x, y, frame->width, frame->height}, text, colour, size, 0, false);
}

PLUGIN_EXPORT void BlitDllDrawTextEx(RECT rect, const char* text, COLORREF colour, int size, int alignment,
                                     int) {
  L().Log("BlitDllDrawTextEx", LOG_RECT ",%s,0x%06X,%d,%d", RECT_ARGS(rect), text ? text : "(null)", colour,
          size, alignment);
  if (blitdll::Canvas* frame = L().Target(nullptr, nullptr, &kInkOnly))
    L().DrawText(*frame, rect, text, colour, size, alignment, true);
}

PLUGIN_EXPORT void BlitDllSpriteDrawText(SpriteRecord* record, RECT rect, const char* text, COLORREF colour,
                                         int size, int alignment, int) {
  L().Log("BlitDllSpriteDrawText", "%d," LOG_RECT ",%s,0x%06X,%d,%d", SlotOf(record), RECT_ARGS(rect),
          text ? text : "(null)", colour, size, alignment);
  if (record == nullptr) return;  // a record's surface only, never the frame
  // For a record's surface the whole box is given as the changed area, where the frame entries
  // pass kInkOnly.
  if (blitdll::Canvas* target = L().Target(record, nullptr, &rect))
    L().DrawText(*target, rect, text, colour, size, alignment, true);
}

// ---- Outlines --------------------------------------------------------------------------

PLUGIN_EXPORT BOOL BlitDllInitOutLine(int width, int height) {
  L().Log("BlitDllInitOutLine", "%d,%d", width, height);
  // The outline is made in steps: set the size here, add surfaces with BlitDllGetOutLineObjects,
  // draw, and release at the end. BlitDllDrawOutLineSprite goes through the same steps in one
  // call.
  return L().InitOutline(width, height);
}

PLUGIN_EXPORT void BlitDllGetOutLineObjects(SpriteRecord* record) {
  L().Log("BlitDllGetOutLineObjects", "%d", SlotOf(record));
  if (record) L().AddToOutline(record->surface);
}

PLUGIN_EXPORT void BlitDllDrawOutLineObjects(const POINT* position, int paletteIndex) {
  // A null position is logged as 0,0 but reaches the library as null.
  L().Log("BlitDllDrawOutLineObjects", "%d,%d,%d", position ? position->x : 0, position ? position->y : 0,
          paletteIndex);
  L().DrawOutline(position, L().PaletteColour(paletteIndex));
}

PLUGIN_EXPORT void BlitDllDrawOutLineObjects16(const POINT* position, int red, int green, int blue) {
  L().Log("BlitDllDrawOutLineObjects16", "%d,%d,%d,%d,%d", position ? position->x : 0,
          position ? position->y : 0, red, green, blue);
  // The three channels are packed as a COLORREF, with red lowest, and then turned into the canvas
  // form: 255, 128, 0 becomes 0xFFFF8000. The palette is not consulted, unlike in the entry above.
  L().DrawOutline(position, blitdll::PixelFromColorref(RGB(red, green, blue)));
}

PLUGIN_EXPORT void BlitDllReleaseOutLine() {
  L().Log("BlitDllReleaseOutLine");
  L().ReleaseOutline();
}

PLUGIN_EXPORT void BlitDllDrawOutLineSprite(SpriteRecord* record, int paletteIndex) {
  LogSprite("BlitDllDrawOutLineSprite", record);
  // The surface is looked up for its size, since the outline is set up as large as the picture.
  const blitdll::Surface* source = record ? L().Source(record->surface) : nullptr;
  // A null record, a number without a surface or a failed set-up ends the call before anything is
  // added or drawn, and so with nothing to release.
  if (source == nullptr || !L().InitOutline(source->canvas.width, source->canvas.height)) return;
  L().AddToOutline(record->surface);
  const POINT at{record->x, record->y};
  L().DrawOutline(&at, L().PaletteColour(paletteIndex));
  // Uses the same outline state as the separate entries, so it should not be called between their
  // set-up and their release.
  L().ReleaseOutline();
}

// ---- Test entries ------------------------------------------------------------------------

PLUGIN_EXPORT void BlitDllTestSetRecording(BOOL on) { L().SetRecording(on != 0); }

PLUGIN_EXPORT int BlitDllTestKeepGround(BOOL on) { return L().SetKeepGround(on != 0); }

PLUGIN_EXPORT int BlitDllTestCallLog(char* buffer, int size) {
  // The result is the full length of the log, even when less is copied, so a caller can ask with a
  // null buffer first and then bring length + 1 bytes. With a log of 10 characters and a size of
  // 5, four characters and the end mark are written and 10 is returned.
  const std::string& log = L().CallLog();
  // The size must be positive, as size - 1 would otherwise turn into a huge unsigned number.
  if (buffer != nullptr && size > 0) {
    const std::size_t n = std::min(log.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, log.data(), n);
    buffer[n] = '\0';
  }
  return static_cast<int>(log.size());
}

PLUGIN_EXPORT void BlitDllTestClearCallLog() { L().ClearCallLog(); }

PLUGIN_EXPORT int BlitDllTestLastFrame(std::uint32_t* pixels, int capacity, int* width, int* height) {
  // Width, height and pixels are each optional, so a first call can ask for the sizes alone.
  const blitdll::Canvas& frame = L().LastFrame();
  if (width) *width = frame.width;
  if (height) *height = frame.height;
  // Counts the whole buffer, pitch times height. The pixels are copied in full or not at all: with
  // too small a capacity the array is left alone and the result tells how much is needed.
  const int count = static_cast<int>(frame.pixels.size());
  if (pixels != nullptr && capacity >= count)
    std::transform(frame.pixels.begin(), frame.pixels.end(), pixels,
                   [](std::uint32_t p) { return p & 0x00FFFFFFu; });
  return count;
}

PLUGIN_EXPORT void BlitDllTestLoseSurfaces() { L().LoseSurfaces(); }

PLUGIN_EXPORT long long BlitDllTestSurfaceBytes() { return static_cast<long long>(L().SurfaceBytes()); }

// Each export has exactly the type its callers bind.
#define SAME_TYPE(name) static_assert(std::is_same_v<decltype(&name), name##Fn>, #name)
// The macro pastes Fn to the name and compares the two types while compiling. A changed parameter
// or result stops the build with the entry's name as the message, so a new export should get a
// line in this list.
SAME_TYPE(BlitDllInitDirectDraw);
SAME_TYPE(BlitDllDestoryDirectX);
SAME_TYPE(BlitDllInitBaseDirect3D);
SAME_TYPE(BlitDllInitBaseDirect2D);
SAME_TYPE(BlitDllReInitBaseDx);
SAME_TYPE(BlitDllReInitBaseDx3D);
SAME_TYPE(BlitDllDestroyBaseDx);
SAME_TYPE(BlitDllDestroyBaseDx3D);
SAME_TYPE(BlitDllCreateD3Device);
SAME_TYPE(BlitDllSetDisplayMode);
SAME_TYPE(BlitDllRestoreDisplayMode);
SAME_TYPE(BlitDllGetFlipStatus);
SAME_TYPE(BlitDllLoadPalette);
SAME_TYPE(BlitDllSetPalette);
SAME_TYPE(BlitDllLoadColortable);
SAME_TYPE(BlitDllFadeInOut);
SAME_TYPE(BlitDllClearPreviousAll);
SAME_TYPE(BlitDllClearCurrentAll);
SAME_TYPE(BlitDllCurrentPrintAll);
SAME_TYPE(BlitDllCurrentPrintExceptRect);
SAME_TYPE(BlitDllCurrentPrintExceptRects);
SAME_TYPE(BlitDllCurrentPrintShake);
SAME_TYPE(BlitDllScreenShot);
SAME_TYPE(BlitDllBitToSurfaceGxBmp);
SAME_TYPE(BlitDllReleaseSprite);
SAME_TYPE(BlitDllIsLostSurface);
SAME_TYPE(BlitDllClearSurface_Parent);
SAME_TYPE(BlitDllPreviousPrintSprite);
SAME_TYPE(BlitDllPreviousPrintNotColorKeySprite);
SAME_TYPE(BlitDllPreviousPrintPalettEffect);
SAME_TYPE(BlitDllSpriteToSpriteCopy);
SAME_TYPE(BlitDllSpriteToSpriteCopy_Clipping);
SAME_TYPE(BlitDllSpriteToSpriteCopy_PaletteEffect);
SAME_TYPE(BlitDllBitToSurfaceGxBmp2);
SAME_TYPE(BlitDllReleaseSprite2);
SAME_TYPE(BlitDllPreviousPrintSprite2);
SAME_TYPE(BlitDllPreviousPrintNotColorKeySprite2);
SAME_TYPE(BlitDllDrawRect);
SAME_TYPE(BlitDllDrawRectSurface);
SAME_TYPE(BlitDllSpriteFillRect);
SAME_TYPE(BlitDllDrawPoint);
SAME_TYPE(BlitDllDrawPointSurface);
SAME_TYPE(BlitDllDrawLine);
SAME_TYPE(BlitDllDrawLineSurface);
SAME_TYPE(BlitDllDrawText);
SAME_TYPE(BlitDllDrawTextEx);
SAME_TYPE(BlitDllSpriteDrawText);
SAME_TYPE(BlitDllInitOutLine);
SAME_TYPE(BlitDllGetOutLineObjects);
SAME_TYPE(BlitDllDrawOutLineObjects);
SAME_TYPE(BlitDllDrawOutLineObjects16);
SAME_TYPE(BlitDllReleaseOutLine);
SAME_TYPE(BlitDllDrawOutLineSprite);
SAME_TYPE(BlitDllTestSetRecording);
SAME_TYPE(BlitDllTestCallLog);
SAME_TYPE(BlitDllTestClearCallLog);
SAME_TYPE(BlitDllTestLastFrame);
SAME_TYPE(BlitDllTestLoseSurfaces);
SAME_TYPE(BlitDllTestSurfaceBytes);
SAME_TYPE(BlitDllTestKeepGround);

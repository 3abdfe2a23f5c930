// The state of the graphics library: the frame being built, the frame on
// screen, surfaces, palette, fades, the outline composition and the test
// recording. One instance per process; every entry runs on the UI thread.
#pragma once

#include <cstdio>

#include <cstdarg>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "BlitDll/SpriteRecord.h"
#include "Canvas.h"
#include "Surfaces.h"
#include "Text.h"

namespace blitdll {

class Library {
 public:
  static Library& Get();

  // ---- Set-up and modes
  void SetFullScreen(bool fullScreen) { fullScreen_ = fullScreen; }
  bool BuildFrame(int width, int height);
  void DestroyFrame();
  bool SetDisplayMode(int width, int height);
  void LeaveFullScreen();
  void DestroyAll();

  // ---- Palette and fades
  bool LoadPalette(const char* gamePath);
  void SetPalette();
  bool LoadColourTable();
  void Fade(int red, int green, int blue);
  std::uint32_t PaletteColour(int index) const;
  BlitStyle EffectStyle(int effect) const;

  // ---- Frame and presents
  void ClearFrame();
  void ClearAll();
  // Copies the listed rectangles (all of the frame when `rects` is null) to
  // the screen.
  void Present(const RECT* rects, int count);
  void PresentExcept(const RECT* except);
  void PresentShaken(int dx, int dy);
  bool ScreenShot();

  // ---- Surfaces
  // Builds a surface; the slot, or 0 when the picture is refused.
  std::int32_t Upload(const DWORD (&header)[10], const BYTE* pixels, int uploadFlag);
  void Release(std::int32_t slot);
  bool IsLost(std::int32_t slot);
  void RestoreSurface(std::int32_t slot);
  // Where a record-or-null draws: the record's surface, or the frame. Null
  // when that does not exist (unknown slot, lost surface, no frame).
  // `covered`, when given, is what a draw on the frame will cover with opaque
  // pixels; `changed` what the draw may change (all of it when null).
  Canvas* Target(const SpriteRecord* record, const RECT* covered = nullptr, const RECT* changed = nullptr);
  // A drawable source surface, its canvas made; null when the slot is unknown or lost.
  Surface* Source(std::int32_t slot);
  void DrawSprite(const SpriteRecord* record, BlitStyle style);
  void Copy(SpriteRecord* dest, const SpriteRecord* source, RECT destRect, RECT sourceRect, BlitStyle style);

  // ---- Text
  // On the frame the text counts as changing the pixels it draws only: get
  // the frame with an empty `changed`.
  void DrawText(Canvas& canvas, RECT box, const char* cp949, COLORREF colour, int size, int alignment,
                bool wrap);

  // ---- Outline composition
  bool InitOutline(int width, int height);
  void AddToOutline(std::int32_t slot);
  void DrawOutline(const POINT* position, std::uint32_t pixel);
  void ReleaseOutline() { outline_.reset(); }

  // ---- Tests
  // Off: every frame is drawn call by call (tests compare both ways). The
  // number of frames that started from a kept picture since the last call.
  int SetKeepGround(bool on);
  void SetRecording(bool on) { recording_ = on; }
  void Log(const char* name, const char* format, ...) __attribute__((format(printf, 3, 4)));
  void Log(const char* name) { Log(name, "%s", ""); }
  const std::string& CallLog() const { return log_; }
  void ClearCallLog() { log_.clear(); }
  // What the screen shows, as the last present left it.
  Canvas LastFrame() const;
  void LoseSurfaces();
  // Bytes held by the surfaces' pixels.
  std::size_t SurfaceBytes();

 private:
  Library();
  void ShowFrame(const RECT* rects, int count);  // Present without the picture request
  // Writes the rectangles of `source` (all of it when `rects` is null) to
  // the screen, through the fade levels while a fade is on.
  void Show(const RECT* rects, int count, const Canvas& source);
  // Copies the picture on screen into `into`, of the frame's size; false
  // when the screen holds none of that size.
  bool CopyPresented(Canvas& into) const;
  // Shows the picture of the last present again (the fade levels changed).
  void ShowAgain(bool wasFaded);
  // The screen buffer, black first when the shown picture was cleared.
  std::uint32_t* ScreenBuffer();
  void UpdateLevels();

  bool fullScreen_ = false;
  // The picture being built. Its pixels are reached through FrameToDraw,
  // told what the coming draw may change and, when it is known, what it
  // covers with opaque pixels; or through FrameToRead.
  Canvas& FrameToDraw(RECT changed, const RECT* covered = nullptr);
  Canvas& FrameToRead();
  Canvas frame_;
  bool frameStale_ = false;  // frame_ holds older pixels: the last present is the screen's

  // ---- The frame's ground (Ground.cpp)
  // A frame is cleared and then drawn with sprites, most of which are often
  // drawn the same way as in the frame before: the map under a robot that
  // stands still. Those draws, from the clear up to the first operation of
  // another kind on the frame, are its ground. The picture of the draws that
  // began the last few grounds alike (the same surfaces, unchanged, at the
  // same places, in the same way), but for a few, is kept; a frame whose
  // ground begins with those draws starts from that picture instead of
  // drawing them again. Where a few of them differ (an animation), the
  // frame is cleared and drawn again there only. Until a draw makes the
  // picture unusable, the clear and the draws are put off.
  struct GroundDraw {
    std::int32_t slot;
    std::uint64_t version;  // of the surface's pixels
    int x, y;
    BlitStyle style;
    int width, height;  // the surface's
    RECT Placed() const { return {x, y, x + width, y + height}; }
    bool operator==(const GroundDraw& o) const {
      return slot == o.slot && version == o.version && x == o.x && y == o.y && style.mode == o.style.mode &&
             (style.mode != BlitMode::Effect || style.effect == o.style.effect);
    }
  };
  // The frame was cleared: its ground begins.
  void StartGround();
  // A sprite draw on the frame while its ground lasts; false when the frame
  // has no ground now (the draw is then made as any other).
  bool DrawOnGround(const GroundDraw& draw, Surface& source);
  // The ground's `draw` differs from the `kept` draw at its place: both
  // places are to be drawn again over the kept picture. False when that is
  // too much to be worth it.
  bool Repair(const GroundDraw& kept, const GroundDraw& draw);
  // Draws of a ground that may differ from the last one's, or from those of
  // the kept picture, with the ground still alike.
  static constexpr int kMaxRepairDraws = 32;
  // Compares the ground's draw `n` with the last ground's (`same`).
  void CompareWithLast(std::size_t n, bool same);
  static constexpr std::size_t kSameAfterDiffer = 8;  // draws that let a differing one pass
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  // The frame is about to be used otherwise: its ground ends.
  void EndGround();
  // Makes the frame hold what was put off.
  void DrawPutOff();
  // Keeps the frame's picture as that of the first `count` draws of the ground,
  // when that is worth it.
  void KeepGround(std::size_t count);
  // The frame becomes the kept picture.
  void StartFromKept();
  // Draws that the last kStableGrounds grounds began with alike.
  static constexpr int kStableGrounds = 4;
  std::size_t StableDraws() const;
  void ForgetGround();
  // Something other than the frame changes (a surface, the palette): draws
  // put off are made now, while their surfaces are as they were.
  void Settle() {
    if (putOff_ > 0) DrawPutOff();
    matchingKept_ = false;
  }
  bool keepGround_ = true;
  int keptUses_ = 0;
  bool inGround_ = false;
  bool clearPutOff_ = false;                  // the clear is put off
  std::size_t putOff_ = 0;                    // draws at the end of ground_ not made yet
  bool matchingKept_ = false;                 // the ground so far is the beginning of keptDraws_
  bool matchingLast_ = false;                 // the ground so far is the beginning of lastGround_
  int lastDiffers_ = 0;                       // draws of it that differ from lastGround_'s
  std::size_t openDiffer_ = kNone;            // the last of them, until enough after it are the same
  RectList repairs_;                          // where the put-off draws differ from keptDraws_
  int repairDraws_ = 0;                       // how many differ
  bool startedFromKept_ = false;              // this ground started from the kept picture
  std::size_t common_ = 0;                    // draws that this ground began with as the last one did
  std::size_t keepAt_ = 0;                    // where this ground's picture is to be kept (0: nowhere)
  std::size_t commons_[kStableGrounds] = {};  // common_ of the last grounds
  int commonCount_ = 0;
  std::vector<GroundDraw> ground_;
  std::vector<GroundDraw> lastGround_;
  std::vector<GroundDraw> keptDraws_;
  std::vector<const GroundDraw*> near_;  // StartFromKept's draws near its repairs
  Canvas kept_;
  std::uint64_t keptVersion_ = 1;  // changes with the kept picture

  // ---- What the frame buffers hold (Ground.cpp)
  // Frames go to the screen by exchanging buffers with the platform, so a
  // frame is built in a buffer that held a frame before. A buffer that held
  // the kept picture and was drawn on since holds that picture everywhere
  // but in the rectangles drawn: a frame that starts from the kept picture
  // there puts back only those. A third buffer takes shaken frames.
  struct BufferState {
    const std::uint32_t* pixels = nullptr;  // the buffer's storage
    std::uint64_t kept = 0;                 // keptVersion_ of the picture beneath `drawn` (0: none)
    RectList drawn;
  };
  // Something may change `r` of the frame.
  void Drawn(RECT r) {
    if (frameState_.kept != 0) frameState_.drawn.Add(Intersect(r, frame_.Bounds()));
  }
  // The frame now holds the kept picture alone (`kept`), or another picture (false).
  void FrameHolds(bool kept);
  bool HoldsKept(const BufferState& state, const std::vector<std::uint32_t>& buffer) const {
    return state.kept == keptVersion_ && state.pixels == buffer.data() && !buffer.empty();
  }
  // After a swap with the platform: the frame's buffer is the spare one when
  // only that holds the kept picture.
  void PreferKeptBuffer();
  void ForgetBuffers();
  BufferState frameState_, screenState_, spareState_;
  Canvas spare_;
  // The frame's own pixels of the rectangle a present left out, and where
  // they go back when the frame is taken back.
  Canvas ownCut_;
  POINT ownCutAt_{};
  void DropStale();
  // Presents write straight into the platform's screen buffer. Only while a
  // fade is on is the presented picture also kept here, before the fade, so
  // that new levels can be applied to it.
  Canvas shown_;
  bool clearShown_ = true;  // the shown picture is black until the next present
  bool faded_ = false;
  int levels_[3] = {100, 100, 100};
  bool presentedOnce_ = false;

  Palette loadedPalette_;
  PixelPalette activePalette_ = {};
  ColourTable colourTable_;

  SurfaceTable surfaces_;
  std::optional<TextRenderer> text_;
  std::unique_ptr<Canvas> outline_;

  bool recording_ = false;
  // TERVALUNE_BLIT_RECORD naming a file: the call log also goes there, for
  // tests that watch a whole program run.
  std::FILE* recordFile_ = nullptr;
  std::string log_;
};

}  // namespace blitdll

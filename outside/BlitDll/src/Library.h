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
  // pixels; `changed` what a draw on a surface may change (all of it when null).
  Canvas* Target(const SpriteRecord* record, const RECT* covered = nullptr, const RECT* changed = nullptr);
  // A drawable source surface, its canvas made; null when the slot is unknown or lost.
  Surface* Source(std::int32_t slot);
  void DrawSprite(const SpriteRecord* record, BlitStyle style);
  void Copy(SpriteRecord* dest, const SpriteRecord* source, RECT destRect, RECT sourceRect, BlitStyle style);

  // ---- Text
  void DrawText(Canvas& canvas, RECT box, const char* cp949, COLORREF colour, int size, int alignment,
                bool wrap);

  // ---- Outline composition
  bool InitOutline(int width, int height);
  void AddToOutline(std::int32_t slot);
  void DrawOutline(const POINT* position, std::uint32_t pixel);
  void ReleaseOutline() { outline_.reset(); }

  // ---- Tests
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
  // Writes the rectangles of `source` (all of it when `rects` is null) to
  // the screen, through the fade levels while a fade is on.
  void Show(const RECT* rects, int count, const Canvas& source);
  // Copies the picture on screen into `into`, of the frame's size.
  void CopyPresented(Canvas& into) const;
  // Shows the picture of the last present again (the fade levels changed).
  void ShowAgain(bool wasFaded);
  // The screen buffer, black first when the shown picture was cleared.
  std::uint32_t* ScreenBuffer();
  void UpdateLevels();

  bool fullScreen_ = false;
  // The picture being built; reach its pixels through Frame(), told what the
  // coming draw covers with opaque pixels when it is known.
  Canvas& Frame(const RECT* covered = nullptr);
  Canvas frame_;
  bool frameStale_ = false;  // frame_ holds older pixels: the last present is the screen's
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
  BYTE levelTables_[3][256] = {};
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

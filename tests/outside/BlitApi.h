// The graphics library's entries bound from the real plug-in, as the game binds them.
#pragma once

#include "BlitDll/BlitDll.h"
#include "Plugin.h"

namespace outside_test {

// Binds the graphics library's exports and gives tests pictures to draw and a way to read back the
// result. One macro list produces both the function pointers and the code that fills them, so the
// two cannot drift apart. BindAll must run before any entry is called, as the pointers start out
// null. A test then draws a TestPicture's record through the entries, presents, and compares the
// pixels from LastFrame.
struct BlitApi {
#define BLIT_ENTRY(name) name##Fn name = nullptr;
// clang-format off
#define BLIT_ENTRIES(X)                                                                          \
  X(BlitDllInitDirectDraw) X(BlitDllInitBaseDirect2D) X(BlitDllInitBaseDirect3D)                 \
  X(BlitDllReInitBaseDx) X(BlitDllDestroyBaseDx) X(BlitDllDestoryDirectX) X(BlitDllSetDisplayMode) \
  X(BlitDllLoadPalette) X(BlitDllSetPalette) X(BlitDllLoadColortable) X(BlitDllFadeInOut)        \
  X(BlitDllClearPreviousAll) X(BlitDllClearCurrentAll) X(BlitDllCurrentPrintAll)                 \
  X(BlitDllCurrentPrintExceptRect) X(BlitDllCurrentPrintExceptRects) X(BlitDllCurrentPrintShake) \
  X(BlitDllScreenShot) X(BlitDllBitToSurfaceGxBmp) X(BlitDllReleaseSprite)                       \
  X(BlitDllIsLostSurface) X(BlitDllClearSurface_Parent) X(BlitDllPreviousPrintSprite)            \
  X(BlitDllPreviousPrintNotColorKeySprite) X(BlitDllPreviousPrintPalettEffect)                   \
  X(BlitDllSpriteToSpriteCopy) X(BlitDllSpriteToSpriteCopy_Clipping)                             \
  X(BlitDllSpriteToSpriteCopy_PaletteEffect) X(BlitDllBitToSurfaceGxBmp2) X(BlitDllReleaseSprite2) \
  X(BlitDllPreviousPrintSprite2) X(BlitDllDrawRect) X(BlitDllDrawRectSurface)                    \
  X(BlitDllSpriteFillRect) X(BlitDllDrawPointSurface) X(BlitDllDrawLine) X(BlitDllDrawText)      \
  X(BlitDllDrawTextEx) X(BlitDllSpriteDrawText) X(BlitDllInitOutLine)                            \
  X(BlitDllGetOutLineObjects) X(BlitDllDrawOutLineObjects) X(BlitDllDrawOutLineObjects16)        \
  X(BlitDllReleaseOutLine) X(BlitDllDrawOutLineSprite) X(BlitDllTestSetRecording)                \
  X(BlitDllTestCallLog) X(BlitDllTestClearCallLog) X(BlitDllTestLastFrame) X(BlitDllTestLoseSurfaces)   \
  X(BlitDllTestSurfaceBytes) X(BlitDllTestKeepGround)
  // clang-format on
  BLIT_ENTRIES(BLIT_ENTRY)
#undef BLIT_ENTRY

  void BindAll(HMODULE module) {
#define BLIT_BIND(name) name = Bind<name##Fn>(module, #name);
    BLIT_ENTRIES(BLIT_BIND)
#undef BLIT_BIND
  }
};

// A picture in the library's format, owning its pixels, and a record for it.
struct TestPicture {
  // Keep the size fixed after construction: the record was given this buffer's address, and a
  // resize could move the pixels. Rows are packed without padding.
  std::vector<BYTE> pixels;
  SpriteRecord record;

  TestPicture(int width, int height, int bits)
      : pixels(static_cast<std::size_t>(width) * height * (bits / 8)) {
    // A 40-byte bitmap header as ten DWORDs. The fourth holds the plane count in its low word and
    // the depth in its high word, so 8 bits gives 0x00080001; the rest are zero.
    const DWORD header[10] = {40, static_cast<DWORD>(width), static_cast<DWORD>(height),
                              1u | (static_cast<DWORD>(bits) << 16)};
    record.Init("", header, pixels.data());
  }
  void Set8(int x, int y, BYTE index) { pixels[static_cast<std::size_t>(y) * record.width + x] = index; }
  void Set16(int x, int y, WORD rgb565) {
    // Two bytes a pixel, low byte first: at width 4, pixel (1, 2) starts at byte 18.
    const std::size_t at = 2 * (static_cast<std::size_t>(y) * record.width + x);
    pixels[at] = rgb565 & 0xFF;
    pixels[at + 1] = rgb565 >> 8;
  }
};

// The last presented frame as the library kept it.
inline std::vector<std::uint32_t> LastFrame(const BlitApi& api, int* width = nullptr, int* height = nullptr) {
  int w = 0, h = 0;
  // The first call passes no buffer and only asks for the pixel count; the second fills a vector
  // of that size.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(api.BlitDllTestLastFrame(nullptr, 0, &w, &h)));
  api.BlitDllTestLastFrame(pixels.data(), static_cast<int>(pixels.size()), &w, &h);
  if (width) *width = w;
  if (height) *height = h;
  return pixels;
}

}  // namespace outside_test

// The screen: frames that the graphics library presents into the main window.
//
// The picture has a logical size (800x600 outside battle, the configured size
// in battle). A presented frame is kept by the platform, which draws the child
// controls, dialogs and message boxes over it and shows the result in the real
// window, scaled to fit (letterboxed). Headless, the composed picture is only
// kept, for tests and screenshots.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace plat::display {

// Pixels are 0x00RRGGBB, rows top-down.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// Sets the logical picture size and whether the window covers the desktop
// (full screen: a desktop-sized window with the picture letterboxed).
PLATFORM_API void SetMode(int width, int height, bool fullScreen);
PLATFORM_API void GetMode(int* width, int* height, bool* fullScreen);
// The desktop's size and colour depth (bits per pixel).
PLATFORM_API void GetDesktopMode(int* width, int* height, int* bitsPerPixel);

// Presents a frame of the logical size. `rects` null: the whole frame is
// replaced; otherwise only the listed rectangles are copied into the kept
// frame (what lies outside them stays as it was).
PLATFORM_API void Present(const std::uint32_t* pixels, int width, int height, int pitchPixels,
                          const RECT* rects, int rectCount);

// The kept frame itself, for the graphics library to write a present into
// with no copy between: `width` x `height` 0x00RRGGBB pixels, rows top-down,
// `width` pixels a row, holding the last present (black where the size
// changed; a frame swapped in with wider rows is packed first). The pointer stays valid until the size
// changes. FramePresented then shows what was written, as a present does.
PLATFORM_API std::uint32_t* FrameBuffer(int width, int height);
PLATFORM_API void FramePresented();
// Presents a whole frame without copying it: exchanges `pixels` (`height`
// rows of `pitchPixels` >= `width` pixels, the first `width` of each shown)
// with the kept frame's and shows them; the caller gets the previous frame's
// pixels back, of whatever size they had. The top byte of each pixel is
// ignored. Does nothing when `pixels` has another size.
PLATFORM_API void PresentSwap(std::vector<std::uint32_t>& pixels, int width, int height, int pitchPixels);
// The kept frame as it lies, to read from: null unless it is `width` x
// `height`; `*pitchPixels` gets the pixels from one row to the next.
PLATFORM_API const std::uint32_t* PresentedPixels(int width, int height, int* pitchPixels);

// CP949 text in the system's Korean font, for programs that make pictures:
// the width of one line, and the line drawn onto `image` with its top-left
// corner at (x, y), blended over what is there. `height` is the font's pixel
// height, as CreateFont takes it.
PLATFORM_API int MeasureText(std::string_view cp949, int height, bool bold);
PLATFORM_API void DrawTextOn(Image& image, int x, int y, std::string_view cp949, COLORREF colour, int height,
                             bool bold);

// The last presented frame, without controls.
PLATFORM_API Image LastFrame();
// The picture as the user sees it: the frame with controls, dialogs and boxes.
PLATFORM_API Image ComposeScreen();
// Number of presents since start (tests wait on it).
PLATFORM_API std::uint64_t PresentCount();

}  // namespace plat::display

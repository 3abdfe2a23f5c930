// The display mode and the frame that the graphics library presents.
#include <algorithm>
#include <cstring>

#include "screen.h"

namespace plat {
namespace {

// Holds the display mode and the one frame last handed over for the screen. A frame arrives drawn
// in place through FrameBuffer, copied by Present or exchanged by PresentSwap; the last two call
// FramePresented themselves, which counts it and asks for a redraw. A swapped-in frame may have
// rows wider than its width, so the pitch is kept beside it and must change with the pixels.
struct DisplayState {
  int width = 0;
  int height = 0;
  bool fullScreen = false;
  display::Image frame;
  int pitch = 0;  // pixels from one row of frame.pixels to the next
  std::uint64_t presents = 0;
};

DisplayState& State() {
  static DisplayState state;
  return state;
}

void CopyRows(display::Image& frame, const std::uint32_t* pixels, int pitchPixels, RECT r) {
  // Clipping to the frame lets callers pass rectangles that reach outside it. Source and frame use
  // the same coordinates but step rows by their own lengths.
  r = detail::Intersect(r, RECT{0, 0, frame.width, frame.height});
  if (detail::IsEmpty(r)) return;
  for (int y = r.top; y < r.bottom; ++y) {
    const std::uint32_t* src = pixels + static_cast<std::size_t>(y) * pitchPixels;
    std::uint32_t* dst = frame.pixels.data() + static_cast<std::size_t>(y) * frame.width;
    // XRGB: the unused top byte is kept zero.
    std::transform(src + r.left, src + r.right, dst + r.left,
                   [](std::uint32_t p) { return p & 0x00FFFFFFu; });
  }
}

}  // namespace

// Packs the rows of a frame swapped in with wider rows to `width` a row.
void Pack(display::Image& frame, int pitch) {
  if (pitch == frame.width) return;
  // Row 0 is already in place. With width 4 and pitch 6, row 1 moves from 6 to 4 and row 2 from 12
  // to 8; going downwards, no row is overwritten before it is moved.
  for (int y = 1; y < frame.height; ++y)
    std::memmove(frame.pixels.data() + static_cast<std::size_t>(y) * frame.width,
                 frame.pixels.data() + static_cast<std::size_t>(y) * pitch,
                 frame.width * sizeof(std::uint32_t));
  frame.pixels.resize(static_cast<std::size_t>(frame.width) * frame.height);
}

namespace detail {
const display::Image& KeptFrame() { return State().frame; }
int KeptFramePitch() { return State().pitch; }
}  // namespace detail

namespace display {

void SetMode(int width, int height, bool fullScreen) {
  DisplayState& s = State();
  s.width = std::max(0, width);
  s.height = std::max(0, height);
  s.fullScreen = fullScreen;
  detail::UiModeChanged();
  detail::ScreenChanged();
}

void GetMode(int* width, int* height, bool* fullScreen) {
  const DisplayState& s = State();
  if (width) *width = s.width;
  if (height) *height = s.height;
  if (fullScreen) *fullScreen = s.fullScreen;
}

// A frame of the same size keeps its pixels, so a caller may redraw only parts of it; a new size
// starts black.
std::uint32_t* FrameBuffer(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  DisplayState& s = State();
  Image& frame = s.frame;
  if (frame.width != width || frame.height != height) {
    frame.width = width;
    frame.height = height;
    frame.pixels.assign(static_cast<std::size_t>(width) * height, 0);
  } else {
    Pack(frame, s.pitch);
  }
  s.pitch = width;
  return frame.pixels.data();
}

// Answers only for the exact size of the kept frame. Readers must step by the returned pitch,
// which can exceed the width.
const std::uint32_t* PresentedPixels(int width, int height, int* pitchPixels) {
  const DisplayState& s = State();
  if (width <= 0 || height <= 0 || s.frame.width != width || s.frame.height != height) return nullptr;
  if (pitchPixels) *pitchPixels = s.pitch;
  return s.frame.pixels.data();
}

void FramePresented() {
  ++State().presents;
  detail::ScreenChanged();
  detail::UiShowPresent();
}

void PresentSwap(std::vector<std::uint32_t>& pixels, int width, int height, int pitchPixels) {
  if (width <= 0 || height <= 0 || pitchPixels < width ||
      pixels.size() != static_cast<std::size_t>(pitchPixels) * height)
    return;
  DisplayState& s = State();
  s.frame.width = width;
  s.frame.height = height;
  // Nothing is copied: the caller gets the previous frame's buffer back, with whatever size it
  // had.
  s.frame.pixels.swap(pixels);
  s.pitch = pitchPixels;
  FramePresented();
}

void Present(const std::uint32_t* pixels, int width, int height, int pitchPixels, const RECT* rects,
             int rectCount) {
  if (!pixels || width <= 0 || height <= 0 || pitchPixels < width) return;
  Image& frame = State().frame;
  FrameBuffer(width, height);
  // No rectangles means the whole frame; a list with a count of zero copies nothing but still
  // presents.
  if (!rects) {
    CopyRows(frame, pixels, pitchPixels, RECT{0, 0, width, height});
  } else {
    for (int i = 0; i < rectCount; ++i) CopyRows(frame, pixels, pitchPixels, rects[i]);
  }
  FramePresented();
}

Image LastFrame() {
  Image frame = State().frame;
  // Packs the copy, so the kept frame and its pitch stay as they are.
  Pack(frame, State().pitch);
  for (std::uint32_t& p : frame.pixels) p &= 0x00FFFFFFu;  // a swapped-in frame may carry a top byte
  return frame;
}

Image ComposeScreen() {
  Image picture;
  detail::Compose(&picture);
  return picture;
}

std::uint64_t PresentCount() { return State().presents; }

}  // namespace display
}  // namespace plat

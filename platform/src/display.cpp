// The display mode and the frame that the graphics library presents.
#include <algorithm>
#include <cstring>

#include "screen.h"

namespace plat {
namespace {

struct DisplayState {
  int width = 0;
  int height = 0;
  bool fullScreen = false;
  display::Image frame;
  std::uint64_t presents = 0;
};

DisplayState& State() {
  static DisplayState state;
  return state;
}

void CopyRows(display::Image& frame, const std::uint32_t* pixels, int pitchPixels, RECT r) {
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

namespace detail {
const display::Image& KeptFrame() { return State().frame; }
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

std::uint32_t* FrameBuffer(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  Image& frame = State().frame;
  if (frame.width != width || frame.height != height) {
    frame.width = width;
    frame.height = height;
    frame.pixels.assign(static_cast<std::size_t>(width) * height, 0);
  }
  return frame.pixels.data();
}

void FramePresented() {
  ++State().presents;
  detail::ScreenChanged();
}

void PresentSwap(std::vector<std::uint32_t>& pixels, int width, int height) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) return;
  FrameBuffer(width, height);
  State().frame.pixels.swap(pixels);
  FramePresented();
}

void Present(const std::uint32_t* pixels, int width, int height, int pitchPixels, const RECT* rects,
             int rectCount) {
  if (!pixels || width <= 0 || height <= 0 || pitchPixels < width) return;
  Image& frame = State().frame;
  FrameBuffer(width, height);
  if (!rects) {
    CopyRows(frame, pixels, pitchPixels, RECT{0, 0, width, height});
  } else {
    for (int i = 0; i < rectCount; ++i) CopyRows(frame, pixels, pitchPixels, rects[i]);
  }
  FramePresented();
}

Image LastFrame() {
  Image frame = State().frame;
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

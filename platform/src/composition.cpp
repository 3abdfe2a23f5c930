// The composition of the picture: the presented frame with the controls and
// dialogs drawn over it, for the window and for screenshots alike.
#include <algorithm>

#include "screen.h"

namespace plat {
namespace {

RECT ClientOnScreen(HWND hwnd) {
  RECT origin = detail::ClientOriginRect(hwnd);
  RECT client{};
  GetClientRect(hwnd, &client);
  return RECT{origin.left, origin.top, origin.left + client.right, origin.top + client.bottom};
}

void PaintChildren(HWND parent, const detail::Canvas& canvas);

void PaintTree(HWND hwnd, const detail::Canvas& canvas) {
  if (!(hwnd->style & WS_VISIBLE)) return;
  RECT r = detail::ScreenRect(hwnd);
  if (detail::IsEmpty(r)) return;
  detail::Canvas inside = detail::ClipTo(canvas, r);
  detail::PaintControl(hwnd, inside);
  PaintChildren(hwnd, inside);
}

void PaintChildren(HWND parent, const detail::Canvas& canvas) {
  detail::Canvas client = detail::ClipTo(canvas, ClientOnScreen(parent));
  for (HWND child : parent->children) PaintTree(child, client);
}

// A dialog or message box: a frame, a caption bar with its text and a grey client.
void PaintDialog(HWND dialog, const detail::Canvas& canvas) {
  using namespace detail;
  RECT r = ScreenRect(dialog);
  if (IsEmpty(r)) return;
  Canvas inside = ClipTo(canvas, r);
  FillRect(inside, r, kFace);
  FrameRect(inside, r, kDarkShadow, 1);
  const RECT& nc = dialog->ncInsets;
  RECT caption{r.left + nc.left, r.top + nc.left, r.right - nc.right, r.top + nc.top - 1};
  if (!IsEmpty(caption)) {
    FillRect(inside, caption, kHighlight);
    PlatFont font = FontOf(dialog);
    font.bold = true;
    Canvas bar = ClipTo(inside, caption);
    int y = caption.top + (caption.bottom - caption.top - LineHeight(font)) / 2;
    DrawText(bar, caption.left + 4, y, dialog->text, kHighlightText, font);
  }
  PaintChildren(dialog, inside);
}

}  // namespace

namespace detail {

void LogicalSize(int* width, int* height) {
  display::GetMode(width, height, nullptr);
  if (*width > 0 && *height > 0) return;
  auto extent = [&](HWND hwnd) {
    *width = hwnd->rect.right - hwnd->rect.left;
    *height = hwnd->rect.bottom - hwnd->rect.top;
    return *width > 0 && *height > 0;
  };
  if (HWND main = GetMainWindow(); main && extent(main)) return;
  for (HWND top : TopLevelWindows()) {
    // A dialog shown before anything else stands at the origin: its far corner is the size.
    if (top->isDialog && (top->style & WS_VISIBLE)) {
      *width = top->rect.right;
      *height = top->rect.bottom;
      if (*width > 0 && *height > 0) return;
    }
  }
  *width = KeptFrame().width;
  *height = KeptFrame().height;
}

void ComposeInto(std::uint32_t* pixels, int width, int height, int top, int bottom) {
  top = std::max(top, 0);
  bottom = std::min(bottom, height);
  if (top >= bottom) return;
  const display::Image& frame = KeptFrame();
  const int rows = std::min(frame.height, height);
  const int columns = std::min(frame.width, width);
  for (int y = top; y < bottom; ++y) {
    std::uint32_t* row = pixels + static_cast<std::size_t>(y) * width;
    int copied = 0;
    if (y < rows) {
      const std::uint32_t* src = frame.pixels.data() + static_cast<std::size_t>(y) * KeptFramePitch();
      // XRGB with the unused top byte zero, whatever the presented frame carried.
      std::transform(src, src + columns, row, [](std::uint32_t p) { return p & 0x00FFFFFFu; });
      copied = columns;
    }
    std::fill(row + copied, row + width, 0u);
  }

  Canvas canvas{pixels, width, height, RECT{0, top, width, bottom}};
  HWND main = GetMainWindow();
  if (main && (main->style & WS_VISIBLE)) PaintChildren(main, canvas);
  for (HWND top : TopLevelWindows()) {
    if (top->isDialog && (top->style & WS_VISIBLE)) PaintDialog(top, canvas);
  }
}

RECT OverlayBounds() {
  RECT bounds{};
  auto add = [&](HWND hwnd) {
    RECT r = ScreenRect(hwnd);
    if (IsEmpty(r)) return;
    bounds = IsEmpty(bounds) ? r
                             : RECT{std::min(bounds.left, r.left), std::min(bounds.top, r.top),
                                    std::max(bounds.right, r.right), std::max(bounds.bottom, r.bottom)};
  };
  // A child paints inside its own rectangle (PaintTree), a dialog inside its own.
  HWND main = GetMainWindow();
  if (main && (main->style & WS_VISIBLE)) {
    for (HWND child : main->children)
      if (child->style & WS_VISIBLE) add(child);
  }
  for (HWND top : TopLevelWindows())
    if (top->isDialog && (top->style & WS_VISIBLE)) add(top);
  return bounds;
}

void Compose(display::Image* out) {
  int width = 0, height = 0;
  LogicalSize(&width, &height);
  out->width = std::max(0, width);
  out->height = std::max(0, height);
  out->pixels.resize(static_cast<std::size_t>(out->width) * out->height);
  if (!out->pixels.empty()) ComposeInto(out->pixels.data(), out->width, out->height, 0, out->height);
}

}  // namespace detail
}  // namespace plat

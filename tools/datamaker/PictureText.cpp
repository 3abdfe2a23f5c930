/*
 * Draws text on a 16-bit picture by way of a 32-bit copy. The whole picture is widened, the
 * platform draws on the copy, and only pixels that differ afterwards are narrowed back. Both
 * labels work out a position and end in DrawTextLine.
 */
#include "PictureText.h"

#include "platform/display.h"

namespace datamaker {
namespace {

// Repeats each channel's top bits in its low bits, so full 31 or 63 becomes 255 and Rgb565 gets
// the same channel bits back.
std::uint32_t ToXrgb(std::uint16_t c) {
  const std::uint32_t r = (c >> 11) & 0x1F, g = (c >> 5) & 0x3F, b = c & 0x1F;
  return ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
}

}  // namespace

void DrawTextLine(Picture& picture, int x, int y, const char* cp949, COLORREF colour, int height, bool bold) {
  plat::display::Image image;
  image.width = picture.Width();
  image.height = picture.Height();
  image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  for (int py = 0; py < image.height; ++py)
    for (int px = 0; px < image.width; ++px)
      image.pixels[static_cast<std::size_t>(py) * image.width + px] = ToXrgb(picture.At(px, py));
  const std::vector<std::uint32_t> before = image.pixels;
  plat::display::DrawTextOn(image, x, y, cp949, colour, height, bold);
  // Only what the text covered changes (a transparent pixel it missed stays transparent).
  for (int py = 0; py < image.height; ++py) {
    for (int px = 0; px < image.width; ++px) {
      const std::size_t i = static_cast<std::size_t>(py) * image.width + px;
      // Without this test untouched transparent pixels would go through Rgb565, which turns 0 into
      // 0x0021.
      if (image.pixels[i] == before[i]) continue;
      const std::uint32_t c = image.pixels[i];
      picture.Set(px, py,
                  Rgb565(static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                         static_cast<int>(c & 0xFF)));
    }
  }
}

void DrawLabel(Picture& picture, RECT area, const char* cp949, COLORREF colour, int height) {
  const int width = plat::display::MeasureText(cp949, height, true);
  // Measured in bold because it is drawn in bold. Text wider than the area sticks out on both
  // sides.
  const int x = (area.left + area.right - width) / 2;
  // The font's cell is about `height` pixels tall.
  const int y = (area.top + area.bottom - height) / 2;
  DrawTextLine(picture, x, y, cp949, colour, height, true);
}

void DrawLabel(Picture& picture, const char* cp949, COLORREF colour, int height) {
  DrawLabel(picture, RECT{0, 0, picture.Width(), picture.Height()}, cp949, colour, height);
}

}  // namespace datamaker

/*
 * Draws filled shapes into one row-major pixel array and turns it into bytes. Fill and Ellipse set
 * pixels through Put, which drops those outside the picture, so shapes may hang over an edge.
 * Frame is four one-pixel Fills.
 */
#include "Picture.h"

namespace datamaker {

void Picture::Put(int x, int y, std::uint16_t colour) {
  if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[y * width_ + x] = colour;
}

std::uint16_t Picture::At(int x, int y) const {
  return x >= 0 && y >= 0 && x < width_ && y < height_ ? pixels_[y * width_ + x] : 0;
}

void Picture::Fill(int x0, int y0, int x1, int y1, std::uint16_t colour) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) Put(x, y, colour);
}

// Tests the ellipse equation multiplied out by both squared radii, so nothing is divided and a
// zero radius gives a straight line.
void Picture::Ellipse(int cx, int cy, int rx, int ry, std::uint16_t colour) {
  for (int y = -ry; y <= ry; ++y)
    for (int x = -rx; x <= rx; ++x)
      if (x * x * ry * ry + y * y * rx * rx <= rx * rx * ry * ry) Put(cx + x, cy + y, colour);
}

void Picture::Frame(int x0, int y0, int x1, int y1, std::uint16_t colour) {
  Fill(x0, y0, x1, y0 + 1, colour);
  Fill(x0, y1 - 1, x1, y1, colour);
  Fill(x0, y0, x0 + 1, y1, colour);
  Fill(x1 - 1, y0, x1, y1, colour);
}

std::vector<std::uint8_t> Picture::Bytes() const {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(pixels_.size() * 2);
  for (std::uint16_t p : pixels_) {
    bytes.push_back(static_cast<std::uint8_t>(p));
    bytes.push_back(static_cast<std::uint8_t>(p >> 8));
  }
  return bytes;
}

}  // namespace datamaker

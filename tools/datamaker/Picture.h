// Simple 16-bit (RGB565) pictures for the sample data: filled shapes on a
// transparent (0) background, rows top-down.
#pragma once

#include <cstdint>
#include <vector>

namespace datamaker {

constexpr std::uint16_t Rgb565(int r, int g, int b) {
  // Pure black is the transparent colour: keep drawn colours off it.
  std::uint16_t c = static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
  return c == 0 ? 0x0021 : c;
}

class Picture {
 public:
  Picture(int width, int height) : width_(width), height_(height), pixels_(width * height, 0) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  void Fill(int x0, int y0, int x1, int y1, std::uint16_t colour);  // [x0, x1) x [y0, y1)
  void Ellipse(int cx, int cy, int rx, int ry, std::uint16_t colour);
  void Frame(int x0, int y0, int x1, int y1, std::uint16_t colour);  // outline of a rectangle
  // One pixel (0 outside the picture), and one pixel set.
  std::uint16_t At(int x, int y) const;
  void Set(int x, int y, std::uint16_t colour) { Put(x, y, colour); }
  // Little-endian pixel bytes.
  std::vector<std::uint8_t> Bytes() const;

 private:
  void Put(int x, int y, std::uint16_t colour);
  int width_, height_;
  std::vector<std::uint16_t> pixels_;
};

}  // namespace datamaker

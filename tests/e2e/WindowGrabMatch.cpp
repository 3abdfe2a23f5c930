// Compares a grab of the real window (an X window dump, as `xwd` writes it)
// with a picture the program saved, in one rectangle:
//   window_grab_match <grab.xwd> <picture.png> <left> <top> <right> <bottom>
// Exit code 0 when at least 98 % of the rectangle's pixels are alike (each
// colour within 2 of the picture's), else 1 (2: a file could not be read).
// A grab that differs is also written beside itself as a PNG.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GoldenImage.h"

namespace {

std::uint32_t BigEndian32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The 8-bit value of the colour that `mask` selects in `pixel`.
std::uint32_t Channel(std::uint32_t pixel, std::uint32_t mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1u)) ++shift;
  const std::uint32_t top = mask >> shift;
  const std::uint32_t value = (pixel & mask) >> shift;
  return top == 0xFF ? value : value * 255 / top;
}

// Reads a dump of a true-colour window of 24 or 32 bits a pixel (the
// header's 25 big-endian words, the window's name, the colour table, then
// the rows in the dump's byte order).
bool ReadXwd(const std::string& path, golden::RgbImage* out) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                         std::istreambuf_iterator<char>());
  constexpr std::size_t kWords = 25;
  if (bytes.size() < kWords * 4) return false;
  std::uint32_t h[kWords];
  for (std::size_t i = 0; i < kWords; ++i) h[i] = BigEndian32(&bytes[i * 4]);
  const std::uint32_t headerSize = h[0], format = h[2], width = h[4], height = h[5], byteOrder = h[7];
  const std::uint32_t bitsPerPixel = h[11], bytesPerLine = h[12];
  const std::uint32_t red = h[14], green = h[15], blue = h[16], colours = h[19];
  constexpr std::uint32_t kZPixmap = 2;
  if (format != kZPixmap || (bitsPerPixel != 24 && bitsPerPixel != 32) || width == 0 || height == 0 ||
      width > 16384 || height > 16384)
    return false;
  const std::size_t start = std::size_t{headerSize} + std::size_t{colours} * 12;
  if (bytesPerLine < width * (bitsPerPixel / 8) || start + std::size_t{bytesPerLine} * height > bytes.size())
    return false;
  out->width = static_cast<int>(width);
  out->height = static_cast<int>(height);
  out->pixels.assign(std::size_t{width} * height, 0);
  const std::size_t step = bitsPerPixel / 8;
  for (std::uint32_t y = 0; y < height; ++y) {
    const unsigned char* row = &bytes[start + std::size_t{y} * bytesPerLine];
    for (std::uint32_t x = 0; x < width; ++x) {
      const unsigned char* p = row + x * step;
      std::uint32_t pixel = 0;
      for (std::size_t b = 0; b < step; ++b) {
        const std::size_t at = byteOrder == 0 ? step - 1 - b : b;  // 0: least significant byte first
        pixel = (pixel << 8) | p[at];
      }
      out->pixels[std::size_t{y} * width + x] =
          (Channel(pixel, red) << 16) | (Channel(pixel, green) << 8) | Channel(pixel, blue);
    }
  }
  return true;
}

bool Alike(std::uint32_t a, std::uint32_t b) {
  for (int shift : {0, 8, 16}) {
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (d > 2 || d < -2) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr, "usage: %s <grab.xwd> <picture.png> <left> <top> <right> <bottom>\n", argv[0]);
    return 2;
  }
  golden::RgbImage grab, picture;
  if (!ReadXwd(argv[1], &grab)) {
    std::fprintf(stderr, "cannot read the window grab %s\n", argv[1]);
    return 2;
  }
  if (!golden::ReadPng(argv[2], &picture)) {
    std::fprintf(stderr, "cannot read the picture %s\n", argv[2]);
    return 2;
  }
  const int left = std::atoi(argv[3]), top = std::atoi(argv[4]);
  const int right = std::atoi(argv[5]), bottom = std::atoi(argv[6]);
  if (left < 0 || top < 0 || right <= left || bottom <= top || right > picture.width ||
      bottom > picture.height || right > grab.width || bottom > grab.height) {
    std::fprintf(stderr, "the rectangle does not lie in the grab (%dx%d) and the picture (%dx%d)\n",
                 grab.width, grab.height, picture.width, picture.height);
    return 2;
  }
  long alike = 0, all = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x, ++all)
      alike += Alike(grab.pixels[std::size_t(y) * grab.width + x],
                     picture.pixels[std::size_t(y) * picture.width + x]);
  std::printf("%ld of %ld pixels alike\n", alike, all);
  if (alike * 100 >= all * 98) return 0;
  const std::string copy = std::string(argv[1]) + ".png";
  if (golden::WritePng(copy, grab)) std::printf("the grab: %s\n", copy.c_str());
  return 1;
}

// Golden pictures: a picture a test draws, compared with a PNG file kept in
// the source tree. TERVALUNE_UPDATE_GOLDEN=1 writes the file from the picture
// instead; a picture that differs is saved as a PNG and the first differing
// pixel named.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace golden {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, top-down
};

bool ReadPng(const std::string& path, RgbImage* out);
bool WritePng(const std::string& path, const RgbImage& image);

// The pixels from (left, top) up to (right, bottom), exclusive, of a picture
// of `width` pixels a row; the rectangle must lie inside the picture.
RgbImage Crop(const std::vector<std::uint32_t>& pixels, int width, int left, int top, int right, int bottom);

// Compares `actual` with `folder`/`name` (a gtest failure when they differ);
// the actual picture goes to the temporary folder's tervalune-golden/`name`.
void ExpectMatchesGolden(const RgbImage& actual, const std::string& folder, const std::string& name);

}  // namespace golden

// PNG files of 0x00RRGGBB pixels, for golden images.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace outside_test {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, top-down
};

bool ReadPng(const std::string& path, RgbImage* out);
bool WritePng(const std::string& path, const RgbImage& image);

}  // namespace outside_test

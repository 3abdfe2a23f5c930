/*
 * Turns pictures into 8-bit RGB PNG files and back with libpng's simplified API, cuts rectangles
 * out of them, and checks a drawn picture against a stored one. The comparison relies on the
 * reader and writer here: in update mode it writes the file first and then reads it back, so both
 * modes end in the same check.
 */
#include "GoldenImage.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace golden {

// `out` is filled after both libpng calls have succeeded, so a false return leaves it as it was.
bool ReadPng(const std::string& path, RgbImage* out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // Must precede PNG_IMAGE_SIZE, which takes the bytes per pixel from the format.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
  out->width = static_cast<int>(image.width);
  out->height = static_cast<int>(image.height);
  out->pixels.resize(static_cast<std::size_t>(out->width) * out->height);
  for (std::size_t i = 0; i < out->pixels.size(); ++i)
    out->pixels[i] = (rgb[3 * i] << 16) | (rgb[3 * i + 1] << 8) | rgb[3 * i + 2];
  return true;
}

bool WritePng(const std::string& path, const RgbImage& in) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(in.width);
  image.height = static_cast<png_uint_32>(in.height);
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(in.pixels.size() * 3);
  for (std::size_t i = 0; i < in.pixels.size(); ++i) {
    rgb[3 * i] = (in.pixels[i] >> 16) & 0xFF;
    rgb[3 * i + 1] = (in.pixels[i] >> 8) & 0xFF;
    rgb[3 * i + 2] = in.pixels[i] & 0xFF;
  }
  return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

RgbImage Crop(const std::vector<std::uint32_t>& pixels, int width, int left, int top, int right, int bottom) {
  RgbImage out{right - left, bottom - top, {}};
  out.pixels.reserve(static_cast<std::size_t>(out.width) * out.height);
  for (int y = top; y < bottom; ++y) {
    // The cast keeps the row offset from overflowing int in tall pictures.
    const auto row = pixels.begin() + static_cast<std::ptrdiff_t>(y) * width;
    out.pixels.insert(out.pixels.end(), row + left, row + right);
  }
  return out;
}

// The ASSERT macros return from this function alone; the calling test runs on.
void ExpectMatchesGolden(const RgbImage& actual, const std::string& folder, const std::string& name) {
  const std::string golden = folder + "/" + name;
  if (std::getenv("TERVALUNE_UPDATE_GOLDEN") != nullptr) {
    ASSERT_TRUE(WritePng(golden, actual));
  }
  RgbImage expected;
  ASSERT_TRUE(ReadPng(golden, &expected)) << "missing " << golden << " (TERVALUNE_UPDATE_GOLDEN=1 writes it)";
  ASSERT_EQ(expected.width, actual.width) << name;
  ASSERT_EQ(expected.height, actual.height) << name;
  // Reads as many pixels from `actual` as the file has, which the size checks above make sound if
  // `actual` holds width * height pixels.
  const auto mismatch = std::mismatch(expected.pixels.begin(), expected.pixels.end(), actual.pixels.begin());
  if (mismatch.first != expected.pixels.end()) {
    const std::filesystem::path saved = std::filesystem::temp_directory_path() / "tervalune-golden" / name;
    std::filesystem::create_directories(saved.parent_path());
    WritePng(saved.string(), actual);
    const auto at = mismatch.first - expected.pixels.begin();
    // In a picture 640 wide, index 1290 is reported as (10, 2).
    ADD_FAILURE() << name << ": first difference at (" << at % actual.width << ", " << at / actual.width
                  << "); actual saved as " << saved.string();
  }
}

}  // namespace golden

/*
 * Converts between PNG files and packed pixels through libpng's simplified API, using a tight
 * buffer of three bytes per pixel in both directions.
 */
#include "PngFile.h"

#include <png.h>

namespace outside_test {

bool ReadPng(const std::string& path, RgbImage* out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // Set after the header is read and before PNG_IMAGE_SIZE, which takes the bytes per pixel from
  // it. Both failure returns come before the first write to out.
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
  // Sized from the pixel vector, while libpng reads by width and height, so pixels must hold width
  // times height entries.
  std::vector<png_byte> rgb(in.pixels.size() * 3);
  for (std::size_t i = 0; i < in.pixels.size(); ++i) {
    rgb[3 * i] = (in.pixels[i] >> 16) & 0xFF;
    rgb[3 * i + 1] = (in.pixels[i] >> 8) & 0xFF;
    rgb[3 * i + 2] = in.pixels[i] & 0xFF;
  }
  return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

}  // namespace outside_test

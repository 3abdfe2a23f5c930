// The picture record that every drawing module keeps and hands by address to
// the graphics library. This is the one declaration of it: the game code and
// the graphics library (through BlitDll/SpriteRecord.h) both use this header.
//
// The fields keep their order (surface slot, size, position, the 40-byte
// picture header, a reserved word, the pixel pointer, three state words, the
// name); on a 64-bit build the pixel pointer is 8 bytes wide, so code walks
// arrays of records with sizeof, never a fixed stride.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/types.h"

struct SpriteRecord {
  std::int32_t surface = 0;  // slot of the graphics library; 0 until uploaded
  std::int32_t width;
  std::int32_t height;
  std::int32_t x;
  std::int32_t y;
  DWORD pictureHeader[10];  // the frame's picture header, copied unchanged
  std::int32_t reserved;
  const BYTE* pixels;  // the caller's pixel bytes, read only by the upload
  std::int32_t state1;
  std::int32_t state2;
  std::int32_t state3;
  std::string name;  // always empty

  // Copies the header, takes width and height from its second and third
  // words, keeps the pixel pointer and resets the rest. The name is not kept.
  void Init(const char* /*name*/, const DWORD (&header)[10], const BYTE* pixelData) {
    std::memcpy(pictureHeader, header, sizeof pictureHeader);
    width = static_cast<std::int32_t>(header[1]);
    height = static_cast<std::int32_t>(header[2]);
    pixels = pixelData;
    Reset();
  }
  // Surface, position and state words to 0; size, header and pixels stay.
  void Reset() { surface = x = y = state1 = state2 = state3 = 0; }

  std::int32_t GetWidth() const { return width; }
  std::int32_t GetHeight() const { return height; }
  void GetSize(POINT* size) const { *size = {width, height}; }
  void SetSize(POINT size) {
    width = size.x;
    height = size.y;
  }
  std::int32_t GetSurface() const { return surface; }
  void SetSurface(std::int32_t slot) { surface = slot; }
  void SetPosition(std::int32_t px, std::int32_t py) {
    x = px;
    y = py;
  }
  void GetPosition(POINT* position) const { *position = {x, y}; }
  void GetRect(RECT* rect) const { *rect = {x, y, x + width, y + height}; }
};

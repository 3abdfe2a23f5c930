// Screenshots as PNG files.
#pragma once

#include <cstdint>
#include <cstdio>

namespace blitdll {

// Writes 0x00RRGGBB pixels (rows top-down) as an 8-bit RGB PNG; false on a
// write error. The file stays open for the caller to close.
bool WritePng(std::FILE* file, const std::uint32_t* pixels, int width, int height);

}  // namespace blitdll

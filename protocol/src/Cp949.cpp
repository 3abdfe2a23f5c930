/*
 * Checks that text is well formed as CP949 by its byte ranges alone, without looking up whether a
 * pair names a character; empty text passes.
 */
#include "protocol/Cp949.h"

#include <cstdint>

namespace protocol {
namespace {

bool IsTrailByte(std::uint8_t b) { return (b >= 0x41 && b <= 0x5A) || (b >= 0x61 && b <= 0x7A) || b >= 0x81; }

}  // namespace

bool IsCp949Text(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<std::uint8_t>(text[i]);
    if (b >= 0x20 && b <= 0x7E) continue;
    // A lead byte that ends the text has no trail byte to read.
    if (b < 0x81 || b == 0xFF || i + 1 == text.size()) return false;
    const auto trail = static_cast<std::uint8_t>(text[++i]);
    if (!IsTrailByte(trail) || trail == 0xFF) return false;
  }
  return true;
}

}  // namespace protocol

// Arithmetic on values that come from outside (the server's frames, data
// files): sums and differences of 32-bit numbers stop at the limits of the
// range instead of wrapping round to the other sign.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace common {

// `value` cut to the range of a signed 32-bit number.
constexpr std::int32_t ClampToI32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

constexpr std::int32_t AddSaturated(std::int32_t a, std::int32_t b) {
  return ClampToI32(std::int64_t{a} + std::int64_t{b});
}

constexpr std::int32_t SubtractSaturated(std::int32_t a, std::int32_t b) {
  return ClampToI32(std::int64_t{a} - std::int64_t{b});
}

}  // namespace common

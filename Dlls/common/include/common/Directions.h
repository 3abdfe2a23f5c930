// The 36 directions of the game's moving things (steps of 10 degrees, 0
// right, 9 down, 18 left, 27 up): the direction of a vector, and their unit
// vectors as the game uses them: cos and sin cut towards zero to two
// decimals (cos 20° is 0.93).
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

namespace common {

// The direction step (0-8) of a slope r / 100, r = 0..999: the angle of
// atan(r / 100) cut to whole degrees (pi taken as 3.141592), then rounded to
// tens with halves up. Built once, at the first use.
inline const std::array<std::int8_t, 1000>& SlopeSteps() {
  static const std::array<std::int8_t, 1000> table = [] {
    std::array<std::int8_t, 1000> steps{};
    for (int r = 0; r < 1000; ++r) {
      const int degrees = static_cast<int>(std::atan(r / 100.0) * 180.0 / 3.141592);
      const int last = degrees % 10;
      steps[static_cast<std::size_t>(r)] =
          static_cast<std::int8_t>((last < 5 ? degrees - last : degrees + 10 - last) / 10);
    }
    return steps;
  }();
  return table;
}

// The direction of the vector (dx, dy): a table lookup after one division.
// A slope of 10 or more, or a dx below 1 in size, is straight down (9) or up
// (27); (0, 0) gives 9. The ratio is compared with the table's size before it
// becomes an index: a steep vector's ratio is far beyond an integer's range.
inline int DirectionOf(double dx, double dy) {
  const double ratio = std::fabs(dx) >= 1.0 ? std::fabs(dy / dx * 100.0) : 100000.0;
  const bool inTable = ratio < 1000.0;
  const int t = inTable ? SlopeSteps()[static_cast<std::size_t>(ratio)] : 0;
  if (dx >= 0 && dy >= 0) return inTable ? t : 9;
  if (dx < 0 && dy >= 0) return inTable ? 18 - t : 9;
  if (dx < 0) return inTable ? 18 + t : 27;
  if (!inTable) return 27;
  return t == 0 ? 0 : 36 - t;
}

// Cos of 10 × d degrees, cut to hundredths; any d, taken modulo 36.
inline double DirectionCos(int direction) {
  // cos of 0, 10, ..., 90 degrees in hundredths.
  static constexpr int kQuarterCos[10] = {100, 98, 93, 86, 76, 64, 50, 34, 17, 0};
  const int d = ((direction % 36) + 36) % 36;
  int hundredths;
  if (d <= 9) hundredths = kQuarterCos[d];
  else if (d <= 18) hundredths = -kQuarterCos[18 - d];
  else if (d <= 27) hundredths = -kQuarterCos[d - 18];
  else hundredths = kQuarterCos[36 - d];
  return hundredths / 100.0;
}

// Sin of 10 × d degrees (y grows downwards), cut to hundredths.
inline double DirectionSin(int direction) { return DirectionCos(direction + 27); }

}  // namespace common

// The 36 directions of the game's moving things (steps of 10 degrees, 0
// right, 9 down, 18 left, 27 up) and their unit vectors as the game uses
// them: cos and sin cut towards zero to two decimals (cos 20° is 0.93).
#pragma once

namespace common {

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

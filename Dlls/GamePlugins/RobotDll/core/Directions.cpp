#include "Directions.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace robot {

namespace {

constexpr double kPi = 3.141592;  // as the angle table has always been built
constexpr int kAngleTableSize = 1000;

// atan(r / 100) in tens of degrees, the last digit rounded half up.
std::array<std::int8_t, kAngleTableSize> BuildAngleTable() {
  std::array<std::int8_t, kAngleTableSize> table{};
  for (int r = 0; r < kAngleTableSize; ++r) {
    const int degrees = static_cast<int>(std::atan(r / 100.0) * 180.0 / kPi);
    const int rounded = degrees % 10 >= 5 ? degrees - degrees % 10 + 10 : degrees - degrees % 10;
    table[r] = static_cast<std::int8_t>(rounded / 10);
  }
  return table;
}

const std::array<std::int8_t, kAngleTableSize>& AngleTable() {
  static const auto table = BuildAngleTable();
  return table;
}

double Cut2(double v) { return std::trunc(v * 100.0 + (v >= 0 ? 1e-9 : -1e-9)) / 100.0; }

std::array<double, kDirectionCount> BuildAxis(bool x) {
  std::array<double, kDirectionCount> axis{};
  for (int d = 0; d < kDirectionCount; ++d) {
    const double radians = d * 10.0 * std::numbers::pi / 180.0;
    axis[d] = -Cut2(x ? std::cos(radians) : std::sin(radians));
  }
  return axis;
}

const std::array<double, kDirectionCount> kAxisX = BuildAxis(true);
const std::array<double, kDirectionCount> kAxisY = BuildAxis(false);

}  // namespace

double DirectionX(int direction) {
  return direction >= 0 && direction < kDirectionCount ? kAxisX[direction] : 0.0;
}

double DirectionY(int direction) {
  return direction >= 0 && direction < kDirectionCount ? kAxisY[direction] : 0.0;
}

std::int8_t AngleOf(double dx, double dy) {
  // dx counts when it is at least 1 in size (its integer part is not 0). The
  // ratio is compared with the table's size before it becomes an index: a
  // steep vector's ratio is far beyond the range of an integer.
  const double ratio = std::fabs(dx) >= 1.0 ? std::fabs(dy / dx * 100.0) : 100000.0;
  const bool inTable = ratio < kAngleTableSize;
  const int t = inTable ? AngleTable()[static_cast<int>(ratio)] : 0;
  if (dx >= 0 && dy >= 0) return static_cast<std::int8_t>(inTable ? t : 9);
  if (dx < 0 && dy >= 0) return static_cast<std::int8_t>(inTable ? 18 - t : 9);
  if (dx < 0) return static_cast<std::int8_t>(inTable ? t + 18 : 27);
  if (!inTable) return 27;
  return static_cast<std::int8_t>(t == 0 ? 0 : 36 - t);
}

std::int8_t TurnToward(std::int8_t direction, std::int8_t target, bool snap) {
  int d = direction;
  if (target > d) d += target - d < 18 ? 1 : -1;
  else if (target < d) d += d - target < 18 ? -1 : 1;
  const int gap = std::abs(d - target);
  if (snap && (gap == 1 || gap == 35)) d = target;
  if (d >= kDirectionCount) d = 0;
  if (d < 0) d = kDirectionCount - 1;
  return static_cast<std::int8_t>(d);
}

}  // namespace robot

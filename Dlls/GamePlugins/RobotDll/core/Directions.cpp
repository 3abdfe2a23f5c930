/*
 * Converts direction indices to vectors and turns one index toward another the shorter way round.
 */
#include "Directions.h"

#include <cstdlib>

#include "common/Directions.h"

namespace robot {

double DirectionX(int direction) {
  return direction >= 0 && direction < kDirectionCount ? -common::DirectionCos(direction) : 0.0;
}

double DirectionY(int direction) {
  return direction >= 0 && direction < kDirectionCount ? -common::DirectionSin(direction) : 0.0;
}

std::int8_t TurnToward(std::int8_t direction, std::int8_t target, bool snap) {
  int d = direction;
  // From 35 toward 1 the difference is 34, so d steps up to 36; the gap of 35 then snaps it to 1.
  if (target > d) d += target - d < 18 ? 1 : -1;
  else if (target < d) d += d - target < 18 ? -1 : 1;
  const int gap = std::abs(d - target);
  if (snap && (gap == 1 || gap == 35)) d = target;
  if (d >= kDirectionCount) d = 0;
  if (d < 0) d = kDirectionCount - 1;
  return static_cast<std::int8_t>(d);
}

}  // namespace robot

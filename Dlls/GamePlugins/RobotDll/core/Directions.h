// The robot's direction arithmetic: 36 steps of 10 degrees clockwise on the
// screen from east (0 east, 9 down, 18 west, 27 up). The direction of a
// vector is common::DirectionOf.
#pragma once

#include <cstdint>

namespace robot {

constexpr int kDirectionCount = 36;

// Unit vector of a direction as the robot uses it: -cos and -sin, each cut to
// two decimals, so that subtracting a * DirectionX(d) pushes toward d. A
// direction outside 0..35 (a cell byte or a server value) has no vector.
double DirectionX(int direction);
double DirectionY(int direction);

// One turning step from `direction` toward `target`: the new direction. With
// `snap`, a step that ends one step short of the target lands on it.
std::int8_t TurnToward(std::int8_t direction, std::int8_t target, bool snap = true);

}  // namespace robot

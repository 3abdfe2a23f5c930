// A shot of a robot in the field, a match or an event as everyone sees it:
// the weapon must be the one it has on; its damage is the robot's attack,
// its speed and range the weapon's.
#pragma once

#include <optional>

#include "game/field/Robot.h"
#include "protocol/Field.h"

namespace server::field {

// None when the robot has no such weapon on.
std::optional<protocol::field::ShotRelay> ShotOf(const Robot& robot, const protocol::field::UserAction& fire);

}  // namespace server::field

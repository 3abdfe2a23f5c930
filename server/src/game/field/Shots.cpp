/*
 * Builds the shot everyone is shown from the firing player's action, taking position, direction
 * and target from the action but damage, speed and range from the server's own copy of the robot.
 */
#include "game/field/Shots.h"

#include <algorithm>

#include "game/field/Rules.h"

namespace server::field {

std::optional<protocol::field::ShotRelay> ShotOf(const Robot& robot,
                                                 const protocol::field::UserAction& fire) {
  const auto& weapon = robot.Slot(fire.weapon);
  if (!weapon || weapon->itemId != fire.partId) return std::nullopt;
  const auto block = BlockOf(robot.catalogue, *weapon);
  protocol::field::ShotRelay shot;
  shot.userId = robot.userId;
  shot.x = fire.x;
  shot.y = fire.y;
  shot.direction = fire.direction;
  shot.weapon = fire.weapon;
  shot.partId = fire.partId;
  shot.target = fire.target;
  // Uses the weapon that fired, which need not be the selected one; an attack of 2100 goes out as
  // 1999.
  shot.damage = std::min(robot.Attack(fire.weapon), kMaxDamage);
  shot.speedIndex = block ? block->part.bulletSpeed : 0;
  shot.range = block ? block->part.duration : 0;
  return shot;
}

}  // namespace server::field

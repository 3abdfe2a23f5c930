/*
 * Builds the relay frame for a shot: position, direction and target come from the client's action,
 * while damage, bullet speed and range are worked out from the robot and its catalogue.
 */
#include "game/modes/Shots.h"

#include <algorithm>

#include "game/field/Rules.h"

namespace server::modes {

std::optional<protocol::field::ShotRelay> ShotOf(const field::Robot& robot,
                                                 const protocol::field::UserAction& fire) {
  const auto& weapon = robot.Slot(fire.weapon);
  // An empty slot, or a part id other than the mounted one, gives no shot.
  if (!weapon || weapon->itemId != fire.partId) return std::nullopt;
  const auto block = field::BlockOf(robot.catalogue, *weapon);
  protocol::field::ShotRelay shot;
  shot.userId = robot.userId;
  shot.x = fire.x;
  shot.y = fire.y;
  shot.direction = fire.direction;
  shot.weapon = fire.weapon;
  shot.partId = fire.partId;
  shot.target = fire.target;
  shot.damage = std::min(robot.Attack(fire.weapon), field::kMaxDamage);
  shot.speedIndex = block ? block->part.bulletSpeed : 0;
  shot.range = block ? block->part.duration : 0;
  return shot;
}

}  // namespace server::modes

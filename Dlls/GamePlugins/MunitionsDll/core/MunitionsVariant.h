// What a build of the weapons changes of the base build. The base build uses
// the defaults; each mode build's source fills in its differences (the
// match, beginner, event and solo builds all export the same nine entries).
#pragma once

#include <cstdint>

#include "RivalsDll/RivalsEntries.h"
#include "platform/types.h"

namespace munitions {

struct MunitionsVariant {
  // The MsgUserAction id whose fire frames the build accepts.
  BYTE fireMessageId = kMsgUserAction;
  // The box shown when the manager is created twice.
  const char* reinitializeError = " MunitionsDll이 헤제가 되지 않았습니다";
  // Shots and bombs of this damage or more create nothing.
  std::int32_t damageLimit = 2000;
  // The older, smaller form of the family (private combat, August-15 event,
  // solo missions): gun and beam shots, single bombs and the monsters' shots
  // only. No missile salvos, energy gun, sword-fire wave or sword list; every
  // bomb is the single bomb, tested at its place and drawn plainly; fourteen
  // sprite arrays and no pattern files.
  bool compactArsenal = false;

  // The beginner zone: beam shots start at the beam muzzle table, and the
  // item-5 bomb keeps the payload's speed index instead of its own.
  bool beamMuzzle = false;
  bool item5PayloadSpeed = false;

  // The solo missions: the missile of species 2 starts at the monster's
  // mouth like the spit; its hold is drawn while the own robot's body lives;
  // a projectile hits at most one monster.
  bool missileFromMouth = false;
  bool holdWhileOwnBodyLives = false;
  bool oneMonsterPerProjectile = false;
};

// The base build's record.
inline const MunitionsVariant& BaseVariant() {
  static const MunitionsVariant variant{};
  return variant;
}

// The private-combat form, on which the August-15 and solo builds stand.
inline MunitionsVariant CompactVariant() {
  MunitionsVariant v;
  v.damageLimit = 350;
  v.compactArsenal = true;
  return v;
}

}  // namespace munitions

// What one monster species is: every value and behaviour switch in which
// the five species builds differ. The core plays any species from its
// record; each build's source holds only its record.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace creep {

// One animation of the species' sprite set: its name and frame count.
struct AnimationSpec {
  const char* name = nullptr;  // null: the species has none
  int frames = 0;
};

// The pictures a species loads, in its load order (walk, wound, death, the
// turns, then the attack or the stand).
enum PictureRole : BYTE {
  kWalkRight,
  kWalkLeft,
  kWoundRight,
  kWoundLeft,
  kDeathRight,
  kDeathLeft,
  kTurnRightToLeft,
  kTurnLeftToRight,
  kAttackRight,
  kAttackLeft,
  kStand,
  kPictureRoleCount
};
struct PictureLoad {
  PictureRole role;
  AnimationSpec animation;
};

// When an attack starts at a behaviour step.
enum class AttackStart : BYTE {
  kContactOrShotWhenIdle,  // below the contact distance, else below the shot distance (then a shot)
  kContact,                // below the contact distance; the frame stays
  kShot,                   // below the shot distance: a shot, then the attack counter
};
// What a contact test that hits the own robot does to the monster in local play.
enum class ContactHit : BYTE { kNothing, kAttackSound, kExplode };
// When the walk step is skipped.
enum class WalkPause : BYTE { kAttacking, kWoundFramesAbove4, kAttackingOrWounded, kWounded };
// The pose of an alive monster that is not wounded.
enum class PoseRule : BYTE {
  kWalk,                // walk pictures only
  kAttackPictures,      // the attack animation while attacking, facing its direction
  kWalkWhileAttacking,  // walk frames 0-3 while attacking, before the turn test
  kStandWhenStill,      // the stand animation while next x = x
};
enum class TurnRule : BYTE { kTwoAnimations, kOneAnimationBothWays };

struct SpeciesSound {
  int id = 0;                  // 0: none
  const char* path = nullptr;  // null: loaded under another role's id
};

struct SpeciesVariant {
  // Identity, slots and strength.
  const char* name;
  BYTE code;                      // MobSpeciesCode
  const char* reinitializeError;  // a second initialisation without a destroy
  int slots;                      // S: slot 0 is never used
  int deathFrames;                // D
  std::int32_t hitPoints;
  std::uint16_t attackPower;
  int speedBase;
  std::int32_t killPoints;
  int woundFramesPerHit;
  bool hitTest;  // a projectile must lie inside the monster's picture

  // Timing (interval gates, milliseconds).
  DWORD behaviourMs, animationMs, walkMs;

  // Behaviour.
  std::int32_t barFullHitPoints;  // 0: no hit point bar, flight or recovery
  const BYTE* gateTable;          // 10 flags, or null for none
  int contactDistance;            // 0: no contact attack starts
  int shotDistance;               // 0: no shots
  AttackStart attackStart;
  int attackLength;
  bool localContactTest;
  bool fires;
  std::uint16_t shotDamage;
  BYTE shotSpeedIndex, shotRange;
  bool keepsDirectionWhileAttacking;
  bool attackSoundAfterShot;
  bool localAttackSoundWhileAttacking;  // at every contact test, at its next point
  ContactHit contactHit;
  // Server-directed play: the contact test runs at every behaviour step and
  // a hit reports the monster to the server (else only while attacking).
  bool serverContactReportsDefeat;
  bool serverContactSound;  // the attack sound with the server's contact test

  // Walking and cells.
  int walkX[5], walkY[5];
  WalkPause walkPause;
  int moveSoundPeriod;
  int blockCells;          // 4 or 6 cells listed
  int blockOffsets[6][2];  // (dx, dy) from the monster's cell, in listing order
  int creationSound;       // 0: none

  // Sounds.
  SpeciesSound attackSound, moveSound, hitSound, deathSound;
  bool deathSoundOnRemove;

  // Pictures.
  int pictureLoads;
  PictureLoad loads[kPictureRoleCount];
  bool hitPointBarPictures;  // "GameInt_Etc" pictures 9-12
  int woundCycle;            // 0: no wound animation
  const BYTE* woundTable;    // woundCycle entries
  bool knockBack;            // pushed back 5 pixels per animation step while wounded
  PoseRule pose;
  TurnRule turn;
  bool scoreColourByFrame;  // else by the death counter

  // Speed indices at creation: base × the four factors, in turn.
  int SpeedIndexOf(unsigned spawnCount) const;
};

}  // namespace creep

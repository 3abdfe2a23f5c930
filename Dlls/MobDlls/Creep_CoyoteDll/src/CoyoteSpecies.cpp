// The Coyote: hit point bar with flight and recovery, contact attacks and
// shots, the attack animation, 3 × 2 cells below its cell row.
#include "SpeciesVariant.h"

namespace {

// Zeros stand at indexes 3 and 7, so eight of the ten entries are set. gateTable receives the bare
// address of the table, so its length does not travel with it.
constexpr BYTE kGate[10] = {1, 1, 1, 0, 1, 1, 1, 0, 1, 1};
// Each value fills two neighbouring entries; indexes 2 and 3, for example, both give 1. The length
// has to equal woundCycle, 6.
constexpr BYTE kWound[6] = {0, 0, 1, 1, 2, 2};

// Several numbers here have to move together. hitPoints and barFullHitPoints are both 4000,
// deathFrames matches the 10 of the two death loads, blockCells counts the six offset pairs and
// pictureLoads the ten rows of loads. Two of those rows are the attack pictures that the
// kAttackPictures pose goes with. Designated initialisers must follow the order in which
// SpeciesVariant declares its members, so a field cannot be moved freely.
const creep::SpeciesVariant kCoyote{
    .name = "Coyote",
    .code = 4,
    .reinitializeError = "CoyoteCreepDll.dll이 해제 되지 않았습니다.",
    .slots = 50,
    .deathFrames = 10,
    .hitPoints = 4000,
    .attackPower = 220,
    .speedBase = 160,
    .killPoints = 2000,
    .woundFramesPerHit = 6,
    .hitTest = true,
    .behaviourMs = 500,
    .animationMs = 100,
    .walkMs = 50,
    .barFullHitPoints = 4000,
    .gateTable = kGate,
    .contactDistance = 50,
    .shotDistance = 600,
    .attackStart = creep::AttackStart::kContactOrShotWhenIdle,
    .attackLength = 10,
    .localContactTest = true,
    .fires = true,
    .shotDamage = 150,
    .shotSpeedIndex = 100,
    .shotRange = 80,
    .keepsDirectionWhileAttacking = false,
    .attackSoundAfterShot = false,
    .localAttackSoundWhileAttacking = true,
    .contactHit = creep::ContactHit::kNothing,
    .serverContactReportsDefeat = false,
    .serverContactSound = true,
    .walkX = {4, 15, 18, 11, 6},
    .walkY = {2, 7, 9, 5, 3},
    .walkPause = creep::WalkPause::kAttacking,
    .moveSoundPeriod = 50,
    .blockCells = 6,
    .blockOffsets = {{0, 1}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {0, 2}},
    .creationSound = 520,
    .attackSound = {500, ".\\Sound\\Mob\\Coyote_Attack.wav"},
    .moveSound = {501, ".\\Sound\\Mob\\Coyote_Move.wav"},
    .hitSound = {502, ".\\Sound\\Mob\\Coyote_Wounded.wav"},
    .deathSound = {503, ".\\Sound\\Mob\\Coyote_Die.wav"},
    .deathSoundOnRemove = true,
    .pictureLoads = 10,
    .loads = {{creep::kWalkRight, {"Coyote_Move_Right", 7}},
              {creep::kWalkLeft, {"Coyote_Move_Left", 7}},
              {creep::kWoundRight, {"Coyote_Defeat_Right", 6}},
              {creep::kWoundLeft, {"Coyote_Defeat_Left", 6}},
              {creep::kDeathRight, {"Coyote_Die_Right", 10}},
              {creep::kDeathLeft, {"Coyote_Die_Left", 10}},
              {creep::kTurnRightToLeft, {"Coyote_Turn_Right", 6}},
              {creep::kTurnLeftToRight, {"Coyote_Turn_Left", 6}},
              {creep::kAttackRight, {"Coyote_Attack_Right", 12}},
              {creep::kAttackLeft, {"Coyote_Attack_Left", 12}}},
    .hitPointBarPictures = true,
    .woundCycle = 6,
    .woundTable = kWound,
    .knockBack = false,
    .pose = creep::PoseRule::kAttackPictures,
    .turn = creep::TurnRule::kTwoAnimations,
    .scoreColourByFrame = false,
};

}  // namespace

// The constant has static storage, so the reference stays valid for as long as the module is
// loaded.
const creep::SpeciesVariant& CreepBuildVariant() { return kCoyote; }

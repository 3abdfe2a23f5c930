// The Koshare: nine monsters at most, hit point bar, a short attack shown
// with its walk pictures, an attack sound after each shot.
#include "SpeciesVariant.h"

namespace {

// Ones stand at the even indexes and zeros at the odd ones, so half of the ten entries are set.
constexpr BYTE kGate[10] = {1, 0, 1, 0, 1, 0, 1, 0, 1, 0};
// woundCycle repeats this table's length, so adding or removing an entry means changing both.
// woundFramesPerHit, 8 here, is a separate number and need not match.
constexpr BYTE kWound[6] = {0, 0, 1, 1, 2, 2};

// No row loads attack pictures, which goes with the pose kWalkWhileAttacking and leaves
// pictureLoads at 8. In the turn rows Koshare_Turn_Right belongs to kTurnLeftToRight; the slot
// constant decides the use, not the wording of the picture name, so check the pairing before
// copying rows between species. The hit points and the full bar value are both 2000 and change
// together.
const creep::SpeciesVariant kKoshare{
    .name = "Koshare",
    .code = 3,
    .reinitializeError = "KoshareCreepDll.dll이 해제 되지 않았습니다.",
    .slots = 10,
    .deathFrames = 8,
    .hitPoints = 2000,
    .attackPower = 100,
    .speedBase = 160,
    .killPoints = 600,
    .woundFramesPerHit = 8,
    .hitTest = true,
    .behaviourMs = 1000,
    .animationMs = 100,
    .walkMs = 50,
    .barFullHitPoints = 2000,
    .gateTable = kGate,
    .contactDistance = 50,
    .shotDistance = 400,
    .attackStart = creep::AttackStart::kContactOrShotWhenIdle,
    .attackLength = 1,
    .localContactTest = true,
    .fires = true,
    .shotDamage = 80,
    .shotSpeedIndex = 80,
    .shotRange = 80,
    .keepsDirectionWhileAttacking = false,
    .attackSoundAfterShot = true,
    .localAttackSoundWhileAttacking = false,
    .contactHit = creep::ContactHit::kNothing,
    .serverContactReportsDefeat = false,
    .serverContactSound = true,
    .walkX = {4, 15, 18, 11, 6},
    .walkY = {2, 7, 9, 5, 3},
    .walkPause = creep::WalkPause::kWoundFramesAbove4,
    .moveSoundPeriod = 20,
    .blockCells = 6,
    .blockOffsets = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}},
    .creationSound = 0,
    .attackSound = {504, ".\\Sound\\Mob\\Koshare_Attack.wav"},
    .moveSound = {505, ".\\Sound\\Mob\\Koshare_Move.wav"},
    .hitSound = {506, ".\\Sound\\Mob\\Koshare_Wounded.wav"},
    .deathSound = {507, ".\\Sound\\Mob\\Koshare_Die.wav"},
    .deathSoundOnRemove = true,
    .pictureLoads = 8,
    .loads = {{creep::kWalkRight, {"Koshare_Walk_Right", 5}},
              {creep::kWalkLeft, {"Koshare_Walk_Left", 5}},
              {creep::kWoundRight, {"Koshare_Defeat_Right", 4}},
              {creep::kWoundLeft, {"Koshare_Defeat_Left", 4}},
              {creep::kDeathRight, {"Koshare_Expire_Right", 8}},
              {creep::kDeathLeft, {"Koshare_Expire_Left", 8}},
              {creep::kTurnLeftToRight, {"Koshare_Turn_Right", 3}},
              {creep::kTurnRightToLeft, {"Koshare_Turn_Left", 3}}},
    .hitPointBarPictures = true,
    .woundCycle = 6,
    .woundTable = kWound,
    .knockBack = false,
    .pose = creep::PoseRule::kWalkWhileAttacking,
    .turn = creep::TurnRule::kTwoAnimations,
    .scoreColourByFrame = false,
};

}  // namespace

// This is an ordinary function with external linkage, so a module can link just one species
// source; a second definition would clash. The tables may reuse their names because the unnamed
// namespace keeps them local.
const creep::SpeciesVariant& CreepBuildVariant() { return kKoshare; }

// The Xauhqui: keeps its direction while attacking, walks with doubled
// steps and turns with one animation played both ways.
#include "SpeciesVariant.h"

namespace {

// The values climb from 0 to 3, hold there for four entries and come down again. Index 11 gives 1,
// so going round to index 0 is a step of one and not a jump.
constexpr BYTE kWound[12] = {0, 0, 0, 0, 1, 2, 3, 3, 3, 3, 2, 1};

// With fires false the shot fields are all 0 and gateTable is null, so giving this species shots
// takes more than the flag. The walkX steps add up to 8 + 30 + 36 + 22 + 12 = 108 and the walkY
// steps to 52, twice the 54 and 26 of single steps. kOneAnimationBothWays needs just the
// kTurnRightToLeft row, which is why pictureLoads is 7.
const creep::SpeciesVariant kXauhqui{
    .name = "Xauhqui",
    .code = 0,
    .reinitializeError = "XauhquiCreepDll.dll이 해제 되지 않았습니다.",
    .slots = 50,
    .deathFrames = 9,
    .hitPoints = 300,
    .attackPower = 50,
    .speedBase = 160,
    .killPoints = 90,
    .woundFramesPerHit = 15,
    .hitTest = true,
    .behaviourMs = 1000,
    .animationMs = 100,
    .walkMs = 50,
    .barFullHitPoints = 0,
    .gateTable = nullptr,
    .contactDistance = 120,
    .shotDistance = 0,
    .attackStart = creep::AttackStart::kContact,
    .attackLength = 10,
    .localContactTest = true,
    .fires = false,
    .shotDamage = 0,
    .shotSpeedIndex = 0,
    .shotRange = 0,
    .keepsDirectionWhileAttacking = true,
    .attackSoundAfterShot = false,
    .localAttackSoundWhileAttacking = false,
    .contactHit = creep::ContactHit::kAttackSound,
    .serverContactReportsDefeat = false,
    .serverContactSound = true,
    .walkX = {8, 30, 36, 22, 12},
    .walkY = {4, 14, 18, 10, 6},
    .walkPause = creep::WalkPause::kWounded,
    .moveSoundPeriod = 10,
    .blockCells = 6,
    .blockOffsets = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}},
    .creationSound = 0,
    .attackSound = {516, ".\\Sound\\Mob\\Xauhqui_Attack.wav"},
    .moveSound = {517, ".\\Sound\\Mob\\Xauhqui_Move.wav"},
    .hitSound = {},
    .deathSound = {519, ".\\Sound\\Mob\\Xauhqui_Die.wav"},
    .deathSoundOnRemove = true,
    .pictureLoads = 7,
    .loads = {{creep::kWalkRight, {"Xauhqui_Move_Right", 5}},
              {creep::kWalkLeft, {"Xauhqui_Move_Left", 5}},
              {creep::kWoundRight, {"Xauhqui_Defeate_Right", 4}},
              {creep::kWoundLeft, {"Xauhqui_Defeate_Left", 4}},
              {creep::kDeathRight, {"Xauhqui_Die_Right", 9}},
              {creep::kDeathLeft, {"Xauhqui_Die_Left", 9}},
              {creep::kTurnRightToLeft, {"Xauhqui_Turn", 3}}},
    .hitPointBarPictures = false,
    .woundCycle = 12,
    .woundTable = kWound,
    .knockBack = false,
    .pose = creep::PoseRule::kWalk,
    .turn = creep::TurnRule::kOneAnimationBothWays,
    .scoreColourByFrame = true,
};

}  // namespace

// The caller gets read access and no ownership, so it must not free or change the record.
const creep::SpeciesVariant& CreepBuildVariant() { return kXauhqui; }

// The Licue: shots only, knocked back while wounded, its hit sound is its
// death sound, silent when the server removes it.
#include "SpeciesVariant.h"

namespace {

// Ones stand at indexes 0, 3 and 8, so three of the ten entries are set.
constexpr BYTE kGate[10] = {1, 0, 0, 1, 0, 0, 0, 0, 1, 0};
// Index 4 still gives 0 and index 5 is the first to give 1, so the cycle of 10 splits into two
// equal halves.
constexpr BYTE kWound[10] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1};

// hitSound has the number 511 and a null path, while deathSound holds the file under the same
// number, so renumbering one without the other would part them. Contact is switched off in several
// fields at once: contactDistance is 0, localContactTest is false and attackStart is kShot. The
// empty attackSound likewise goes with the attack sound flags, which are false. barFullHitPoints
// is 0 because no bar pictures are asked for.
const creep::SpeciesVariant kLicue{
    .name = "Licue",
    .code = 2,
    .reinitializeError = "LicueCreepDll.dll이 해제 되지 않았습니다.",
    .slots = 50,
    .deathFrames = 7,
    .hitPoints = 150,
    .attackPower = 40,
    .speedBase = 160,
    .killPoints = 80,
    .woundFramesPerHit = 15,
    .hitTest = true,
    .behaviourMs = 1000,
    .animationMs = 200,
    .walkMs = 50,
    .barFullHitPoints = 0,
    .gateTable = kGate,
    .contactDistance = 0,
    .shotDistance = 300,
    .attackStart = creep::AttackStart::kShot,
    .attackLength = 1,
    .localContactTest = false,
    .fires = true,
    .shotDamage = 1,
    .shotSpeedIndex = 100,
    .shotRange = 80,
    .keepsDirectionWhileAttacking = false,
    .attackSoundAfterShot = false,
    .localAttackSoundWhileAttacking = false,
    .contactHit = creep::ContactHit::kNothing,
    .serverContactReportsDefeat = false,
    .serverContactSound = false,
    .walkX = {4, 15, 18, 11, 6},
    .walkY = {2, 7, 9, 5, 3},
    .walkPause = creep::WalkPause::kAttackingOrWounded,
    .moveSoundPeriod = 20,
    .blockCells = 4,
    .blockOffsets = {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
    .creationSound = 0,
    .attackSound = {},
    .moveSound = {509, ".\\Sound\\Mob\\Licue_Move.wav"},
    .hitSound = {511, nullptr},
    .deathSound = {511, ".\\Sound\\Mob\\Licue_Die.wav"},
    .deathSoundOnRemove = false,
    .pictureLoads = 8,
    .loads = {{creep::kWalkRight, {"Licue_Move_Right", 5}},
              {creep::kWalkLeft, {"Licue_Move_Left", 5}},
              {creep::kWoundRight, {"Licue_Defeat_Right", 2}},
              {creep::kWoundLeft, {"Licue_Defeat_Left", 2}},
              {creep::kDeathRight, {"Licue_Die_Right", 7}},
              {creep::kDeathLeft, {"Licue_Die_Left", 7}},
              {creep::kTurnRightToLeft, {"Licue_Turn_Right", 4}},
              {creep::kTurnLeftToRight, {"Licue_Turn_Left", 4}}},
    .hitPointBarPictures = false,
    .woundCycle = 10,
    .woundTable = kWound,
    .knockBack = true,
    .pose = creep::PoseRule::kWalk,
    .turn = creep::TurnRule::kTwoAnimations,
    .scoreColourByFrame = true,
};

}  // namespace

// Returns the one read-only record and not a copy. Its pointers to kGate and kWound stay good
// because those tables are static as well.
const creep::SpeciesVariant& CreepBuildVariant() { return kLicue; }

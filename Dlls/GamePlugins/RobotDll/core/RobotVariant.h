// What the builds of the own robot differ by. Each build's thin source hands
// the core one RobotVariant (BuildVariant) and names its exports; the core
// reads the variant wherever the builds part ways.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace robot {

// How the robot turns toward the cursor.
enum class TurnPace : BYTE {
  kPacedWithSnap,  // one step per 10 ms; one step short of the target snaps onto it (normal, Velka)
  kEveryCall,      // one step on every idle call, no snap (matches, beginner, private combat, solo)
  kWhileMoving,    // as kEveryCall, but inside the movement step only (August-15)
};

// What a defeat report carries in its points field.
enum class DefeatPoints : BYTE {
  kMinusFifth,         // -(score / 5) (normal, beginner)
  kMinusHalf,          // -(score / 2) (matches)
  kHalfAndHalveScore,  // |score / 2|, and the score halves (private combat, August-15)
  kFixedFifty,         // 50, the score stays (Velka)
};

// Form of the robot-data frame.
enum class RobotDataForm : BYTE {
  kSubIds,         // sub-id at byte 3: parts, money, minerals, record values
  kPrivateCombat,  // user id, score, entered
  kAugust15,       // user id, team flag, score
  kVelka,          // user id, first record value, entered
};

// What robot-data sub-id 8 carries.
enum class SubId8 : BYTE { kSpecialWeapon, kIgnored, kBooster };

// What robot-data sub-id 13 takes.
enum class RecordValues : BYTE {
  kWithShield,  // three values, score, beginner shield, abilities
  kNoShield,    // three values and score (matches)
  kValuesOnly,  // the three values alone (solo)
};

// Where a part that arrives into the bag goes.
enum class BagArrival : BYTE {
  kCopyIntoBox,    // LootDllAddItemBoxList copies it; the robot deletes its record
  kAppendToChain,  // the robot links it at the end of the item-box chain, which owns it (solo)
  kNone,           // no parts arrive into the bag; LootDllAddItemBoxList is not bound (private combat)
};

// Ids of the frames the robot takes and the codes and ids of those it sends.
struct RobotFrames {
  BYTE zoneEnter = 0x01;  // own id; 0: no such frame (events, solo); 0x30 in the matches
  BYTE robotData = 0x02;  // 0x01 in the solo builds
  BYTE zoneMove = 0x22;   // 0: no such frame (matches)
  BYTE teamPoints = 0;    // 0x29 (August-15): team score, answered with a kill report
  // RobotDllSendProtocol: code and id of the movement and fire report, the
  // drop answer and the defeat report (the match builds send their ids as codes).
  int userActionCode = 4, dropAckCode = 5, defeatCode = 11;
  BYTE userAction = 0x04, dropAck = 0x05, defeat = 0x0B;
  bool sends = true;         // false: no frame leaves the robot (solo)
  bool pacedReports = true;  // the 200 ms movement reports
  // Nothing leaves, no hit lands and each booster start finds 1000 before
  // the server admits the robot (private combat).
  bool waitsForAdmission = false;
};

// Whether the ability computation fills an empty booster, and when.
enum class EmptyBooster : BYTE {
  kLeft,           // cut to 0 .. capacity, an empty booster stays empty (normal)
  kFilledThenCut,  // an energy of exactly 0 takes the capacity, then the cut: a negative one ends at 0 (solo)
  kCutThenFilled,  // the cut, then an energy of 0 takes the capacity: a negative one fills too (free match)
};

// The booster's constants.
struct BoosterRule {
  bool needsBooster = true;  // recharge and dash only with a booster equipped
  double fixedFactor = 0;    // above 0: dashes and knockback push by this in place of the booster's factor
  std::int32_t drain = 60;   // taken every 300 ms while held
  std::int32_t floor = 40;   // below this after a drain: the energy becomes `rest` and the hold ends
  std::int32_t rest = 10;
  std::int32_t startAbove = 40;  // the right button takes the booster only above this energy
  bool factorOnEquip = true;     // equipping a booster sets the factor
  bool capacityOnEquip = false;  // equipping a booster sets capacity = value >> 1, energy = capacity >> 1
  EmptyBooster empty = EmptyBooster::kLeft;
  bool refillAfterRobotData = true;
};

// Hits, damage and abilities.
struct CombatRule {
  int projectileFlash = 15;    // hit-flash passes of a projectile hit
  int projectileDivisor = 10;  // knockback and shake of a projectile: damage / this
  int swordDivisor = 10;
  bool beginnerShield = true;  // the damage rule's beginner-shield step
  bool swordHits = true;       // false: other robots' swords miss (beginner)
  bool blastHits = true;       // false: blasts do nothing (beginner)
  bool levels = true;          // the level and its bonuses
  // Above 0 (matches): cells of flag 0x20 hurt with this attack value instead
  // of pushing, and no cell has friction. 0: no damage cells.
  std::int32_t damageCellAttack = 0;
  int damageCellShakeShift = 6;       // the shake of a damage cell: D >> this
  bool damageCellShakeCapped = true;  // ... at most 10; uncapped, at most what the shake byte holds
};

// Weapon fire.
struct WeaponRule {
  bool bursts = true;            // false: kind 2 keeps an interval, kind 5 fires freely
  bool localShots = false;       // shots go as local frames to the weapons plug-in (solo)
  bool emptyLeavesSlot = false;  // a weapon out of ammunition leaves its slot (private combat)
  bool fireNeedsLife = false;    // a left click fires only above 0 body energy (standard match)
};

// What a robot-data frame does besides equipping.
struct RobotDataRule {
  RobotDataForm form = RobotDataForm::kSubIds;
  bool partPictures = false;  // legs, shoulder, booster and bag pictures are kept (matches, solo)
  SubId8 subId8 = SubId8::kSpecialWeapon;
  RecordValues recordValues = RecordValues::kWithShield;
  BagArrival bag = BagArrival::kCopyIntoBox;
  bool bagWeightAfterCopy = true;  // false: the bag weight is not recomputed (matches)
  bool bodyPictureAfter = true;    // RivalDllSetBodyPicID_Mytype after every frame
  bool keepsItemBox = false;       // the item box's anchor is taken at the second stage
};

// One step of a preset equipment: a part of the character data store put
// into its slot, with one optional overwrite of its part entry.
struct PresetStep {
  BYTE kind = 0;
  WORD itemId = 0;
  int overwriteAt = -1;  // byte of the part entry to overwrite (32-bit), -1 none
  std::int32_t overwrite = 0;
  bool onlyWhileEntered = false;  // the event builds' weapons and bag: only once admitted
  bool intoBag = false;           // the part goes into the bag, not into its slot (standard match)
};

// How a preset ends after its steps.
enum class PresetEnding : BYTE {
  kAbilities,      // the build's ability computation (abilities, booster capacity, level where it has one)
  kPrivateCombat,  // item box cut, repaint, abilities, bag weight, booster 1000
  kVelka,          // item-box entries emptied, repaint, abilities, bag weight, booster 1000
  kAugust15,       // team start cell, first-preset cut, abilities, booster 1000, bag weight
};

// When a preset runs.
enum class PresetAt : BYTE {
  kInitialize,       // the last step of RobotDllInitialize (solo)
  kInitializeAfter,  // the end of RobotDllInitializeAfter (August-15, besides RobotDllSetNewUser)
  kNewUserOnly,      // RobotDllSetNewUser (and the robot-data frames of private combat and Velka)
};

// The preset equipment of the event, solo and standard-match builds.
struct PresetEquipment {
  PresetStep steps[10];
  int count = 0;
  std::int32_t bodyPicture = -1;  // own body picture id written during the body step; -1 unchanged
  bool boosterFactor = false;     // the booster step sets the factor (event builds)
  bool shoulderPicture = false;   // the shoulder weapon's picture is kept (standard match)
  PresetAt at = PresetAt::kNewUserOnly;
  PresetEnding ending = PresetEnding::kAbilities;
};

extern const PresetEquipment kPresetSolo1;
extern const PresetEquipment kPresetSolo2;
extern const PresetEquipment kPresetPrivateCombat;
extern const PresetEquipment kPresetVelka;
extern const PresetEquipment kPresetAugust15;
extern const PresetEquipment kPresetStandardMatch;

struct RobotVariant {
  const char* speedTablePath = ".\\data\\SpeedAbility.con";
  // Shown when the robot is initialised twice without a destroy.
  const char* notReleasedText = "mytype가 해지 되지 않았습니다";
  TurnPace turn = TurnPace::kPacedWithSnap;
  RobotFrames frames;
  DefeatPoints defeat = DefeatPoints::kMinusFifth;
  BoosterRule booster;
  CombatRule combat;
  WeaponRule weapons;
  RobotDataRule data;
  const PresetEquipment* preset = nullptr;
  bool ownIdFromContext =
      false;                // the own record's id from SharedGameContext::ownUserId at initialisation (solo)
  bool cellEvents = false;  // each new occupancy cell goes to the event processor (solo)
  // The entered flag from RobotDllInitialize until the first robot-data frame
  // (the event builds that wait for the server: private combat 0, Velka 1).
  std::int32_t enteredAtStart = 1;
};

// The normal game's robot.
inline constexpr RobotVariant kNormalRobot{};

// The solo-mission robot, with the preset of its mission.
constexpr RobotVariant SoloRobot(const PresetEquipment& preset, const char* notReleasedText) {
  RobotVariant v{};
  v.notReleasedText = notReleasedText;
  v.turn = TurnPace::kEveryCall;
  v.frames.zoneEnter = 0;
  v.frames.robotData = 0x01;
  v.frames.sends = false;
  v.frames.pacedReports = false;
  v.booster = BoosterRule{.needsBooster = false,
                          .fixedFactor = 0.7,
                          .drain = 10,
                          .floor = 0,
                          .rest = -10,
                          .startAbove = 0,
                          .factorOnEquip = false,
                          .capacityOnEquip = true,
                          .empty = EmptyBooster::kFilledThenCut,
                          .refillAfterRobotData = false};
  v.combat.projectileFlash = 10;
  v.combat.projectileDivisor = 4;
  v.combat.swordDivisor = 4;
  v.combat.beginnerShield = false;
  v.combat.levels = false;
  v.weapons.bursts = false;
  v.weapons.localShots = true;
  v.data.partPictures = true;
  v.data.subId8 = SubId8::kBooster;
  v.data.recordValues = RecordValues::kValuesOnly;
  v.data.bag = BagArrival::kAppendToChain;
  v.data.bodyPictureAfter = false;
  v.data.keepsItemBox = true;
  v.preset = &preset;
  v.ownIdFromContext = true;
  v.cellEvents = true;
  return v;
}

// The free match's robot: match frames, damage cells, no beginner shield.
constexpr RobotVariant FreeMatchRobot() {
  RobotVariant v{};
  v.turn = TurnPace::kEveryCall;
  v.frames.zoneEnter = 0x30;
  v.frames.zoneMove = 0;
  v.frames.userActionCode = 0x35, v.frames.userAction = 0x35;
  v.frames.dropAckCode = 0x3D, v.frames.dropAck = 0x3D;
  v.frames.defeatCode = 0x3A, v.frames.defeat = 0x3A;
  v.defeat = DefeatPoints::kMinusHalf;
  v.booster.empty = EmptyBooster::kCutThenFilled;
  v.booster.refillAfterRobotData = false;
  v.combat.projectileFlash = 10;
  v.combat.beginnerShield = false;
  v.combat.damageCellAttack = 80;
  v.data.partPictures = true;
  v.data.subId8 = SubId8::kIgnored;
  v.data.recordValues = RecordValues::kNoShield;
  v.data.bagWeightAfterCopy = false;
  return v;
}

// The standard match's robot: the free match's, with special weapons, a
// harder shake, no shot while destroyed and its own preset equipment.
constexpr RobotVariant StandardMatchRobot() {
  RobotVariant v = FreeMatchRobot();
  v.data.subId8 = SubId8::kSpecialWeapon;
  v.data.bodyPictureAfter = false;
  v.combat.damageCellShakeShift = 4;
  v.combat.damageCellShakeCapped = false;
  v.weapons.fireNeedsLife = true;
  v.preset = &kPresetStandardMatch;
  return v;
}

// The beginner's robot: the normal one that other robots' swords and blasts
// cannot hurt, turning at the matches' pace.
constexpr RobotVariant BeginnerRobot() {
  RobotVariant v{};
  v.turn = TurnPace::kEveryCall;
  v.combat.swordHits = false;
  v.combat.blastHits = false;
  return v;
}

// The private-combat event's robot: it waits for the server's admission,
// fires without bursts, loses empty weapons and half its score at a defeat,
// and fights with the event's preset equipment.
constexpr RobotVariant PrivateCombatRobot() {
  RobotVariant v{};
  v.turn = TurnPace::kEveryCall;
  v.frames.zoneEnter = 0;
  v.frames.waitsForAdmission = true;
  v.defeat = DefeatPoints::kHalfAndHalveScore;
  v.weapons.bursts = false;
  v.weapons.emptyLeavesSlot = true;
  v.data.form = RobotDataForm::kPrivateCombat;
  v.data.bodyPictureAfter = false;
  v.data.keepsItemBox = true;
  v.data.bag = BagArrival::kNone;
  v.preset = &kPresetPrivateCombat;
  v.enteredAtStart = 0;
  return v;
}

// The August-15 event's robot: private combat's, in two teams and with no
// admission; it turns only while it moves and keeps empty weapons.
constexpr RobotVariant August15Robot() {
  RobotVariant v = PrivateCombatRobot();
  v.turn = TurnPace::kWhileMoving;
  v.frames.teamPoints = 0x29;
  v.frames.waitsForAdmission = false;
  v.weapons.emptyLeavesSlot = false;
  v.data.form = RobotDataForm::kAugust15;
  v.preset = &kPresetAugust15;
  v.enteredAtStart = 1;
  return v;
}

// The Velka event's robot: the normal robot's bursts and turning, its own
// robot-data frame, a fixed defeat report and the event's preset equipment.
constexpr RobotVariant VelkaRobot() {
  RobotVariant v{};
  v.frames.zoneEnter = 0x01;
  v.defeat = DefeatPoints::kFixedFifty;
  v.data.form = RobotDataForm::kVelka;
  v.data.bodyPictureAfter = false;
  v.preset = &kPresetVelka;
  v.enteredAtStart = 1;
  return v;
}

// What each build supplies: its variant.
const RobotVariant& BuildVariant();

}  // namespace robot

// What a build of the other players changes of the normal build: data where
// the difference is data, a rule named by an enum where it is behaviour. The
// normal build uses the defaults; each mode build's source fills in its
// differences, and its CMakeLists names its export list (CombatBuilds.cmake).
#pragma once

#include <cstdint>

#include "RivalsDll/RivalsEntries.h"
#include "platform/types.h"

namespace rivals {

// Where the entry message keeps its fields: offsets from the byte after the
// name's NUL (the id is always at 0); -1 where the build's message has no
// such field.
struct EntryLayout {
  std::int8_t headId = 4, bodyId = 6, rightWeaponId = 8, leftWeaponId = 10;
  std::int8_t statS = 12, statS1 = 16, statS2 = 20, points = 24, attack = 28, defence = 32;
  std::int8_t beginner = 37;
  std::int8_t teamFlag = -1;  // the team events: 1 = team 2, else team 3
};

// The August-15 event's entry: after the name, id, team flag, points,
// attack and defence.
constexpr EntryLayout kTeamEntryLayout{.headId = -1,
                                       .bodyId = -1,
                                       .rightWeaponId = -1,
                                       .leftWeaponId = -1,
                                       .statS = -1,
                                       .statS1 = -1,
                                       .statS2 = -1,
                                       .points = 5,
                                       .attack = 9,
                                       .defence = 13,
                                       .beginner = -1,
                                       .teamFlag = 4};

// The message ids a build answers.
struct MessageIds {
  BYTE enter = kMsgUserEnter;
  BYTE action = kMsgUserAction;
  BYTE leave = kMsgUserLeave;
  BYTE defeat = kMsgUserDefeat;
  BYTE partChange = kMsgPartChange;
  BYTE teamPoints = 0;  // 0: none (the team events: 41)
};

// What a defeat does.
enum class DefeatRule : BYTE {
  kRetire,      // the victim leaves; the killer and the own robot gain the points
  kVictimOnly,  // solo missions: the victim leaves; nobody gains anything
  // Velka event: the victim stays listed, with its id, and comes back at
  // (50, 50); the killer and the own robot gain as in kRetire.
  kRespawnAtCorner,
  // August-15 event: as kRespawnAtCorner, and the victim's points are
  // halved; team 3 (body picture 3) counts its gains down.
  kTeamRespawn,
  // Matches: the victim leaves and the killer gains as in kRetire; the own
  // robot gains nothing, nothing is sent, and whoever fell, the component
  // asks the game host to leave the field (GamesDllZoneMove(0, 0, 0, 0)).
  kLeaveFieldAlways,
  // Private combat: as kTeamRespawn, but every gain counts up, and the own
  // kill is reported before the own points grow.
  kFreeRespawn,
};

// Where an entering player's body part and body picture come from.
enum class EntryBody : BYTE {
  kParts,      // the message's body part and that part's picture
  kIdModulo5,  // Velka event, private combat: body part 2, picture id % 5
  // August-15 event: team flag 1 gives body part and picture 2, any other
  // flag 3, and team 3 carries its points negated.
  kTeamFlag,
};

// Where an entering player's weapons come from.
enum class EntryWeapons : BYTE {
  kMessage,   // the message's right and left weapon parts
  kFixedGun,  // August-15 event: right weapon part 5, no left weapon
};

// What RivalDllSetBodyPicID_Mytype and RivalsDllSetBodyPicID_Otheruser set.
enum class BodyPictureRule : BYTE {
  kPartTable,  // the picture of the body part
  // The team events: a team number from the head, right weapon, body,
  // shoulder weapon and legs (the last test that holds wins).
  kTeamFromParts,
};

// Who is an ally and whom a bomb spares.
enum class AllyRule : BYTE {
  kLists,  // the alliance lists
  // Beginner zone: every player is an ally, every id below the first
  // monster id counts as one, and no player's bomb hits a robot.
  kEveryone,
  // August-15 event: the ally check asks for the same body picture (the
  // team), a bomb spares its own team; the own ally checks use the lists.
  kTeams,
  kNobody,  // private combat: nobody is an ally, no bomb spares anyone
};

// What the hovered robot gets besides its outline.
enum class HoverInfo : BYTE {
  kScreenView,  // ScrDllDrawOtherUserInfo
  kOwnLines,    // "A:", "D:" and "S:" lines written here
  kNothing,
};

// What a name tag shows.
enum class TagStyle : BYTE {
  kPoints,     // background and colour by the points' sign; the hovered tag adds the points
  kPlainName,  // solo missions: background 0, the name in green
  // Velka event: every tag "%s(%d)" with the signed statS, drawn as for
  // negative points; the own tag with its size.
  kEventScore,
  kEnemy,  // private combat: every tag drawn as for negative points
};

// How the own robot's sword reports a hit on a monster.
enum class MonsterSwordHit : BYTE {
  kDefeatReport,    // MSoloMobDllMakeProtocol_MobDefeat with the own attack
  kProjectileTest,  // MSoloMobDllCheckBombCrash with a stroke record
};

struct RivalsVariant {
  // The box shown when the manager is created twice.
  const char* reinitializeError = " RivalsDll의 클래스가 제거되지 않았습니다.";

  MessageIds ids{};
  EntryLayout entry{};
  EntryBody entryBody = EntryBody::kParts;
  EntryWeapons entryWeapons = EntryWeapons::kMessage;
  // The ally mark set at entry: the own body picture equals the entering
  // player's team (the team events).
  bool allyMarkAtEntry = false;
  BodyPictureRule bodyPictureRule = BodyPictureRule::kPartTable;
  // A body part id above 5 at entry becomes this one; -1 keeps it.
  std::int32_t bodyIdAbove5 = 2;
  // The body picture is taken before the record is listed, and one of 5 or
  // more becomes 0 (solo missions); otherwise it is looked up after listing.
  bool bodyPictureBeforeListing = false;
  // Levels are computed from the points and drawn; some builds compute
  // them without drawing the digits, and after the screen view has the
  // entering record.
  bool levels = true;
  bool levelDigits = true;
  bool levelAfterScreenView = false;
  // Ally marks drawn; the beginner shield loaded, timed and drawn.
  bool allyMarks = true;
  bool beginnerShields = true;
  DefeatRule defeat = DefeatRule::kRetire;
  AllyRule allies = AllyRule::kLists;
  HoverInfo hover = HoverInfo::kScreenView;
  TagStyle tags = TagStyle::kPoints;
  MonsterSwordHit monsterSwordHit = MonsterSwordHit::kDefeatReport;
  // The own sword hurts other players (not in the beginner zone; monsters
  // are hit either way).
  bool swordHitsPlayers = true;
  // Entries of the siblings bound besides the common ones.
  bool bindsLevelEntries = true;  // RobotDllCalcul_Level_Value, RobotDllSet_Attack_DefenseAblity
  bool bindsUserInfo = true;      // ScrDllDrawOtherUserInfo
  bool bindsZoneMove = false;     // GamesDllZoneMove of the game host (matches)

  // The own robot's booster flame: the gun flame is drawn behind the robot
  // for directions in [gunFlameBehindFrom, gunFlameBehindTo]; a flame only
  // while the booster is used (frame 0 then); the flame of a robot without a
  // right weapon on the other side; one row of gun flame offsets for every
  // body type (the team events).
  BYTE gunFlameBehindFrom = 5, gunFlameBehindTo = 31;
  bool flameOnlyWhileBoosting = false;
  bool bareFlameSwapped = false;
  bool sharedGunFlameRow = false;
};

// The normal build's record.
inline const RivalsVariant& NormalVariant() {
  static const RivalsVariant variant{};
  return variant;
}

// The August-15 team event's record, which the private-combat build's is
// told against. The team is the body picture (2 or 3, from the entry's
// flag); team 3 carries its points negated, so the two teams' tags differ in
// colour. Everyone enters with the event's gun; the team decides the ally
// mark and whom a bomb spares; the team points message moves a whole team's
// points; a defeated player stays listed at the corner with half its points.
inline RivalsVariant TeamEventVariant() {
  RivalsVariant v;
  v.ids.teamPoints = 41;
  v.entry = kTeamEntryLayout;
  v.entryBody = EntryBody::kTeamFlag;
  v.entryWeapons = EntryWeapons::kFixedGun;
  v.allyMarkAtEntry = true;
  v.bodyPictureRule = BodyPictureRule::kTeamFromParts;
  v.levelAfterScreenView = true;
  v.defeat = DefeatRule::kTeamRespawn;
  v.allies = AllyRule::kTeams;
  v.hover = HoverInfo::kOwnLines;
  v.bindsUserInfo = false;
  v.gunFlameBehindFrom = 9;
  v.gunFlameBehindTo = 29;
  v.flameOnlyWhileBoosting = true;
  v.sharedGunFlameRow = true;
  return v;
}

}  // namespace rivals

// The other players' plug-in in the game rig: frames from the server build
// the list, the cell registrations, the draw calls and the frames sent.
#include <algorithm>
#include <cstring>

#include "ExportList.h"
#include "GameRig.h"
#include "MunitionsDll/ProjectileRecord.h"
#include "RivalsDll/RivalsEntries.h"
#include "RobotDll/RobotEntries.h"
#include "CreepHostDll/CreepHostEntries.h"
#include "SoloCreep_CoyoteFamilyDll/MonsterFamilyEntries.h"
#include "common/PartRecords.h"
#include "gamehost/SpriteRecord.h"
#include "LootDll/ItemRecord.h"

namespace game_rig {
namespace {

using testing::ElementsAre;
using Lines = std::vector<std::string>;

constexpr std::uint32_t kOwnId = 77;

void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<BYTE>(v >> (8 * i)));
}
void Put16(Bytes& b, std::uint16_t v) {
  b.insert(b.end(), {static_cast<BYTE>(v), static_cast<BYTE>(v >> 8)});
}

Bytes Enter(const std::string& name, std::uint32_t id, std::int32_t points = 0, BYTE beginner = 0,
            std::uint16_t body = 0) {
  Bytes p(name.begin(), name.end());
  p.push_back(0);
  Put32(p, id);
  for (std::uint16_t part : {std::uint16_t{0}, body, std::uint16_t{0xFFFF}, std::uint16_t{0xFFFF}})
    Put16(p, part);
  for (std::int32_t v : {0, 0, 0, points, 10, 20}) Put32(p, static_cast<std::uint32_t>(v));
  p.push_back(0);
  p.push_back(beginner);
  return Frame(kMsgUserEnter, p);
}
Bytes Move(std::uint32_t id, int x, int y, BYTE direction = 0) {
  Bytes p;
  Put32(p, id);
  Put16(p, static_cast<std::uint16_t>(x));
  Put16(p, static_cast<std::uint16_t>(y));
  p.push_back(direction);
  p.push_back(kActionMove);
  return Frame(kMsgUserAction, p);
}
Bytes PartChange(std::uint32_t id, BYTE kind, std::uint16_t part) {
  Bytes p;
  Put32(p, id);
  p.push_back(kind);
  Put16(p, part);
  Put32(p, 70);
  Put32(p, 80);
  return Frame(kMsgPartChange, p);
}
ProjectileRecord* Stroke(std::uint32_t owner) {
  auto* stroke = new ProjectileRecord{};
  stroke->ownerId = owner;
  return stroke;
}
Bytes Leave(std::uint32_t id) {
  Bytes p;
  Put32(p, id);
  return Frame(kMsgUserLeave, p);
}
Bytes Defeat(std::uint32_t victim, std::uint32_t killer, std::int32_t score, std::int32_t points) {
  Bytes p;
  for (std::uint32_t v :
       {victim, killer, static_cast<std::uint32_t>(score), static_cast<std::uint32_t>(points)})
    Put32(p, v);
  return Frame(kMsgUserDefeat, p);
}

class RivalsRigTest : public GameRigTest {
 protected:
  static constexpr int kMapCells = 64;

  // `build`: a mode build of the built game folder in the normal one's place.
  // `monsters`: another monster component of the built game folder.
  void StartPlaying(const char* build = nullptr, const char* monsters = nullptr) {
    Options options;
    options.built = {"rivals"};
    if (build) options.builds = {{"rivals", build}};
    if (monsters) options.builds["monsters"] = monsters;
    Start(options);
    if (HasFatalFailure()) return;
    context_.characterData.Init(1);
    context_.characterData.LoadDefault();
    AnswerZoneEnter();
    Play();
    rivals_ = ComponentModule("GamesDllGetOtherUsersHandle");
    ASSERT_NE(rivals_, nullptr);
    Own()->id = kOwnId;
    std::strcpy(Own()->name, "me");
    context_.ownUserId = kOwnId;
    // A map large enough for the entry place (cell 28, 28).
    Export<RivalsDllSetMapInfoFn>(rivals_, "RivalsDllSetMapInfo")(&header_, cells_, states_);
    Export<RobotDllSetLocationFn>(ComponentModule("GamesDllGetMyTypeHandle"),
                                  "RobotDllSetLocation")(POINT{1000, 1000});
    ClearRecords();
  }
  // Ends this game and starts another with `build`.
  void Restart(const char* build = nullptr) {
    EndGame();
    for (MapCellState& state : states_) state.first = nullptr;
    StartPlaying(build);
  }
  // A frame handed to the component itself, as a host that routes its id does.
  void Protocol(const Bytes& frame) {
    Export<RivalsDllSCProtocolFn>(rivals_, "RivalsDllSCProtocol")(frame.data());
  }
  // The own robot with a sword at map (1000, 1000), attack 55, and the one
  // monster the monster manager stand-in finds (its id) at (1100, 990).
  std::uint32_t ArmOwnSwordNearAMonster() {
    ArmOwnSword();
    const std::uint32_t mob = kMonsterIdBase + 0x2001;
    Export<void (*)(std::uint32_t, std::int32_t, std::int32_t)>(ComponentModule("GamesDllGetMobMHandle"),
                                                                "RigPlaceMonster")(mob, 1100, 990);
    return mob;
  }
  // Whom the sword tests report from now on: the own robot hit by others, and
  // the player or monster the own stroke hits.
  void SetSwordHits(BYTE hitsOwn, std::uint32_t ownStrokeHits) {
    Export<void (*)(BYTE, std::uint32_t)>(ComponentModule("GamesDllGetMyTypeHandle"), "RigSetSwordHits")(
        hitsOwn, ownStrokeHits);
  }
  // One own stroke whose hit test reports `hits`, drawn to its end.
  void SwingOwnSword(std::uint32_t hits) {
    SetSwordHits(0, hits);
    Export<RivalsDllProcessSwordAttackFn>(rivals_, "RivalsDllProcessSwordAttack")(Stroke(kOwnId));
    ClearRecords();
    while (Own()->swordFrame != -1) {
      plat::test::AdvanceClock(51);
      Export<RivalsDllDrawMytypeFn>(rivals_, "RivalsDllDrawMytype")();
    }
  }
  // The cursor on the robot that moves to screen (100, 100), and the frame
  // drawn with it hovered; the records hold that frame's calls.
  void HoverOverScreenPlace100() {
    for (int i = 0; i < 20; ++i) Play();
    plat::test::InjectMouseMove(120, 120);
    plat::PumpMessages();
    Play();
    ClearRecords();
    Play();
  }
  UserRecord* Own() {
    return Export<RobotDllGetMytypeDataFn>(ComponentModule("GamesDllGetMyTypeHandle"),
                                           "RobotDllGetMytypeData")();
  }
  // The own robot's flame among the pictures drawn since the last
  // ClearRecords (the robot's layers lie at (352, 252), its tag's background
  // at (412, 332)): the place ending its print call, ",x,y)", empty when none
  // was drawn, and whether it was drawn before the robot, behind it.
  struct Flame {
    std::string place;
    bool behind = false;
  };
  Flame OwnFlame() {
    const std::vector<std::string> prints = BlitCallsOf("BlitDllPreviousPrintSprite(");
    auto place = [](const std::string& line) { return line.substr(line.rfind(',', line.rfind(',') - 1)); };
    const auto robot = std::find_if(prints.begin(), prints.end(),
                                    [&](const std::string& l) { return place(l) == ",352,252)"; });
    const auto flame = std::find_if(prints.begin(), prints.end(), [&](const std::string& l) {
      return place(l) != ",352,252)" && place(l) != ",412,332)";
    });
    if (flame == prints.end()) return {};
    return {place(*flame), flame < robot};
  }
  // The own robot at (1000, 1000) with a sword and an attack of 55.
  UserRecord* ArmOwnSword() {
    UserRecord* own = Own();
    own->x = own->y = 1000;
    own->rightWeaponPicture = 0;
    own->leftWeaponPicture = -1;
    own->weaponKind = 1;
    context_.attackAbility = 55;
    return own;
  }
  Lines Names() {
    Lines names;
    for (UserRecord* r = Export<RivalsDllGetOtheruserinfoFn>(rivals_, "RivalsDllGetOtheruserinfo")()->next; r;
         r = r->next)
      names.push_back(r->name);
    return names;
  }
  UserRecord* Find(std::uint32_t id) {
    return Export<RivalsDllSearchOtherUserInfoFn>(rivals_, "RivalsDllSearchOtherUserInfo")(id);
  }
  // Ids registered in cell (x, y).
  std::vector<std::uint32_t> Cell(int x, int y) const {
    std::vector<std::uint32_t> ids;
    for (const MapCellNode* n = states_[y * kMapCells + x].first; n; n = n->next) ids.push_back(n->objectId);
    return ids;
  }
  int Registered() const {
    int n = 0;
    for (const MapCellState& s : states_)
      for (const MapCellNode* node = s.first; node; node = node->next) ++n;
    return n;
  }

  HMODULE rivals_ = nullptr;
  MapLayerSize size_{kMapCells, kMapCells};
  MapHeader header_{"NuroMap", 0, 1, &size_, 0};
  MapCell cells_[kMapCells * kMapCells]{};
  MapCellState states_[kMapCells * kMapCells]{};
};

TEST_F(RivalsRigTest, PlayersEnterMoveAndLeave) {
  StartPlaying();
  Deliver(Enter("alpha", 1));
  Deliver(Enter("bravo", 2, -300));
  Deliver(Enter("me", kOwnId));  // the own entry: the screen view only
  EXPECT_THAT(Names(), ElementsAre("alpha", "bravo"));
  EXPECT_THAT(RigCallsOf({"ScrDllSetNewUser", "ScrDllSCProtocol"}),
              ElementsAre("ScrDllSetNewUser alpha", "ScrDllSCProtocol 03", "ScrDllSetNewUser bravo",
                          "ScrDllSCProtocol 03", "ScrDllSCProtocol 03"));
  EXPECT_EQ(Find(2)->level, -3);
  // Both wait at the entry place, registered under it.
  EXPECT_THAT(Cell(28, 29), ElementsAre(1u, 2u));
  EXPECT_EQ(Registered(), 12);

  Deliver(Move(1, 320, 320, 18));
  Play();
  EXPECT_EQ(Find(1)->x, 320);
  EXPECT_EQ(Find(1)->direction, 18);
  EXPECT_THAT(Cell(10, 11), ElementsAre(1u));
  EXPECT_THAT(Cell(28, 29), ElementsAre(2u));
  EXPECT_EQ(Find(2)->x, 900);  // not moved: still at the entry place, not (0, 0)

  ClearRecords();
  Deliver(Leave(1));
  EXPECT_THAT(Names(), ElementsAre("bravo"));
  EXPECT_THAT(RigCallsOf({"ScrDllReleaseUser", "ScrDllSCProtocol"}),
              ElementsAre("ScrDllSCProtocol 0A", "ScrDllReleaseUser alpha"));
  EXPECT_EQ(Registered(), 6);
}

TEST_F(RivalsRigTest, ASecondEnterOfAnIdLeavesNoPhantom) {
  StartPlaying();
  Deliver(Enter("alpha", 1));
  Deliver(Enter("alpha2", 1, 500));
  EXPECT_THAT(Names(), ElementsAre("alpha2"));
  EXPECT_EQ(Registered(), 6);
  Deliver(Leave(1));
  EXPECT_EQ(Registered(), 0);
  EXPECT_TRUE(Names().empty());
}

TEST_F(RivalsRigTest, BrokenFramesChangeNothing) {
  StartPlaying();
  Deliver(Enter("alpha", 1));
  Bytes cut = Enter("bravo", 2);
  cut.resize(20);
  cut[1] = 20;
  cut.back() = 0xF2;
  Deliver(cut);
  Bytes shortMove = Move(1, 320, 320);
  shortMove.erase(shortMove.end() - 3, shortMove.end() - 1);
  shortMove[1] = static_cast<BYTE>(shortMove.size());
  Deliver(shortMove);
  Play();
  EXPECT_THAT(Names(), ElementsAre("alpha"));
  EXPECT_EQ(Find(1)->x, 900);
}

// A move whose direction is outside 0..35 still moves the robot; only its
// direction is refused.
TEST_F(RivalsRigTest, AMoveWithABadDirectionKeepsItsPlace) {
  StartPlaying();
  Deliver(Enter("alpha", 1));
  Deliver(Move(1, 320, 320, 7));
  for (BYTE direction : {BYTE{36}, BYTE{255}}) Deliver(Move(1, 400 + direction, 500, direction));
  Play();
  EXPECT_EQ(Find(1)->targetX, 400 + 255);
  EXPECT_EQ(Find(1)->targetY, 500);
  EXPECT_EQ(Find(1)->direction, 7);
}

TEST_F(RivalsRigTest, PartChangesSetTheirPictures) {
  StartPlaying();
  Deliver(Enter("alpha", 1));
  UserRecord* alpha = Find(1);
  alpha->weaponKind = 1;
  Deliver(PartChange(1, 2, 0xFFFF));
  EXPECT_EQ(alpha->bodyPicture, 0xFFFF);
  EXPECT_EQ(alpha->attack, 70);
  EXPECT_EQ(alpha->defence, 80);
  Deliver(PartChange(1, 5, 0xFFFF));
  EXPECT_EQ(alpha->rightWeaponPicture, -1);
  EXPECT_EQ(alpha->weaponKind, 1);  // kept when the weapon is taken off
  Deliver(PartChange(1, 6, 2));
  EXPECT_EQ(alpha->leftWeaponId, 2);
  EXPECT_NE(alpha->leftWeaponPicture, -1);
  Deliver(PartChange(1, 9, 4));  // another kind: only the values
  EXPECT_EQ(alpha->leftWeaponId, 2);
  Own()->attack = 5;
  Deliver(PartChange(kOwnId, 2, 1));
  EXPECT_EQ(Own()->attack, 5);
  // A robot drawn with an unknown body type still shows, as body type 0.
  ClearRecords();
  Play();
  EXPECT_FALSE(BlitCallsOf("BlitDllPreviousPrintSprite").empty());
}

TEST_F(RivalsRigTest, ABeginnerHitShowsItsShieldFramesAtTheHitPace) {
  StartPlaying();
  Deliver(Enter("alpha", 1, 0, 1));
  Deliver(Move(1, 1000, 1000));
  UserRecord* alpha = Find(1);
  EXPECT_EQ(alpha->beginner, 1);
  alpha->shieldHits = 3;
  std::vector<int> hits;
  for (int i = 0; i < 3; ++i) {
    Play(100);
    hits.push_back(alpha->shieldHits);
  }
  EXPECT_THAT(hits, ElementsAre(2, 1, 0));
  EXPECT_EQ(alpha->shieldFrame, 3);  // one frame per hit
  // At rest one frame each time more than 150 ms have passed: every second 100 ms frame.
  for (int i = 0; i < 10; ++i) Play(100);
  EXPECT_NEAR(alpha->shieldFrame, 3 + 5, 1);
}

TEST_F(RivalsRigTest, TheOwnKillIsReportedToTheServer) {
  StartPlaying();
  Own()->points = 100;
  Deliver(Enter("alpha", 1, 50));
  Deliver(Enter("bravo", 2, 0));
  ClearRecords();
  Deliver(Defeat(1, kOwnId, 7, 250));
  EXPECT_THAT(Names(), ElementsAre("bravo"));
  EXPECT_EQ(Own()->points, 350);
  EXPECT_THAT(sent_, ElementsAre(Bytes{0xF1, 13, 0x20, 0, 7, 0, 0, 0, 250, 0, 0, 0, 0xF2}));
  EXPECT_THAT(
      RigCallsOf({"ScrDllSCProtocol", "ScrDllReleaseUser", "RobotDllSet_Attack_DefenseAblity"}),
      ElementsAre("ScrDllSCProtocol 0B", "ScrDllReleaseUser alpha", "RobotDllSet_Attack_DefenseAblity"));
  EXPECT_EQ(Registered(), 6);

  // A player's kill raises its points and level; the own defeat by itself sends nothing.
  ClearRecords();
  Deliver(Defeat(99, 2, 1, 420));
  EXPECT_EQ(Find(2)->points, 420);
  EXPECT_EQ(Find(2)->level, 4);
  Deliver(Defeat(kOwnId, kOwnId, 1, 1));
  EXPECT_TRUE(sent_.empty());
}

// A hostile server's points stop at the limits of the points instead of
// wrapping round to the other sign, and the tags show their size.
TEST_F(RivalsRigTest, PointsStopAtTheirLimits) {
  StartPlaying();
  Deliver(Enter("alpha", 1, INT32_MAX - 5));
  Deliver(Enter("bravo", 2, INT32_MIN + 5));
  for (int i = 0; i < 2; ++i) {
    Deliver(Defeat(99, 1, 0, INT32_MAX));
    Deliver(Defeat(99, 2, 0, INT32_MIN));
  }
  EXPECT_EQ(Find(1)->points, INT32_MAX);
  EXPECT_EQ(Find(1)->level, 10);
  EXPECT_EQ(Find(2)->points, INT32_MIN);
  EXPECT_EQ(Find(2)->level, -10);
  Own()->points = INT32_MIN + 1;
  Deliver(Defeat(1, kOwnId, 0, INT32_MIN));
  EXPECT_EQ(Own()->points, INT32_MIN);
  ClearRecords();
  Export<RivalsDllDrawMytypeFn>(rivals_, "RivalsDllDrawMytype")();
  EXPECT_THAT(BlitCallsOf("BlitDllDrawText(426,332,me(2147483648),"), testing::SizeIs(1)) << BlitLog();
}

TEST_F(RivalsRigTest, TagsShowTheNameInThePointsColour) {
  StartPlaying();
  // The view origin: own map place (1000, 1000) minus its screen place (352, 252).
  struct Case {
    const char* name;
    std::int32_t points;
    const char* colour;
    int frame;  // of the tag background
  } cases[] = {{"zero", 0, "0x00FF00", 0}, {"minus", -1, "0x0000FF", 1}, {"plus", 1, "0xFFEA96", 2}};
  std::uint32_t id = 1;
  for (const Case& c : cases) {
    Deliver(Enter(c.name, id, c.points));
    Deliver(Move(id, 400, 300));  // far: placed at once
    ++id;
  }
  ClearRecords();
  Play();
  // Robots at map (400, 300): screen (-248, -448), outside the view, but the tags show.
  const std::string at =
      "BlitDllDrawText(" + std::to_string(400 - 648 + 74) + "," + std::to_string(300 - 748 + 80) + ",";
  for (const Case& c : cases)
    EXPECT_THAT(BlitCallsOf(at + c.name + "," + c.colour + ",7"), testing::SizeIs(1)) << c.name << "\n"
                                                                                      << BlitLog();
}

TEST_F(RivalsRigTest, SwordStrokesRunFifteenFramesAndHitAtFrameSeven) {
  StartPlaying();
  Deliver(Enter("alpha", 1));
  Deliver(Move(1, 1000, 1000, 18));
  Play();
  UserRecord* alpha = Find(1);
  alpha->rightWeaponPicture = 0;
  alpha->weaponKind = 1;
  alpha->bodyPicture = 1;
  auto setHits =
      Export<void (*)(BYTE, std::uint32_t)>(ComponentModule("GamesDllGetMyTypeHandle"), "RigSetSwordHits");
  ASSERT_NE(setHits, nullptr);
  setHits(1, 0);
  auto attach = Export<RivalsDllProcessSwordAttackFn>(rivals_, "RivalsDllProcessSwordAttack");
  attach(Stroke(1));
  attach(Stroke(1));    // a newer stroke replaces the first, which is freed
  attach(Stroke(555));  // no such attacker: freed at once
  ClearRecords();
  std::vector<int> frames{alpha->swordFrame};
  for (int i = 0; i < 40 && alpha->swordFrame != -1; ++i) {
    Play(34);
    frames.push_back(alpha->swordFrame);
  }
  // At 34 ms a frame the swing holds on some frames and never skips one:
  // 0 to 14 at 50 ms each, then over.
  ASSERT_EQ(frames.back(), -1);
  for (std::size_t i = 1; i + 1 < frames.size(); ++i)
    EXPECT_TRUE(frames[i] == frames[i - 1] || frames[i] == frames[i - 1] + 1) << i;
  EXPECT_EQ(frames[frames.size() - 2], 14);
  EXPECT_GE(frames.size(), 750u / 34u);
  EXPECT_EQ(alpha->swordAttack, nullptr);
  // The hit test runs on every draw of frame 7; each hit reaches the special weapons.
  const auto sevens = static_cast<std::size_t>(std::count(frames.begin(), frames.end(), 7));
  EXPECT_EQ(RigCallsOf({"RobotDllCheckSwordCrash"}).size(), sevens);
  EXPECT_EQ(RigCallsOf({"GadgetsDllGetDefeatUser"}).size(), sevens);
  EXPECT_THAT(RigCallsOf({"GadgetsDllGetDefeatUser"}),
              testing::Each(std::string("GadgetsDllGetDefeatUser 77")));
  EXPECT_THAT(BlitCallsOf("BlitDllPreviousPrintPalettEffect"), testing::SizeIs(testing::Ge(4u)));
}

TEST_F(RivalsRigTest, TheOwnStrokeTestsTheCellAheadAndHitsAPlayer) {
  StartPlaying();
  Deliver(Enter("alpha", 1));
  UserRecord* own = Own();
  own->x = own->y = 1000;
  own->rightWeaponPicture = 0;
  own->leftWeaponPicture = -1;
  own->weaponKind = 1;
  own->bodyPicture = 0;
  own->direction = 0;  // facing right: the column beyond the box
  auto setHits =
      Export<void (*)(BYTE, std::uint32_t)>(ComponentModule("GamesDllGetMyTypeHandle"), "RigSetSwordHits");
  setHits(0, 1);
  Export<RivalsDllProcessSwordAttackFn>(rivals_, "RivalsDllProcessSwordAttack")(Stroke(kOwnId));
  auto drawOwn = Export<RivalsDllDrawMytypeFn>(rivals_, "RivalsDllDrawMytype");
  ClearRecords();
  while (own->swordFrame != -1) {
    plat::test::AdvanceClock(51);
    drawOwn();
  }
  EXPECT_THAT(RigCallsOf({"MunitionsDllCrashCheckBombToMap"}),
              ElementsAre("MunitionsDllCrashCheckBombToMap 34,32"));
  EXPECT_THAT(RigCallsOf({"GadgetsDllGetDefeatUser"}), ElementsAre("GadgetsDllGetDefeatUser 1"));
  // Facing left: the robot's own column.
  own->direction = 18;
  own->facing = 18;
  Export<RivalsDllProcessSwordAttackFn>(rivals_, "RivalsDllProcessSwordAttack")(Stroke(kOwnId));
  ClearRecords();
  while (own->swordFrame != -1) {
    plat::test::AdvanceClock(51);
    drawOwn();
  }
  EXPECT_THAT(RigCallsOf({"MunitionsDllCrashCheckBombToMap"}),
              ElementsAre("MunitionsDllCrashCheckBombToMap 31,32"));
}

TEST_F(RivalsRigTest, ASecondManagerReplacesTheFirstAndDestroyTwiceIsHarmless) {
  StartPlaying();
  Deliver(Enter("alpha", 1));
  Export<RivalsDllInitializeFn>(rivals_, "RivalsDllInitialize")(&context_, main_, host_);
  EXPECT_EQ(boxes_.size(), 1u);
  Export<RivalsDllInitializeAfterFn>(rivals_, "RivalsDllInitializeAfter")();
  Export<RivalsDllSetMapInfoFn>(rivals_, "RivalsDllSetMapInfo")(&header_, cells_, states_);
  EXPECT_TRUE(Names().empty());
  Deliver(Enter("bravo", 2));
  EXPECT_THAT(Names(), ElementsAre("bravo"));
  Export<RivalsDllDestroyFn>(rivals_, "RivalsDllDestroy")();
  Export<RivalsDllDestroyFn>(rivals_, "RivalsDllDestroy")();
  EXPECT_EQ(Export<RivalsDllGetOtheruserinfoFn>(rivals_, "RivalsDllGetOtheruserinfo")(), nullptr);
}

TEST_F(RivalsRigTest, AMapHandOverLeavesNoDanglingHover) {
  StartPlaying();
  Deliver(Enter("alpha", 1));
  Deliver(Move(1, 1000 - 352 + 100, 1000 - 252 + 100));
  HoverOverScreenPlace100();
  auto selected = Export<RivalsDllGetSelectedOtherUserInfoFn>(rivals_, "RivalsDllGetSelectedOtherUserInfo");
  UserRecord* alpha = Find(1);
  ASSERT_EQ(selected(), alpha) << BlitLog();
  // The robot under the cursor is outlined, its panel shown and its tag gives its points.
  ClearRecords();
  Play();
  EXPECT_THAT(BlitCallsOf("BlitDllInitOutLine(96,96)"), testing::SizeIs(1));
  EXPECT_THAT(BlitCallsOf("BlitDllDrawOutLineObjects(100,100,40)"), testing::SizeIs(1));
  EXPECT_THAT(RigCallsOf({"ScrDllDrawOtherUserInfo"}), ElementsAre("ScrDllDrawOtherUserInfo alpha"));
  EXPECT_THAT(BlitCallsOf("BlitDllDrawText(174,180,alpha(0),"), testing::SizeIs(1)) << BlitLog();
  Export<RivalsDllDeleteAllUsersFn>(rivals_, "RivalsDllDeleteAllUsers")();
  EXPECT_EQ(selected(), nullptr);
  EXPECT_TRUE(Names().empty());
  EXPECT_STREQ(alpha->name, "alpha");  // still readable by those that kept it
}

TEST_F(RivalsRigTest, BombsPassAlliesOfTheThrowerAndHitOnEdgeContact) {
  StartPlaying();
  Deliver(Enter("alpha", 1));
  Deliver(Enter("bravo", 2));
  Deliver(Enter("bravo", 3));  // a second player of the same name
  UserRecord* alpha = Find(1);
  UserRecord* bravo = Find(2);
  AllianceNode alphaLists{bravo, nullptr};
  alpha->allies.next = &alphaLists;  // alpha counts bravo as an ally; bravo does not count alpha
  auto crash = Export<RivalsDllCheckBombCrashFn>(rivals_, "RivalsDllCheckBombCrash");
  // The target's box is (900, 900) to (996, 996); the bomb's box is tested
  // first, so a small bomb inside the target's box hits it.
  struct Case {
    const char* name;
    std::uint32_t thrower, target;
    int x, y, size;
    int hit;
  } cases[] = {
      {"ally of the thrower", 1, 2, 900, 900, 0, 0},
      {"thrower is only the target's ally", 2, 1, 900, 900, 0, 1},
      {"edge contact", 2, 1, 996, 996, 0, 1},
      {"beside the box", 2, 1, 997, 900, 0, 0},
      {"thrower not listed", 9, 1, 900, 900, 0, 0},
      {"the own robot throws", kOwnId, 1, 900, 900, 0, 1},
      {"a small bomb inside the box", 2, 1, 940, 940, 10, 1},
      {"a bomb point inside the box", 2, 1, 950, 920, 0, 1},
      {"a bomb box around the whole box", 2, 1, 890, 890, 120, 0},
  };
  for (const Case& c : cases) {
    SpriteRecord sprite{};
    sprite.width = sprite.height = c.size;
    ProjectileRecord bomb{};
    bomb.ownerId = c.thrower;
    bomb.sprite = &sprite;
    bomb.x = c.x;
    bomb.y = c.y;
    ClearRecords();
    crash(&bomb, c.target);
    EXPECT_EQ(bomb.hit, c.hit) << c.name;
    EXPECT_EQ(RigCallsOf({"GadgetsDllGetDefeatUser"}).size(), static_cast<std::size_t>(c.hit)) << c.name;
  }
  // Queries answer for the own robot too, and the first of two names.
  auto byName =
      Export<RivalsDllSearchOtherUserInfo_FromNameFn>(rivals_, "RivalsDllSearchOtherUserInfo_FromName");
  EXPECT_EQ(byName("bravo"), bravo);
  EXPECT_EQ(byName("me"), Own());
  EXPECT_EQ(Find(kOwnId), Own());
  auto allyCheck = Export<RivalsDllGetAllyCheckFn>(rivals_, "RivalsDllGetAllyCheck");
  EXPECT_EQ(allyCheck(1, 2), 1);
  EXPECT_EQ(allyCheck(2, 1), 0);
  EXPECT_EQ(allyCheck(0xFF300000u, 2), 0);
  alpha->allies.next = nullptr;
}

TEST_F(RivalsRigTest, ADefeatExplodesForItsFramesAndTheOwnEndLeavesTheGameOnce) {
  StartPlaying();
  Deliver(Enter("alpha", 1));
  Deliver(Move(1, 1000, 1000));
  for (int i = 0; i < 12; ++i) Play();
  auto draw = Export<RivalsDllDrawFn>(rivals_, "RivalsDllDraw");
  auto drawOwn = Export<RivalsDllDrawMytypeFn>(rivals_, "RivalsDllDrawMytype");
  Deliver(Defeat(1, 2, 0, 0));
  EXPECT_TRUE(Names().empty());
  // The explosion shows 29 frames of 200 ms at the robot's place, (352, 252) on the screen.
  auto explosionShows = [&] {
    ClearRecords();
    draw();
    return !BlitCallsOf("BlitDllPreviousPrintSprite").empty() &&
           BlitLog().find(",352,252)") != std::string::npos;
  };
  plat::test::AdvanceClock(5799);
  EXPECT_TRUE(explosionShows());
  plat::test::AdvanceClock(1);
  EXPECT_FALSE(explosionShows());

  // The own robot's end: started once, and its explosion's end leaves the game.
  context_.bodyEnergy = -1;
  drawOwn();
  EXPECT_EQ(context_.bodyEnergy, -3);
  drawOwn();
  plat::test::AdvanceClock(5799);
  draw();
  EXPECT_EQ(context_.bodyEnergy, -3);
  plat::test::AdvanceClock(1);
  draw();
  EXPECT_EQ(context_.bodyEnergy, -2);
  context_.bodyEnergy = -3;
  plat::test::AdvanceClock(10000);
  draw();
  EXPECT_EQ(context_.bodyEnergy, -3);  // the second start was not made
  context_.bodyEnergy = 100;
}

TEST_F(RivalsRigTest, TheOwnRobotTurnsWithAFlickeringFlameAndAGreenTag) {
  StartPlaying();
  auto drawOwn = Export<RivalsDllDrawMytypeFn>(rivals_, "RivalsDllDrawMytype");
  UserRecord* own = Own();
  own->rightWeaponPicture = own->leftWeaponPicture = -1;
  own->points = -30;
  own->bodyPicture = 0;
  // Facing right: the flame on every second frame, in front of nothing.
  std::vector<std::size_t> flames;
  for (int i = 0; i < 4; ++i) {
    ClearRecords();
    drawOwn();
    flames.push_back(BlitCallsOf("BlitDllPreviousPrintPalettEffect").size());
  }
  EXPECT_THAT(flames, ElementsAre(1u, 0u, 1u, 0u));
  EXPECT_THAT(BlitCallsOf("BlitDllDrawText(426,332,me(30),0x00FF00,7)"), testing::SizeIs(1)) << BlitLog();
  // Turning to face left passes the turn frames 1 to 9 with no flame.
  own->facing = 18;
  std::vector<int> turns;
  std::size_t flamesWhileTurning = 0;
  for (int i = 0; i < 10; ++i) {
    ClearRecords();
    drawOwn();
    turns.push_back(own->turnFrame);
    if (own->turnFrame < 10) flamesWhileTurning += BlitCallsOf("BlitDllPreviousPrintPalettEffect").size();
  }
  EXPECT_THAT(turns, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
  EXPECT_EQ(flamesWhileTurning, 0u);
}

// ---- The builds -----------------------------------------------------------------

constexpr const char* kSoloBuild = "Dlls/MissionPlugins_Solo1/MissionSolo1_RivalsDll.so";
constexpr const char* kBeginnerBuild = "Dlls/GamePlugins/Beginner_RivalsDll.so";
constexpr const char* kMatchBuild =
    "Dlls/MissionPlugins_Match/MissionPlugins_Match_Standard/MissionMatch_ST_RivalsDll.so";
constexpr const char* kVelkaBuild = "Dlls/GamePlugins/Eve_Velka_RivalsDll.so";
constexpr const char* kTeamBuild = "Dlls/GamePlugins/Eve8_15RivalsDll.so";
constexpr const char* kPrivateBuild = "Dlls/GamePlugins/Eve_Priv_Combat_RivalsDll.so";

// Each build exports its list and nothing else.
TEST(RivalsBuilds, EachBuildExportsItsList) {
  const std::set<std::string> common = {"RivalsDllInitialize",
                                        "RivalsDllInitializeAfter",
                                        "RivalsDllDestroy",
                                        "RivalsDllSCProtocol",
                                        "RivalsDllSetMapInfo",
                                        "RivalsDllDraw",
                                        "RivalsDllDrawMytype",
                                        "RivalsDllCheckBombCrash",
                                        "RivalsDllGetOtheruserinfo",
                                        "RivalsDllGetAllyCheckMytype",
                                        "RivalsDllGetAllyCheckOthertype_with_Mytype",
                                        "RivalsDllSearchOtherUserInfo",
                                        "RivalsDllGetSelectedOtherUserInfo",
                                        "RivalsDllDeleteAllUsers",
                                        "RivalsDllMytypePartExpire",
                                        "RivalsDllProcessSwordAttack",
                                        "RivalsDllGetAllyCheck"};
  std::set<std::string> normal = common;
  normal.insert({"RivalsDllSearchOtherUserInfo_FromName", "RivalDllSetBodyPicID_Mytype",
                 "RivalsDllSetBodyPicID_Otheruser"});
  std::set<std::string> match = common;
  match.insert("RivalDllSetBodyPicID_Mytype");
  std::set<std::string> velka = normal;
  velka.insert("RivalsDllAllUser_ZeroScore");
  const struct {
    const char* file;
    std::set<std::string> exports;
  } builds[] = {
      {"Dlls/GamePlugins/RivalsDll.so", normal},
      {kSoloBuild, common},
      {kBeginnerBuild, normal},
      {kMatchBuild, match},
      {kVelkaBuild, velka},
      {kTeamBuild, normal},
      {kPrivateBuild, normal},
  };
  for (const auto& b : builds)
    EXPECT_EQ(test_support::ExportedFunctions((kGameDir / b.file).string()), b.exports) << b.file;
}

// The solo entry: head, body, weapons, the three S values, attack and
// defence; no points and no beginner flag.
Bytes SoloEnter(const std::string& name, std::uint32_t id, std::uint16_t body) {
  Bytes p(name.begin(), name.end());
  p.push_back(0);
  Put32(p, id);
  for (std::uint16_t part : {std::uint16_t{1}, body, std::uint16_t{0xFFFF}, std::uint16_t{0xFFFF}})
    Put16(p, part);
  for (std::int32_t v : {5, 6, 7, 30, 40}) Put32(p, static_cast<std::uint32_t>(v));
  p.push_back(0);
  return Frame(kMsgUserEnter, p);
}

TEST_F(RivalsRigTest, SoloEntriesKeepTheirBodyPartAndNeedNoPoints) {
  StartPlaying(kSoloBuild);
  Deliver(SoloEnter("alpha", 1, 7));
  Deliver(SoloEnter("bravo", 2, 0xFFFF));
  Deliver(Enter("carol", 3, 0));  // the normal layout reads as a solo entry too
  ASSERT_THAT(Names(), ElementsAre("alpha", "bravo", "carol"));
  UserRecord* alpha = Find(1);
  BodyPartRecord part;
  context_.characterData.GetBodyData(7, &part, nullptr);
  const std::uint16_t picture = part.U16(part_field::kPictureId);
  EXPECT_EQ(alpha->bodyId, 7);
  EXPECT_EQ(alpha->bodyPicture, picture < 5 ? picture : 0);
  EXPECT_EQ(alpha->headId, 1);
  EXPECT_EQ(alpha->statS2, 7);
  EXPECT_EQ(alpha->attack, 30);
  EXPECT_EQ(alpha->defence, 40);
  EXPECT_EQ(alpha->points, 0);
  EXPECT_EQ(alpha->level, 0);
  EXPECT_EQ(alpha->rightWeaponPicture, -1);
  // No body at all draws body type 0.
  EXPECT_EQ(Find(2)->bodyPicture, 0);
  EXPECT_TRUE(RigCallsOf({"RobotDllCalcul_Level_Value"}).empty());
  // A solo entry is too short for the normal build.
  Restart();
  Deliver(SoloEnter("alpha", 1, 7));
  EXPECT_TRUE(Names().empty());
}

TEST_F(RivalsRigTest, SoloDefeatRemovesTheVictimAndPaysNobody) {
  StartPlaying(kSoloBuild);
  Deliver(SoloEnter("alpha", 1, 0));
  Deliver(SoloEnter("bravo", 2, 0));
  UserRecord* alpha = Find(1);
  ClearRecords();
  Deliver(Defeat(1, 2, 7, 250));
  EXPECT_THAT(Names(), ElementsAre("bravo"));
  EXPECT_EQ(alpha->id, 1u);
  EXPECT_EQ(Find(2)->points, 0);
  EXPECT_THAT(RigCallsOf({"ScrDllSCProtocol", "ScrDllReleaseUser"}),
              ElementsAre("ScrDllSCProtocol 0B", "ScrDllReleaseUser alpha"));
  // The own kill sends nothing and changes nothing of the own robot.
  Own()->points = 100;
  Deliver(Defeat(2, kOwnId, 7, 250));
  EXPECT_TRUE(Names().empty());
  EXPECT_EQ(Own()->points, 100);
  EXPECT_TRUE(sent_.empty());
  EXPECT_TRUE(RigCallsOf({"RobotDllSet_Attack_DefenseAblity"}).empty());
}

TEST_F(RivalsRigTest, SoloOwnSwordHitsAMonsterThroughTheManagersProjectileTest) {
  StartPlaying(kSoloBuild);
  const std::uint32_t mob = ArmOwnSwordNearAMonster();
  SwingOwnSword(mob);
  EXPECT_THAT(
      RigCallsOf({"MSoloMobDllCheckBombCrash", "RigMobHitRecord"}),
      ElementsAre("MSoloMobDllCheckBombCrash FF29B99A 1000,1000", "RigMobHitRecord 1100,990 damage 55"));
  // The monster keeps the position it was handed and chases it: frames
  // later it still reads where the own robot stands.
  Play();
  Own()->x = 1500;
  Own()->y = 700;
  const std::int32_t* chased =
      Export<const std::int32_t* (*)()>(ComponentModule("GamesDllGetMobMHandle"), "RigChaseTarget")();
  ASSERT_EQ(chased, &Own()->x);
  EXPECT_EQ(chased[0], 1500);
  EXPECT_EQ(chased[1], 700);
  // A monster the manager does not know gets no flash and no test.
  SwingOwnSword(mob + 1);
  EXPECT_THAT(RigCallsOf({"MSoloMobDllSearchMob"}), ElementsAre("MSoloMobDllSearchMob FF29B99B"));
  EXPECT_TRUE(RigCallsOf({"MSoloMobDllCheckBombCrash"}).empty());
}

// In the multi mission the monster component is the generic monster
// manager, which answers the family manager's names: the own sword's hit on
// its monster is reported to the server with the own attack.
TEST_F(RivalsRigTest, OwnSwordHitOnAMonsterOfTheGenericManagerIsReported) {
  StartPlaying(nullptr, "Dlls/GamePlugins/CreepHostDll.so");
  ASSERT_FALSE(HasFatalFailure());
  ArmOwnSword();
  const HMODULE creep = ComponentModule("GamesDllGetMobMHandle");
  Export<CreepHostDllInitializeFn>(creep, "CreepHostDllInitialize")(&context_, main_, host_);
  Export<CreepHostDllSetMapInfoFn>(creep, "CreepHostDllSetMapInfo")(&header_, cells_, states_);
  const std::uint32_t mob = kMonsterIdBase + 0x10001;
  const Bytes spawn{0xF1, 14,          0x50,      0x9A,       0x99,     0x2A, 0xFF,
                    0,    1100 & 0xFF, 1100 >> 8, 990 & 0xFF, 990 >> 8, 0,    0xF2};
  Export<CreepHostDllSCProtocolFn>(creep, "CreepHostDllSCProtocol")(spawn.data());
  ASSERT_NE(Export<CreepHostDllSearchMobFn>(creep, "CreepHostDllSearchMob")(mob), nullptr);
  SwingOwnSword(mob);
  EXPECT_THAT(sent_,
              testing::Contains(ElementsAre(0xF1, 12, 0x50, 0x9A, 0x99, 0x2A, 0xFF, 55, 0, 0, 0, 0xF2)));
  Export<CreepHostDllDestroyFn>(creep, "CreepHostDllDestroy")();
}

TEST_F(RivalsRigTest, SoloTagsArePlainNamesAndTheHoveredRobotShowsItsValues) {
  StartPlaying(kSoloBuild);
  Deliver(SoloEnter("alpha", 1, 0));
  Deliver(Move(1, 1000 - 352 + 100, 1000 - 252 + 100));
  HoverOverScreenPlace100();
  EXPECT_THAT(BlitCallsOf("BlitDllDrawOutLineObjects(100,100,40)"), testing::SizeIs(1));
  EXPECT_TRUE(RigCallsOf({"ScrDllDrawOtherUserInfo"}).empty());
  for (const char* line : {"BlitDllDrawText(174,180,alpha,0x00FF00,7", "BlitDllDrawText(170,120,A:30,",
                           "BlitDllDrawText(170,134,D:40,", "BlitDllDrawText(170,148,S:5(6/7),"})
    EXPECT_THAT(BlitCallsOf(line), testing::SizeIs(1)) << line << "\n" << BlitLog();
  // The own tag: the plain name.
  Own()->rightWeaponPicture = Own()->leftWeaponPicture = -1;
  ClearRecords();
  Export<RivalsDllDrawMytypeFn>(rivals_, "RivalsDllDrawMytype")();
  EXPECT_THAT(BlitCallsOf("BlitDllDrawText(426,332,me,0x00FF00,7)"), testing::SizeIs(1)) << BlitLog();
}

// Without weapons the solo build draws the flame behind the robot when it
// faces left (turn frame 10), and only while the booster is in use.
TEST_F(RivalsRigTest, SoloFlameOfABareRobotTakesTheOtherSide) {
  struct Case {
    const char* build;
    std::int32_t accel;
    bool flame, behind;
  } cases[] = {{nullptr, 1, true, false}, {kSoloBuild, 1, true, true}, {kSoloBuild, 0, false, false}};
  for (const Case& c : cases) {
    Restart(c.build);
    Export<void (*)(std::int32_t)>(ComponentModule("GamesDllGetMyTypeHandle"), "RigSetAccel")(c.accel);
    UserRecord* own = Own();
    own->rightWeaponPicture = own->leftWeaponPicture = -1;
    own->bodyPicture = 0;
    own->facing = 18;
    own->turnFrame = 10;
    ClearRecords();
    Export<RivalsDllDrawMytypeFn>(rivals_, "RivalsDllDrawMytype")();
    const std::string log = BlitLog();
    const std::size_t flame = log.find("BlitDllPreviousPrintPalettEffect");
    const std::size_t robot = log.find("BlitDllPreviousPrintSprite");
    const std::string name = c.build ? c.build : "normal";
    ASSERT_EQ(flame != std::string::npos, c.flame) << name << "\n" << log;
    if (c.flame) {
      EXPECT_EQ(flame < robot, c.behind) << name << "\n" << log;
    }
  }
}

// The same frame under another message id.
Bytes Retag(Bytes frame, BYTE id) {
  frame[2] = id;
  return frame;
}

// The match entry: body, weapons, the three S values, points, attack and
// defence; no head part and no beginner flag.
Bytes MatchEnter(const std::string& name, std::uint32_t id, std::uint16_t body, std::int32_t points) {
  Bytes p(name.begin(), name.end());
  p.push_back(0);
  Put32(p, id);
  for (std::uint16_t part : {body, std::uint16_t{0xFFFF}, std::uint16_t{0xFFFF}}) Put16(p, part);
  for (std::int32_t v : {5, 6, 7, points, 30, 40}) Put32(p, static_cast<std::uint32_t>(v));
  p.push_back(1);
  return Frame(kMsgUserEnter, p);
}

// The Velka entry: id, event score, attack 30, defence 40, the weapons.
Bytes VelkaEnter(const std::string& name, std::uint32_t id, std::int32_t score, std::uint16_t right = 0xFFFF,
                 std::uint16_t left = 0xFFFF) {
  Bytes p(name.begin(), name.end());
  p.push_back(0);
  Put32(p, id);
  for (std::int32_t v : {score, 30, 40}) Put32(p, static_cast<std::uint32_t>(v));
  Put16(p, right);
  Put16(p, left);
  return Frame(kMsgUserEnter, p);
}
// The August-15 entry: id, team flag, points, attack 30, defence 40.
Bytes TeamEnter(const std::string& name, std::uint32_t id, BYTE flag, std::int32_t points) {
  Bytes p(name.begin(), name.end());
  p.push_back(0);
  Put32(p, id);
  p.push_back(flag);
  for (std::int32_t v : {points, 30, 40}) Put32(p, static_cast<std::uint32_t>(v));
  return Frame(kMsgUserEnter, p);
}
// The private-combat entry: as the Velka one with points for the score.
Bytes PrivateEnter(const std::string& name, std::uint32_t id, std::int32_t points,
                   std::uint16_t right = 0xFFFF, std::uint16_t left = 0xFFFF) {
  return VelkaEnter(name, id, points, right, left);
}
Bytes TeamPoints(BYTE flag, std::int32_t amount) {
  Bytes p{flag};
  Put32(p, static_cast<std::uint32_t>(amount));
  return Frame(41, p);
}

// The builds side by side: which ids move and remove a player, who is an
// ally, and whether a player's bomb hits another player.
TEST_F(RivalsRigTest, EachBuildAnswersItsOwnIdsAndAllies) {
  // Both players enter with body part 7.
  struct Case {
    const char* build;
    Bytes (*enter)(const std::string&, std::uint32_t);
    std::uint16_t body;  // the body part the record keeps
    BYTE action, leave;
    BYTE ally;                // RivalsDllGetAllyCheck(1, 2)
    BYTE listAlly;            // both ally checks of bravo
    int playerBomb, ownBomb;  // hits of bravo's and the own bomb on alpha
  } cases[] = {
      {nullptr, [](const std::string& n, std::uint32_t id) { return Enter(n, id, 0, 0, 7); }, 2, 0x04, 0x0A,
       0, 0, 1, 1},
      {kBeginnerBuild, [](const std::string& n, std::uint32_t id) { return Enter(n, id, 0, 0, 7); }, 7, 0x04,
       0x0A, 1, 1, 0, 0},
      {kMatchBuild, [](const std::string& n, std::uint32_t id) { return MatchEnter(n, id, 7, 0); }, 0, 0x35,
       0x3D, 0, 0, 1, 1},
      {kVelkaBuild, [](const std::string& n, std::uint32_t id) { return VelkaEnter(n, id, 0, 7); }, 2, 0x04,
       0x0A, 0, 0, 1, 1},
      // Both in team 2, the own robot in team 3: a team spares itself.
      {kTeamBuild, [](const std::string& n, std::uint32_t id) { return TeamEnter(n, id, 1, 0); }, 2, 0x04,
       0x0A, 1, 0, 0, 1},
      {kPrivateBuild, [](const std::string& n, std::uint32_t id) { return PrivateEnter(n, id, 0, 7); }, 2,
       0x04, 0x0A, 0, 0, 1, 1},
  };
  for (const Case& c : cases) {
    const std::string name = c.build ? c.build : "normal";
    Restart(c.build);
    Own()->bodyPicture = 3;
    Protocol(c.enter("alpha", 1));
    Protocol(c.enter("bravo", 2));
    ASSERT_THAT(Names(), ElementsAre("alpha", "bravo")) << name;
    EXPECT_EQ(Find(1)->bodyId, c.body) << name;
    for (BYTE id : {BYTE{0x04}, BYTE{0x35}}) Protocol(Retag(Move(1, 300 + id, 500), id));
    EXPECT_EQ(Find(1)->targetX, 300 + c.action) << name;

    auto ally = Export<RivalsDllGetAllyCheckFn>(rivals_, "RivalsDllGetAllyCheck");
    auto allyMine = Export<RivalsDllGetAllyCheckMytypeFn>(rivals_, "RivalsDllGetAllyCheckMytype");
    auto allyTheirs = Export<RivalsDllGetAllyCheckOthertype_with_MytypeFn>(
        rivals_, "RivalsDllGetAllyCheckOthertype_with_Mytype");
    EXPECT_EQ(ally(1, 2), c.ally) << name;
    EXPECT_EQ(allyMine(Find(2)), c.listAlly) << name;
    EXPECT_EQ(allyTheirs(Find(2)), c.listAlly) << name;

    auto crash = Export<RivalsDllCheckBombCrashFn>(rivals_, "RivalsDllCheckBombCrash");
    SpriteRecord sprite{};
    for (const auto& [thrower, hits] : {std::pair{2u, c.playerBomb}, std::pair{kOwnId, c.ownBomb}}) {
      ProjectileRecord bomb{};
      bomb.ownerId = thrower;
      bomb.sprite = &sprite;
      bomb.x = bomb.y = 920;
      ClearRecords();
      crash(&bomb, 1);
      EXPECT_EQ(bomb.hit, hits) << name << " thrower " << thrower;
      EXPECT_EQ(RigCallsOf({"GadgetsDllGetDefeatUser"}).size(), static_cast<std::size_t>(hits)) << name;
    }

    Protocol(Retag(Leave(1), c.leave == 0x0A ? 0x3D : 0x0A));
    EXPECT_THAT(Names(), ElementsAre("alpha", "bravo")) << name;
    Protocol(Retag(Leave(1), c.leave));
    EXPECT_THAT(Names(), ElementsAre("bravo")) << name;
  }
}

// In the beginner zone every id below the first monster id is an ally,
// whoever the other is; the own sword leaves players alone but still hits
// monsters and the map.
TEST_F(RivalsRigTest, BeginnerSwordsSparePlayersButHitMonsters) {
  StartPlaying(kBeginnerBuild);
  auto ally = Export<RivalsDllGetAllyCheckFn>(rivals_, "RivalsDllGetAllyCheck");
  EXPECT_EQ(ally(kMonsterIdBase - 1, 0xFFFFFFFFu), 1);
  EXPECT_EQ(ally(kMonsterIdBase, 1), 0);
  EXPECT_EQ(ally(5, 6), 1);  // neither is listed

  Deliver(Enter("alpha", 1));
  const std::uint32_t mob = ArmOwnSwordNearAMonster();
  SwingOwnSword(1);
  EXPECT_THAT(RigCallsOf({"MunitionsDllCrashCheckBombToMap"}), testing::SizeIs(1));
  EXPECT_TRUE(RigCallsOf({"GadgetsDllGetDefeatUser", "MSoloMobDllSearchMob"}).empty());
  SwingOwnSword(mob);
  EXPECT_THAT(RigCallsOf({"MSoloMobDllSearchMob", "MSoloMobDllMakeProtocol_MobDefeat"}),
              ElementsAre("MSoloMobDllSearchMob FF29B99A", "MSoloMobDllMakeProtocol_MobDefeat 55 FF29B99A"));
  // Another player's stroke still reaches the own robot.
  Deliver(Move(1, 1000, 1000, 18));
  Play();
  Find(1)->weaponKind = 1;
  Find(1)->rightWeaponPicture = 0;
  SetSwordHits(1, 0);
  Export<RivalsDllProcessSwordAttackFn>(rivals_, "RivalsDllProcessSwordAttack")(Stroke(1));
  ClearRecords();
  for (int i = 0; i < 30 && Find(1)->swordFrame != -1; ++i) Play(34);
  EXPECT_THAT(RigCallsOf({"GadgetsDllGetDefeatUser"}), testing::Contains("GadgetsDllGetDefeatUser 77"));
}

// The gun flame is drawn behind the robot for directions 5 to 31 in the
// normal build and 9 to 29 in the beginner build.
TEST_F(RivalsRigTest, TheGunFlameSideFollowsTheBuildsDirections) {
  struct Case {
    const char* build;
    BYTE direction;
    bool behind;
  } cases[] = {{nullptr, 6, true},        {nullptr, 30, true},        {kBeginnerBuild, 6, false},
               {kBeginnerBuild, 9, true}, {kBeginnerBuild, 29, true}, {kBeginnerBuild, 30, false},
               {kMatchBuild, 5, true},    {kMatchBuild, 32, false}};
  for (const Case& c : cases) {
    const std::string name = std::string(c.build ? c.build : "normal") + " " + std::to_string(c.direction);
    Restart(c.build);
    UserRecord* own = Own();
    own->rightWeaponPicture = 0;
    own->leftWeaponPicture = -1;
    own->weaponKind = 0;
    own->bodyPicture = 0;
    own->direction = c.direction;
    ClearRecords();
    Export<RivalsDllDrawMytypeFn>(rivals_, "RivalsDllDrawMytype")();
    const Flame flame = OwnFlame();
    ASSERT_FALSE(flame.place.empty()) << name << "\n" << BlitLog();
    EXPECT_EQ(flame.behind, c.behind) << name << "\n" << BlitLog();
  }
}

TEST_F(RivalsRigTest, MatchEntriesCarryNoHeadPartAndNoBeginnerFlag) {
  StartPlaying(kMatchBuild);
  Protocol(MatchEnter("alpha", 1, 7, -40));
  Protocol(MatchEnter("bravo", 2, 3, 0));
  Bytes cut = MatchEnter("carol", 3, 0, 0);
  cut.erase(cut.end() - 3, cut.end() - 1);  // the last byte of the defence missing
  cut[1] = static_cast<BYTE>(cut.size());
  Protocol(cut);
  ASSERT_THAT(Names(), ElementsAre("alpha", "bravo"));
  UserRecord* alpha = Find(1);
  EXPECT_EQ(alpha->headId, 0);
  EXPECT_EQ(alpha->beginner, 0);
  EXPECT_EQ(alpha->statS, 5);
  EXPECT_EQ(alpha->statS2, 7);
  EXPECT_EQ(alpha->points, -40);
  EXPECT_EQ(alpha->attack, 30);
  EXPECT_EQ(alpha->defence, 40);
  EXPECT_EQ(alpha->rightWeaponPicture, -1);
  // The normal ids of a move, a part change and a defeat change nothing.
  Protocol(Move(1, 320, 320));
  Protocol(PartChange(1, 2, 1));
  Protocol(Defeat(1, 2, 0, 50));
  EXPECT_EQ(alpha->targetX, 900);
  EXPECT_EQ(alpha->attack, 30);
  EXPECT_THAT(Names(), testing::Contains("alpha"));
  Protocol(Retag(PartChange(1, 2, 1), 0x39));
  EXPECT_EQ(alpha->attack, 70);
  EXPECT_EQ(alpha->bodyId, 1);
}

// The hovered opponent is outlined and its tag shows its points; no panel.
TEST_F(RivalsRigTest, MatchHoverShowsNoInformationPanel) {
  StartPlaying(kMatchBuild);
  Protocol(MatchEnter("alpha", 1, 0, 40));
  Protocol(Retag(Move(1, 1000 - 352 + 100, 1000 - 252 + 100), 0x35));
  HoverOverScreenPlace100();
  EXPECT_THAT(BlitCallsOf("BlitDllDrawOutLineObjects(100,100,40)"), testing::SizeIs(1));
  EXPECT_THAT(BlitCallsOf("BlitDllDrawText(174,180,alpha(40),"), testing::SizeIs(1)) << BlitLog();
  EXPECT_TRUE(RigCallsOf({"ScrDllDrawOtherUserInfo"}).empty());
  EXPECT_TRUE(BlitCallsOf("BlitDllDrawText(170,120,A:").empty());
}

// Whoever falls, the match is over for this client: after the screen view
// has had the frame, the component asks the host to leave the field, and
// the host returns to the interface after its exit animation.
TEST_F(RivalsRigTest, AMatchDefeatAsksTheHostToLeave) {
  struct Case {
    const char* name;
    std::uint32_t victim, killer;
    Lines released;
  } cases[] = {
      {"a player by a player", 1, 2, {"ScrDllReleaseUser alpha"}},
      {"the own robot", kOwnId, 2, {}},
      {"a player by the own robot", 1, kOwnId, {"ScrDllReleaseUser alpha"}},
      {"nobody listed", 50, 51, {}},
  };
  for (const Case& c : cases) {
    Restart(kMatchBuild);
    Own()->points = 100;
    Protocol(MatchEnter("alpha", 1, 0, 0));
    Protocol(MatchEnter("bravo", 2, 0, 10));
    ClearRecords();
    Bytes defeat = Retag(Defeat(c.victim, c.killer, 7, 250), 0x3A);
    Bytes cut = defeat;
    cut.erase(cut.end() - 2);
    cut[1] = static_cast<BYTE>(cut.size());
    Protocol(cut);  // one byte short: nothing
    Play(201);
    EXPECT_THAT(RigCallsOf({"RobotDllDraw"}), testing::SizeIs(1)) << c.name;
    ClearRecords();
    Protocol(defeat);
    Lines expected{"ScrDllSCProtocol 3A"};
    expected.insert(expected.end(), c.released.begin(), c.released.end());
    EXPECT_EQ(RigCallsOf({"ScrDllSCProtocol", "ScrDllReleaseUser"}), expected) << c.name;
    EXPECT_EQ(Find(2)->points, c.killer == 2 ? 260 : 10) << c.name;
    EXPECT_EQ(Own()->points, 100) << c.name;
    EXPECT_TRUE(sent_.empty()) << c.name;
    Play(201);
    EXPECT_TRUE(RigCallsOf({"RobotDllDraw"}).empty()) << c.name;
    EXPECT_THAT(RigCallsOf({"MapMDllDrawZoneMoveObjectAni"}), testing::SizeIs(1)) << c.name;
    for (int i = 0; i < 20 && enterInterface_ == 0; ++i) Play(201);
    EXPECT_EQ(enterInterface_, 1) << c.name;
  }
}

// ---- The events ------------------------------------------------------------------

// The screen place of a robot moved to map (x, y): the view origin is the own
// map place (1000, 1000) minus its screen place (352, 252).
std::string TagAt(int x, int y) {
  return "BlitDllDrawText(" + std::to_string(x - 648 + 74) + "," + std::to_string(y - 748 + 80) + ",";
}

TEST_F(RivalsRigTest, VelkaTagsShowTheEventScoreAndTheFallenComeBackAtTheCorner) {
  StartPlaying(kVelkaBuild);
  Own()->statS = -3;
  Own()->rightWeaponPicture = Own()->leftWeaponPicture = -1;
  Protocol(VelkaEnter("alpha", 5, -3));
  Protocol(VelkaEnter("bravo", 7, 4, 1, 1));
  Protocol(VelkaEnter("me", kOwnId, 9));
  Bytes cut = VelkaEnter("carol", 8, 0);
  cut.erase(cut.end() - 2);  // the left weapon's last byte missing
  cut[1] = static_cast<BYTE>(cut.size());
  Protocol(cut);
  ASSERT_THAT(Names(), ElementsAre("alpha", "bravo"));
  UserRecord* alpha = Find(5);
  UserRecord* bravo = Find(7);
  EXPECT_EQ(alpha->bodyId, 2);
  EXPECT_EQ(alpha->bodyPicture, 0);
  EXPECT_EQ(bravo->bodyPicture, 2);
  EXPECT_EQ(alpha->statS, -3);
  EXPECT_EQ(alpha->points, 0);
  EXPECT_EQ(alpha->attack, 30);
  EXPECT_EQ(alpha->defence, 40);
  // No weapon part: nothing drawn for it.
  EXPECT_EQ(alpha->rightWeaponPicture, -1);
  EXPECT_EQ(alpha->leftWeaponPicture, -1);
  RWPartRecord right;
  context_.characterData.GetRWData(1, &right, nullptr);
  EXPECT_EQ(bravo->rightWeaponPicture, right.I16(part_field::kPictureId));

  Protocol(Move(5, 400, 300));
  Protocol(Move(7, 400, 400));
  auto tags = [&](const char* a, const char* b, const char* own) {
    ClearRecords();
    Play();
    Export<RivalsDllDrawMytypeFn>(rivals_, "RivalsDllDrawMytype")();
    // Every tag as for negative points, and no level digits (x + 47).
    EXPECT_THAT(BlitCallsOf(TagAt(400, 300) + a + ",0x0000FF,7"), testing::SizeIs(1)) << BlitLog();
    EXPECT_THAT(BlitCallsOf(TagAt(400, 400) + b + ",0x0000FF,7"), testing::SizeIs(1)) << BlitLog();
    EXPECT_THAT(BlitCallsOf(std::string("BlitDllDrawText(426,332,") + own + ","), testing::SizeIs(1))
        << BlitLog();
    EXPECT_TRUE(BlitCallsOf("BlitDllDrawText(" + std::to_string(400 - 648 + 47) + ",").empty()) << BlitLog();
    EXPECT_TRUE(BlitCallsOf("BlitDllDrawText(399,332,").empty()) << BlitLog();
  };
  tags("alpha(-3)", "bravo(4)", "me(3)");

  // The fallen player stays listed, with its score, at the corner.
  ClearRecords();
  Protocol(Defeat(5, 7, 1, 30));
  EXPECT_THAT(Names(), ElementsAre("alpha", "bravo"));
  EXPECT_EQ(alpha->id, 5u);
  for (std::int32_t v : {alpha->x, alpha->y, alpha->targetX, alpha->targetY}) EXPECT_EQ(v, 50);
  EXPECT_THAT(Cell(1, 2), testing::Contains(5u));  // registered from cell (1, 1)
  EXPECT_EQ(alpha->statS, -3);
  EXPECT_EQ(bravo->points, 30);
  EXPECT_TRUE(RigCallsOf({"ScrDllReleaseUser"}).empty());

  alpha->x = alpha->targetX = 400;
  alpha->y = alpha->targetY = 300;
  Export<RivalsDllAllUser_ZeroScoreFn>(rivals_, "RivalsDllAllUser_ZeroScore")();
  tags("alpha(0)", "bravo(0)", "me(0)");
}

TEST_F(RivalsRigTest, TeamEventPointsFollowTheTeams) {
  StartPlaying(kTeamBuild);
  Own()->bodyPicture = 2;
  Own()->points = 0;
  auto levelAtNewUser =
      Export<std::int32_t (*)()>(ComponentModule("GamesDllGetScrViewHandle"), "RigLevelAtNewUser");
  Protocol(TeamEnter("alpha", 1, 0, 120));
  // The screen view has the record before its level is set.
  EXPECT_EQ(levelAtNewUser(), 0);
  Protocol(TeamEnter("bravo", 2, 1, 7));
  Protocol(TeamEnter("carol", 3, 9, 7));
  ASSERT_THAT(Names(), ElementsAre("alpha", "bravo", "carol"));
  UserRecord* alpha = Find(1);
  UserRecord* bravo = Find(2);
  UserRecord* carol = Find(3);
  RWPartRecord gun;
  context_.characterData.GetRWData(5, &gun, nullptr);
  struct Case {
    UserRecord* record;
    std::uint16_t team;
    std::int32_t points;
    std::int8_t level;
    BYTE allyMark;
  } entered[] = {{alpha, 3, -120, -1, 0}, {bravo, 2, 7, 0, 1}, {carol, 3, -7, 0, 0}};
  for (const Case& c : entered) {
    EXPECT_EQ(c.record->bodyPicture, c.team) << c.record->name;
    EXPECT_EQ(c.record->bodyId, c.team) << c.record->name;
    EXPECT_EQ(c.record->points, c.points) << c.record->name;
    EXPECT_EQ(c.record->level, c.level) << c.record->name;
    EXPECT_EQ(c.record->allyMark, c.allyMark) << c.record->name;
    EXPECT_EQ(c.record->rightWeaponId, 5) << c.record->name;
    EXPECT_EQ(c.record->rightWeaponPicture, gun.I16(part_field::kPictureId)) << c.record->name;
    EXPECT_EQ(c.record->weaponKind, gun.U8(part_field::kFireKind)) << c.record->name;
    EXPECT_EQ(c.record->leftWeaponId, 0xFFFF) << c.record->name;
    EXPECT_EQ(c.record->leftWeaponPicture, -1) << c.record->name;
  }

  // A team-3 kill counts down; the fallen keeps half, toward zero.
  ClearRecords();
  Protocol(Defeat(3, 1, 0, 30));
  EXPECT_EQ(alpha->points, -150);
  EXPECT_EQ(carol->points, -3);
  EXPECT_EQ(carol->x, 50);
  EXPECT_THAT(Names(), ElementsAre("alpha", "bravo", "carol"));
  Protocol(Defeat(2, 3, 0, 1));
  EXPECT_EQ(bravo->points, 3);
  EXPECT_EQ(carol->points, -4);

  // The team points move one team each; the own record is the own robot's.
  ClearRecords();
  Protocol(TeamPoints(0, 10));
  EXPECT_EQ(alpha->points, -160);
  EXPECT_EQ(carol->points, -14);
  EXPECT_EQ(bravo->points, 3);
  Protocol(TeamPoints(7, 5));
  EXPECT_EQ(bravo->points, 8);
  EXPECT_EQ(alpha->points, -160);
  EXPECT_EQ(Own()->points, 0);
  EXPECT_TRUE(RigCallsOf({"ScrDllSCProtocol"}).empty());
  // Points stop at their limits.
  for (int i = 0; i < 2; ++i) Protocol(TeamPoints(0, INT32_MAX));
  EXPECT_EQ(alpha->points, INT32_MIN);

  // The own kill: gain, abilities, report, then the own level.
  Protocol(Defeat(2, kOwnId, 4, 250));
  EXPECT_EQ(bravo->points, 4);
  EXPECT_EQ(Own()->points, 250);
  EXPECT_EQ(Own()->level, 2);
  EXPECT_THAT(sent_, ElementsAre(Bytes{0xF1, 13, 0x20, 0, 4, 0, 0, 0, 250, 0, 0, 0, 0xF2}));
}

// The hovered player's values are written beside it, and the own robot's
// flame shows only while the booster is used, from one row of offsets.
TEST_F(RivalsRigTest, TeamEventHoverLinesAndFlames) {
  StartPlaying(kTeamBuild);
  Protocol(TeamEnter("alpha", 1, 1, 40));
  Protocol(Move(1, 1000 - 352 + 100, 1000 - 252 + 100));
  HoverOverScreenPlace100();
  EXPECT_TRUE(RigCallsOf({"ScrDllDrawOtherUserInfo"}).empty());
  for (const char* line : {"BlitDllDrawText(174,180,alpha(40),", "BlitDllDrawText(170,120,A:30,",
                           "BlitDllDrawText(170,148,S:0(0/0),"})
    EXPECT_THAT(BlitCallsOf(line), testing::SizeIs(1)) << line << "\n" << BlitLog();

  struct Case {
    BYTE body, direction;
    std::int32_t accel;
    const char* flame;  // the flame's place, or null for none
    bool behind;
  } cases[] = {{0, 30, 1, ",373,281)", false},
               {3, 30, 1, ",373,281)", false},
               {4, 9, 1, ",381,271)", true},
               {1, 29, 1, ",373,283)", true},
               {0, 30, 0, nullptr, false}};
  for (const Case& c : cases) {
    const std::string name = std::to_string(c.body) + " " + std::to_string(c.direction);
    Export<void (*)(std::int32_t)>(ComponentModule("GamesDllGetMyTypeHandle"), "RigSetAccel")(c.accel);
    UserRecord* own = Own();
    own->rightWeaponPicture = 0;
    own->leftWeaponPicture = -1;
    own->weaponKind = 0;
    own->bodyPicture = c.body;
    own->direction = c.direction;
    // Two draws: the gun flame shows on every second one.
    ClearRecords();
    for (int i = 0; i < 2; ++i) Export<RivalsDllDrawMytypeFn>(rivals_, "RivalsDllDrawMytype")();
    const Flame flame = OwnFlame();
    EXPECT_EQ(flame.place, c.flame ? c.flame : "") << name << "\n" << BlitLog();
    if (c.flame) {
      EXPECT_EQ(flame.behind, c.behind) << name << "\n" << BlitLog();
    }
  }
}

// The body picture entries of the team events take a team from the parts:
// the last test that holds wins; a part the own robot lacks takes no part.
TEST_F(RivalsRigTest, TeamEventBodyPicturesComeFromTheParts) {
  constexpr std::uint16_t kNone = 0xFFFF;  // not equipped (own robot)
  struct Case {
    std::uint16_t head, right, body, shoulder, legs;
    std::uint16_t team;
  } cases[] = {
      {0, 0, 0, 0, 0, 0},
      {2, 0, 0, 0, 0, 0},
      {0, 4, 0, 0, 0, 1},
      {0, 3, 3, 0, 0, 2},
      {2, 2, 3, 2, 0, 3},
      {0, 2, 3, 3, 2, 4},
      {0, 5, 2, 4, 3, 0},
      {kNone, 3, kNone, kNone, 2, 4},
      {kNone, kNone, kNone, 3, kNone, 3},
  };
  for (const char* build : {kTeamBuild, kPrivateBuild}) {
    Restart(build);
    Protocol(build == kTeamBuild ? TeamEnter("alpha", 1, 1, 0) : PrivateEnter("alpha", 1, 0));
    UserRecord* alpha = Find(1);
    for (const Case& c : cases) {
      const std::string name = std::string(build) + " " + std::to_string(c.head) + "," +
                               std::to_string(c.right) + "," + std::to_string(c.body) + "," +
                               std::to_string(c.shoulder) + "," + std::to_string(c.legs);
      alpha->headId = c.head;
      alpha->rightWeaponId = c.right;
      alpha->bodyId = c.body;
      alpha->shoulderWeaponId = c.shoulder;
      alpha->legId = c.legs;
      alpha->bodyPicture = 9;
      Export<RivalsDllSetBodyPicID_OtheruserFn>(rivals_, "RivalsDllSetBodyPicID_Otheruser")(alpha);
      EXPECT_EQ(alpha->bodyPicture, c.team) << name;

      ItemRecord items[5]{};
      const std::pair<EquippedSlot, std::uint16_t> parts[] = {{kSlotHead, c.head},
                                                              {kSlotRightWeapon, c.right},
                                                              {kSlotBody, c.body},
                                                              {kSlotShoulderWeapon, c.shoulder},
                                                              {kSlotLegs, c.legs}};
      for (int i = 0; i < 5; ++i) {
        items[i].itemId = parts[i].second;
        context_.equippedParts[parts[i].first] = parts[i].second == kNone ? nullptr : &items[i];
      }
      Own()->bodyPicture = 9;
      Export<RivalDllSetBodyPicID_MytypeFn>(rivals_, "RivalDllSetBodyPicID_Mytype")();
      EXPECT_EQ(Own()->bodyPicture, c.team) << name;
      for (const auto& part : parts) context_.equippedParts[part.first] = nullptr;
    }
  }
}

TEST_F(RivalsRigTest, PrivateCombatEveryoneFightsEveryone) {
  StartPlaying(kPrivateBuild);
  Own()->bodyPicture = 2;
  Own()->points = 100;
  auto levelAtNewUser =
      Export<std::int32_t (*)()>(ComponentModule("GamesDllGetScrViewHandle"), "RigLevelAtNewUser");
  Protocol(PrivateEnter("alpha", 10, 240, 0xFFFF, 1));
  EXPECT_EQ(levelAtNewUser(), 0);
  Protocol(PrivateEnter("bravo", 11, -50, 1));
  Protocol(PrivateEnter("carol", 12, 0));
  Protocol(PrivateEnter("delta", 13, 0));
  Protocol(PrivateEnter("echo", 14, 0));
  ASSERT_THAT(Names(), ElementsAre("alpha", "bravo", "carol", "delta", "echo"));
  UserRecord* alpha = Find(10);
  UserRecord* bravo = Find(11);
  struct Case {
    std::uint32_t id;
    std::uint16_t picture;
  } pictures[] = {{10, 0}, {11, 1}, {12, 2}, {13, 3}, {14, 4}};
  for (const Case& c : pictures) {
    EXPECT_EQ(Find(c.id)->bodyPicture, c.picture) << c.id;
    EXPECT_EQ(Find(c.id)->bodyId, 2) << c.id;
    EXPECT_EQ(Find(c.id)->allyMark, 1) << c.id;  // the own robot's picture is the events' body part
  }
  EXPECT_EQ(alpha->points, 240);
  EXPECT_EQ(alpha->level, 2);
  EXPECT_EQ(bravo->points, -50);
  EXPECT_EQ(alpha->rightWeaponPicture, -1);
  LWPartRecord shield;
  context_.characterData.GetLWData(1, &shield, nullptr);
  EXPECT_EQ(alpha->leftWeaponPicture, shield.I16(part_field::kPictureId));

  // Nobody is an ally, whatever the lists say, and every bomb hits.
  AllianceNode lists{alpha, nullptr};
  bravo->allies.next = &lists;
  Own()->allies.next = &lists;
  auto ally = Export<RivalsDllGetAllyCheckFn>(rivals_, "RivalsDllGetAllyCheck");
  EXPECT_EQ(ally(kOwnId, kOwnId), 0);
  EXPECT_EQ(ally(11, 10), 0);
  EXPECT_EQ(Export<RivalsDllGetAllyCheckMytypeFn>(rivals_, "RivalsDllGetAllyCheckMytype")(alpha), 0);
  SpriteRecord sprite{};
  ProjectileRecord bomb{};
  bomb.ownerId = 11;
  bomb.sprite = &sprite;
  bomb.x = bomb.y = 920;
  Export<RivalsDllCheckBombCrashFn>(rivals_, "RivalsDllCheckBombCrash")(&bomb, 10);
  EXPECT_EQ(bomb.hit, 1);
  bravo->allies.next = nullptr;
  Own()->allies.next = nullptr;

  // The team points reach the players whose id modulo 5 is 2 (or 3).
  Protocol(TeamPoints(1, 5));
  EXPECT_EQ(Find(12)->points, 5);
  EXPECT_EQ(Find(13)->points, 0);
  Protocol(TeamPoints(0, 5));
  EXPECT_EQ(Find(13)->points, -5);

  // Every killer gains, and the fallen keeps half.
  Protocol(Defeat(10, 13, 0, 30));
  EXPECT_EQ(Find(13)->points, 25);
  EXPECT_EQ(alpha->points, 120);
  EXPECT_EQ(alpha->x, 50);

  // The own kill is reported before the own points grow.
  std::vector<std::int32_t> pointsWhenSent;
  onSend_ = [&] { pointsWhenSent.push_back(Own()->points); };
  Protocol(Defeat(11, kOwnId, 4, 250));
  EXPECT_THAT(pointsWhenSent, ElementsAre(100));
  EXPECT_EQ(Own()->points, 350);
  EXPECT_EQ(Own()->level, 3);
  onSend_ = nullptr;

  // Every tag in the enemy colour, the hovered one with its points' size; no
  // panel, no lines, no level digits.
  Protocol(Move(12, 400, 300));
  alpha->x = alpha->targetX = 1000 - 352 + 100;
  alpha->y = alpha->targetY = 1000 - 252 + 100;
  HoverOverScreenPlace100();
  EXPECT_THAT(BlitCallsOf(TagAt(400, 300) + "carol,0x0000FF,7"), testing::SizeIs(1)) << BlitLog();
  EXPECT_THAT(BlitCallsOf("BlitDllDrawText(174,180,alpha(120),0x0000FF,7"), testing::SizeIs(1)) << BlitLog();
  EXPECT_TRUE(RigCallsOf({"ScrDllDrawOtherUserInfo"}).empty());
  EXPECT_TRUE(BlitCallsOf("BlitDllDrawText(170,120,A:").empty());
  EXPECT_TRUE(BlitCallsOf("BlitDllDrawText(147,180,").empty()) << BlitLog();
  ClearRecords();
  Export<RivalsDllDrawMytypeFn>(rivals_, "RivalsDllDrawMytype")();
  EXPECT_THAT(BlitCallsOf("BlitDllDrawText(426,332,me(350),0x00FF00,7)"), testing::SizeIs(1)) << BlitLog();
  EXPECT_TRUE(BlitCallsOf("BlitDllDrawText(399,332,").empty()) << BlitLog();
}

// The builds against the build each is told against, in what they draw for
// the hovered robot and the own robot's gun flame: a row per build and
// stated difference (and the sameness a Part states), read by one scene.
TEST_F(RivalsRigTest, EachBuildDrawsTheHoveredAndTheOwnRobotByItsPart) {
  enum class Scene { kHover, kGunFlameBoosting, kGunFlameIdle };
  struct Row {
    const char* build;  // null: the normal build
    const char* difference;
    Scene scene;
    const char* expected;
  } rows[] = {
      {nullptr, "HoverToThePanel", Scene::kHover, "panel"},
      {kBeginnerBuild, "HoverToThePanel", Scene::kHover, "panel"},
      {kVelkaBuild, "HoverStillToThePanel", Scene::kHover, "panel"},
      {kMatchBuild, "NoHoverPanel", Scene::kHover, "none"},
      {kSoloBuild, "HoverLinesOfItsOwn", Scene::kHover, "lines"},
      {kTeamBuild, "HoverLinesOfItsOwn", Scene::kHover, "lines"},
      {kPrivateBuild, "NoHoverLines", Scene::kHover, "none"},
      {nullptr, "FlameRowOfTheBodyBehindFrom5To31", Scene::kGunFlameBoosting, ",375,276) behind"},
      {kVelkaBuild, "FlameAsTheNormalBuild", Scene::kGunFlameBoosting, ",375,276) behind"},
      {kBeginnerBuild, "FlameBehindFrom9To29", Scene::kGunFlameBoosting, ",375,276) front"},
      {kSoloBuild, "FlameBehindFrom9To29", Scene::kGunFlameBoosting, ",375,276) front"},
      {kTeamBuild, "OneFlameRowForEveryBody", Scene::kGunFlameBoosting, ",373,281) front"},
      {kPrivateBuild, "OneFlameRowForEveryBody", Scene::kGunFlameBoosting, ",373,281) front"},
      {nullptr, "FlameAlways", Scene::kGunFlameIdle, ",375,276) behind"},
      {kSoloBuild, "FlameOnlyWhileBoosting", Scene::kGunFlameIdle, "none"},
      {kTeamBuild, "FlameOnlyWhileBoosting", Scene::kGunFlameIdle, "none"},
      {kPrivateBuild, "FlameOnlyWhileBoosting", Scene::kGunFlameIdle, "none"},
  };
  // A player entering in the build's form, moved under the cursor and
  // hovered: what the build draws besides its outline and tag.
  auto hover = [&](const char* build) -> std::string {
    const std::string b = build ? build : "";
    const Bytes enter = b == kSoloBuild      ? SoloEnter("alpha", 1, 0)
                        : b == kMatchBuild   ? MatchEnter("alpha", 1, 0, 40)
                        : b == kVelkaBuild   ? VelkaEnter("alpha", 1, 0)
                        : b == kTeamBuild    ? TeamEnter("alpha", 1, 1, 40)
                        : b == kPrivateBuild ? PrivateEnter("alpha", 1, 40)
                                             : Enter("alpha", 1, 40);
    Protocol(enter);
    const Bytes move = Move(1, 1000 - 352 + 100, 1000 - 252 + 100);
    Protocol(b == kMatchBuild ? Retag(move, 0x35) : move);
    HoverOverScreenPlace100();
    if (!RigCallsOf({"ScrDllDrawOtherUserInfo"}).empty()) return "panel";
    return BlitCallsOf("BlitDllDrawText(170,120,A:").empty() ? "none" : "lines";
  };
  // The own robot with a gun, body 3, facing 30: where its gun flame is
  // drawn over two frames, and whether behind or in front of the robot.
  auto gunFlame = [&](bool boosting) -> std::string {
    Export<void (*)(std::int32_t)>(ComponentModule("GamesDllGetMyTypeHandle"),
                                   "RigSetAccel")(boosting ? 1 : 0);
    UserRecord* own = Own();
    own->rightWeaponPicture = 0;
    own->leftWeaponPicture = -1;
    own->weaponKind = 0;
    own->bodyPicture = 3;
    own->direction = 30;
    ClearRecords();
    for (int i = 0; i < 2; ++i) Export<RivalsDllDrawMytypeFn>(rivals_, "RivalsDllDrawMytype")();
    const Flame flame = OwnFlame();
    if (flame.place.empty()) return "none";
    return flame.place + (flame.behind ? " behind" : " front");
  };
  for (const Row& row : rows) {
    Restart(row.build);
    if (HasFatalFailure()) return;
    const std::string got =
        row.scene == Scene::kHover ? hover(row.build) : gunFlame(row.scene == Scene::kGunFlameBoosting);
    EXPECT_EQ(got, row.expected) << (row.build ? row.build : "normal") << " " << row.difference;
  }
}

}  // namespace
}  // namespace game_rig

// The normal game host through its exports, with stand-in components.
#include <algorithm>
#include <string>
#include <vector>

#include "GameRig.h"
#include "RivalsDll/UserRecord.h"
#include "RobotDll/RobotEntries.h"
#include "SoloCreep_CoyoteFamilyDll/MonsterFamilyEntries.h"
#include "gamehost/HostEntries.h"

namespace game_rig {
namespace {

using ::testing::ElementsAre;
using Lines = std::vector<std::string>;

// Runs the normal game host against recording components and checks what it calls, draws, sends
// and plays. A test starts the host, feeds it server frames with Deliver, advances it with Play,
// then compares the records of component calls, blits, sent frames, boxes and music loops. Most
// tests go through StartPlaying, because the host holds the robot back until the server answers
// the entry and plays the entry animation after that. The context is shared with the host, so
// tests also set or read zone, energy and dialog values there directly. Records pile up until
// cleared, so clear them just before the step to be measured.
class FieldHostTest : public GameRigTest {
 protected:
  // Started, the server's answer in, the entry animation played, records cleared.
  void StartPlaying(const Options& options = {}) {
    Start(options);
    // A failed ASSERT inside a helper returns only from that helper, so without this check the
    // steps below would run on a host that never started.
    if (HasFatalFailure()) return;
    AnswerZoneEnter();
    // One call is enough for the entry animation: it runs to its end inside this Play, and the
    // next Play is an ordinary frame.
    Play();
    ClearRecords();
  }
  UserRecord* Own() {
    // The robot component is found through the host's own handle export on every call, so the
    // record is that of the module now loaded. The result is null when the export is not found.
    auto data =
        Export<RobotDllGetMytypeDataFn>(ComponentModule("GamesDllGetMyTypeHandle"), "RobotDllGetMytypeData");
    return data ? data() : nullptr;
  }
  int CountOf(const Lines& lines, const std::string& line) {
    // Compares whole lines, arguments included: a call recorded as "PromptDllDraw 0" is not
    // counted under "PromptDllDraw". RigCallsOf, by contrast, picks calls by name and keeps their
    // arguments.
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
};

// ---- Start and shutdown ------------------------------------------------------------

TEST_F(FieldHostTest, StartBindsTheComponentsInOrderAndAsksToEnterTheZone) {
  Start({.clockStart = 100000});  // 100000 mod 33 = 10: start cell (129, 180) of zone (0, 0)
  // The start has three phases, each checked with its own filtered list: initialise, hand over the
  // map, then the InitializeAfter calls. The lists fix the order inside a phase; the order between
  // phases is not compared. The map has to be loaded before the robot is initialised.
  EXPECT_THAT(
      RigCallsOf({"MapMDllInitialize", "MapMDllLoadMap", "RobotDllInitialize", "RivalsDllInitialize",
                  "MunitionsDllInitialize", "PointerDllInitiailize", "MSoloMobDllInitialize",
                  "ScrDllInitialize", "LootDllInitialize", "PromptDllInitiailize", "GadgetsDllInitiailize"}),
      ElementsAre("MapMDllInitialize", "MapMDllLoadMap .\\map\\A0000.min .\\map\\A0000.bit .\\map\\A0000.map",
                  "RobotDllInitialize", "RivalsDllInitialize", "MunitionsDllInitialize",
                  "PointerDllInitiailize", "MSoloMobDllInitialize", "ScrDllInitialize", "LootDllInitialize",
                  "PromptDllInitiailize", "GadgetsDllInitiailize"));
  EXPECT_THAT(
      RigCallsOf({"RobotDllSetMapInfo", "MunitionsDllSetMapInfo", "RivalsDllSetMapInfo",
                  "PointerDllSetMapInfo", "MSoloMobDllSetMapInfo", "LootDllSetMapInfo", "ScrDllSetMapInfo"}),
      ElementsAre("RobotDllSetMapInfo", "MunitionsDllSetMapInfo", "RivalsDllSetMapInfo",
                  "PointerDllSetMapInfo", "MSoloMobDllSetMapInfo", "LootDllSetMapInfo", "ScrDllSetMapInfo"));
  // The order differs from the first phase: the screen view comes before the weapons here, and the
  // monsters' play mode is set last.
  EXPECT_THAT(RigCallsOf({"RobotDllInitializeAfter", "RivalsDllInitializeAfter", "ScrDllInitializeAfter",
                          "MunitionsDllInitializeAfter", "LootDllInitializeAfter",
                          "MSoloMobDllInitializeAfter", "MSoloMobDllSetMobAIPlayMode"}),
              ElementsAre("RobotDllInitializeAfter", "RivalsDllInitializeAfter", "ScrDllInitializeAfter",
                          "MunitionsDllInitializeAfter", "LootDllInitializeAfter",
                          "MSoloMobDllInitializeAfter", "MSoloMobDllSetMobAIPlayMode 0"));
  // The loading bar grows 0, 10, 13, 25, 30, 50, 60, 70, 80, 100 per cent of 800 pixels.
  // Each loading screen copies the background, then the uncovered part.
  const Lines copies = BlitCallsOf("BlitDllSpriteToSpriteCopy");
  Lines bars;
  // The copies come in pairs, so the odd entries 1, 3, 5 and so on are the uncovered parts; ten
  // loading screens give twenty copies.
  for (std::size_t i = 1; i < copies.size(); i += 2) bars.push_back(copies[i]);
  // Has to be fatal, because the loop below indexes ten entries.
  ASSERT_EQ(bars.size(), 10u) << BlitLog();
  // Eight pixels for each per cent: 13 per cent gives 104, 25 gives 200. The commas around the
  // number in the search text keep 80 from matching 800.
  const int widths[] = {0, 80, 104, 200, 240, 400, 480, 560, 640, 800};
  for (int i = 0; i < 10; ++i)
    EXPECT_NE(bars[i].find(",0,0," + std::to_string(widths[i]) + ",600,"), std::string::npos) << bars[i];

  ASSERT_EQ(sent_.size(), 2u);
  // The second byte of a frame is its whole length, with the opening F1 and the closing F2
  // counted: five here, twelve (0x0C) in the next one.
  EXPECT_EQ(sent_[0], (Bytes{0xF1, 0x05, 0x1A, 0x03, 0xF2}));
  // The start cell travels as two 16-bit numbers, low byte first: 129, 0 and 180, 0.
  EXPECT_EQ(sent_[1], (Bytes{0xF1, 0x0C, 0x01, 0, 0, 0, 0, 129, 0, 180, 0, 0xF2}));
  ASSERT_NE(Own(), nullptr);
  // The robot's record holds pixels, 32 to a cell: cell (129, 180) becomes (4128, 5760).
  EXPECT_EQ(Own()->x, 129 * 32);
  EXPECT_EQ(Own()->y, 180 * 32);
  // The waiting notice is up at this point; it holds the robot until the server's answer arrives.
  EXPECT_EQ(context_.dialogKind, 3);
  EXPECT_EQ(context_.dialogActive, 1);
  EXPECT_THAT(LoopsStarted(), ElementsAre(700));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(FieldHostTest, TheLoadingBarStretchesTheUncoveredPartToTheScreen) {
  Start({.width = 1024, .height = 768});
  // 50 per cent of 1024x768 shows the left half of the 800x600 picture.
  EXPECT_THAT(BlitCallsOf("BlitDllSpriteToSpriteCopy"),
              testing::Contains(testing::HasSubstr(",0,0,512,768,0,0,400,600,0x1000000)")));
  auto load = Export<PluginLoadFn>(host_, "GamesLoad");
  auto destroy = Export<PluginDestroyFn>(host_, "GamesDestroy");
  // Both entries hand back their second argument, not the first: 42 and 43 rather than 7.
  EXPECT_EQ(load(7, 42), 42);
  EXPECT_EQ(destroy(7, 43), 43);
}

TEST_F(FieldHostTest, StartCellAndGatewayComeFromTheZone) {
  struct Case {
    int zoneX, zoneY;
    DWORD clock;
    int cellX, cellY;
    GatewayCell gateway;
  };
  // 99990 mod 33 = 0, 100018 mod 33 = 28.
  for (const Case& c : {Case{1, 1, 100018, 0, 0, {86, 200}}, Case{2, 0, 99990, 64, 95, {176, 172}},
                        Case{5, 3, 99990, 55, 93, {0, 0}}}) {
    SCOPED_TRACE(testing::Message() << "zone " << c.zoneX << "," << c.zoneY);
    Start({.zoneX = c.zoneX, .zoneY = c.zoneY, .clockStart = c.clock});
    EXPECT_EQ(Own()->x, c.cellX * 32);
    EXPECT_EQ(Own()->y, c.cellY * 32);
    // A start in zone (5, 3), which has no gateway, gives (0, 0). A later move into such a zone
    // behaves differently and keeps the gateway of the zone before.
    const GatewayCell gateway = Export<GamesDllGetGatewayLocFn>(host_, "GamesDllGetGatewayLoc")();
    EXPECT_EQ(gateway.x, c.gateway.x);
    EXPECT_EQ(gateway.y, c.gateway.y);
    // Ends this run so that the next Start begins with a new one. The test framework calls
    // TearDown again after the body, so it must bear a second call.
    TearDown();
  }
}

TEST_F(FieldHostTest, AZoneWithoutAMapLoadsNoneAndStillPlays) {
  Start({.zoneX = 7, .zoneY = 0});
  // Only the loading is left out for this zone: the map component is still initialised and asked
  // to draw in each frame, as the last check needs.
  EXPECT_TRUE(RigCallsOf({"MapMDllLoadMap"}).empty());
  AnswerZoneEnter();
  for (int i = 0; i < 30; ++i) Play();
  EXPECT_FALSE(RigCallsOf({"MapMDllDrawMap"}).empty());
}

TEST_F(FieldHostTest, ShutdownSendsItsFramesAndFreesAllButTheRobot) {
  StartPlaying();
  Destroy();
  // The map and the robot, the first two to be initialised, are the last two to be destroyed.
  EXPECT_THAT(RigCallsOf({"RivalsDllDestroy", "MunitionsDllDestroy", "PointerDllDestroy",
                          "MSoloMobDllDestroy", "ScrDllDestroy", "LootDllDestroy", "PromptDllDestroy",
                          "GadgetsDllDestroy", "MapMDllDestroy", "RobotDllDestroy"}),
              ElementsAre("RivalsDllDestroy", "MunitionsDllDestroy", "PointerDllDestroy",
                          "MSoloMobDllDestroy", "ScrDllDestroy", "LootDllDestroy", "PromptDllDestroy",
                          "GadgetsDllDestroy", "MapMDllDestroy", "RobotDllDestroy"));
  EXPECT_THAT(sent_, ElementsAre(Bytes{0xF1, 0x04, 0x05, 0xF2}, Bytes{0xF1, 0x05, 0x1A, 0x05, 0xF2},
                                 Bytes{0xF1, 0x04, 0x1D, 0xF2}, Bytes{0xF1, 0x05, 0x1A, 0x02, 0xF2}));
  // The music loop begun at the start has to be gone too; a voice left in the sound library would
  // be counted here.
  EXPECT_EQ(BIND_EXPORT(audio_, AudioDllTestVoiceCount)(), 0);
}

TEST_F(FieldHostTest, ASecondEntryStartsAfresh) {
  StartPlaying();
  Destroy();
  ClearRecords();
  Initialize();
  EXPECT_EQ(context_.dialogActive, 1);
  AnswerZoneEnter();
  Play();
  // The entry animation plays again, with the robot in its last three pictures.
  EXPECT_EQ(CountOf(RigCalls(), "RobotDllDraw"), 3 + 1);
  // The same number of frames as a first start sends, so nothing of the finished run keeps the
  // host from asking to enter again.
  EXPECT_EQ(sent_.size(), 2u);
}

TEST_F(FieldHostTest, ASecondInitialisationReplacesTheObjectWithOneBox) {
  Start();
  // There is no Destroy in between, so the host still holds its first object when it is
  // initialised again.
  Initialize();
  EXPECT_THAT(boxes_, ElementsAre("game가 해지 되지 않았습니다"));
  AnswerZoneEnter();
  Play();
  // One draw in the one frame played: a first object left running beside the second would draw the
  // prompt twice.
  EXPECT_EQ(CountOf(RigCalls(), "PromptDllDraw 0"), 1);
}

// ---- Missing libraries ----------------------------------------------------------------

TEST_F(FieldHostTest, AMissingComponentIsReportedAndTheGameGoesOnWithoutIt) {
  struct Case {
    const char* component;
    const char* box;  // null: none
  };
  const Case cases[] = {
      {"map", nullptr},
      {"robot", " robotdll.dll file이 발견되지 않습니다."},
      {"weapons", "MunitionsDll.dll file이 발견되지 않습니다."},
      {"rivals", " RivalDll.dll file이 발견되지 않습니다."},
      {"cursor", " PointerDll.dll file이 발견되지 않습니다."},
      {"monsters", "SoloCreep_CoyoteFamilyDll.dll file이 발견되지 않습니다."},
      {"screenview", " HudViewDll.dll file이 발견되지 않습니다."},
      {"loot", " LootDll.dll file이 발견되지 않습니다."},
      {"prompt", " Prompt.dll file이 발견되지 않습니다."},
      {"gadgets", " GadgetsDll.dll file이 발견되지 않습니다."},
  };
  // Each round takes one component's file out of the game folder and then goes through entry, a
  // zone move, thirty frames and shutdown. A call made through the missing component on any of
  // these paths would break the run, so the host must check before it calls.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    Start({.leaveOut = {c.component}});
    if (c.box) {
      EXPECT_THAT(boxes_, ElementsAre(c.box));
    } else {
      EXPECT_TRUE(boxes_.empty());
    }
    AnswerZoneEnter();
    // The frame arrives without a request from the host, which acts on it all the same.
    Deliver(ZoneMoveFrame(1, 0, 3, 4, "A0100"));
    for (int i = 0; i < 30; ++i) Play();
    Destroy();
    TearDown();
  }
}

TEST_F(FieldHostTest, TheBuiltMonsterFamilyOpensWithoutABoxAndPlaysTheServersMonsters) {
  StartPlaying({.built = {"monsters"}});
  EXPECT_TRUE(boxes_.empty());
  HMODULE monsters = ComponentModule("GamesDllGetMobMHandle");
  auto search = Export<MSoloMobDllSearchMobFn>(monsters, "MSoloMobDllSearchMob");
  ASSERT_NE(search, nullptr);
  Play();
  // StartPlaying cleared the records, so this counts the sprites of a single frame. The count
  // after the monster's arrival is also taken over one frame, which makes the two comparable.
  const std::size_t drawnBefore = BlitCallsOf("BlitDllPreviousPrintSprite").size();
  // A Coyote of slot 1 at (320, 320), routed by the host to the family.
  const std::uint32_t coyote = 0xFF299999u + 0x4000u + 1u;
  // The id goes low byte first: 0xFF29D99A is sent as 9A, D9, 29, FF. The position follows in the
  // same way, 0x40, 0x01 being 0x0140, or 320.
  Deliver(
      Frame(0x50, {static_cast<BYTE>(coyote), static_cast<BYTE>(coyote >> 8), static_cast<BYTE>(coyote >> 16),
                   static_cast<BYTE>(coyote >> 24), 0, 0x40, 0x01, 0x40, 0x01, 0}));
  ASSERT_NE(search(coyote), nullptr);
  EXPECT_EQ(search(coyote)->x, 320);
  EXPECT_EQ(search(coyote - 1), nullptr) << "slot 0";
  ClearRecords();
  Play();
  EXPECT_EQ(BlitCallsOf("BlitDllPreviousPrintSprite").size(), drawnBefore + 1) << "the monster is drawn";
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(FieldHostTest, MissingGraphicsOrSoundLibrariesAreReported) {
  Start({.blitDll = false, .audioDll = false});
  // Both boxes must appear, so the first missing library does not stop the host from trying the
  // second.
  EXPECT_THAT(boxes_, ElementsAre(" BlitDll.dll file이 발견되지 않습니다.",
                                  " AudioDll.dll file이 발견되지 않습니다."));
  AnswerZoneEnter();
  for (int i = 0; i < 5; ++i) Play();
  EXPECT_FALSE(RigCallsOf({"MapMDllDrawMap"}).empty());
}

// ---- Frames ------------------------------------------------------------------------------

TEST_F(FieldHostTest, TheNoticeHoldsTheRobotUntilTheServerAnswers) {
  Start();
  ClearRecords();
  Play();
  Lines calls = RigCalls();
  EXPECT_EQ(CountOf(calls, "RobotDllOnIdle"), 0);
  EXPECT_EQ(CountOf(calls, "RobotDllDraw"), 0);
  AnswerZoneEnter();
  ClearRecords();
  Play();
  // The entry animation: the robot shows in pictures 17 to 19 only, then the frame.
  EXPECT_EQ(CountOf(RigCalls(), "RobotDllDraw"), 3 + 1);
  EXPECT_EQ(BlitCallsOf("BlitDllPreviousPrintPalettEffect").size(), 3u);
}

TEST_F(FieldHostTest, AFrameDrawsTheComponentsInOrder) {
  StartPlaying();
  Play();
  // This compares the complete list, so an extra call fails as well. The cursor is drawn last, and
  // later tests use one PointerDllDraw as the sign of an ordinary frame, since the zone move
  // animation leaves it out.
  EXPECT_THAT(RigCalls(),
              ElementsAre("RobotDllOnIdle", "MapMDllDrawMap", "LootDllDraw", "MSoloMobDllServerPlay",
                          "RivalsDllDraw", "RobotDllDraw", "MunitionsDllDrawWeapon", "GadgetsDllDraw",
                          "ScrDllDraw", "PromptDllDraw 0", "PointerDllDraw"));
  // The coordinates show cells.
  Export<RobotDllSetLocationFn>(ComponentModule("GamesDllGetMyTypeHandle"),
                                "RobotDllSetLocation")(POINT{100, 64});
  ClearRecords();
  Play();
  // Pixel position (100, 64) divided by 32 gives cell (3, 2), the remainder of 4 being dropped.
  EXPECT_THAT(BlitCallsOf("BlitDllDrawText(635,0,[3,2],"), testing::SizeIs(1)) << BlitLog();
}

TEST_F(FieldHostTest, ShakeAlternatesShakenAndPlainPresents) {
  StartPlaying();
  auto setShake = Export<GamesDllSetShakeValueFn>(host_, "GamesDllSetShakeValue");
  auto getShake = Export<GamesDllGetShakeValueFn>(host_, "GamesDllGetShakeValue");
  struct Case {
    std::int8_t shake;
    Lines presents;  // S shaken, P plain
  };
  // The expected rows fit a value that falls by one in each frame and shakes while it is odd: 3,
  // 2, 1, 0 gives S, P, S, P and 2, 1, 0 gives P, S, P. The first row has to run down to 0,
  // because the setter adds to what is left.
  for (const Case& c : {Case{3, {"S", "P", "S", "P"}}, Case{2, {"P", "S", "P"}}}) {
    setShake(c.shake);
    Lines presents;
    for (std::size_t i = 0; i < c.presents.size(); ++i) {
      ClearRecords();
      Play();
      presents.push_back(BlitCallsOf("BlitDllCurrentPrintShake").empty() ? "P" : "S");
    }
    EXPECT_EQ(presents, c.presents) << int(c.shake);
  }
  setShake(4);
  setShake(4);
  setShake(4);
  // Three times 4 would make 12, but the sum stops at 10. Adding -15 then gives -5, so there is no
  // matching stop at zero, and a negative value must not shake the screen.
  EXPECT_EQ(getShake(), 10);
  setShake(-15);
  EXPECT_EQ(getShake(), -5);
  ClearRecords();
  Play();
  EXPECT_TRUE(BlitCallsOf("BlitDllCurrentPrintShake").empty());
}

TEST_F(FieldHostTest, TheEndMarkLeavesTheFieldOnce) {
  StartPlaying();
  context_.bodyEnergy = kBodyLeaveGame;
  Play();
  Play();
  EXPECT_EQ(enterInterface_, 1);
  // The end mark is stored in the energy itself, so it has to be replaced once it is handled;
  // otherwise the second frame would find it again and leave twice.
  EXPECT_EQ(context_.bodyEnergy, 400);
}

TEST_F(FieldHostTest, QuittingThroughTheMessageBoxLeavesTheField) {
  StartPlaying();
  plat::SendMessage(main_, WM_KEYDOWN, VK_ESCAPE, 0);
  plat::SendMessage(main_, WM_LBUTTONDOWN, 0, 0);
  Play();
  Play();
  EXPECT_EQ(enterInterface_, 1);
}

TEST_F(FieldHostTest, TheZoneMarkerBlinksAndStaysInsideItsTable) {
  StartPlaying();
  // Blinks: 600 ms shown, 600 ms hidden; the zone map is drawn every frame.
  int shown = 0, frames = 0;
  // Twelve frames of 100 ms span 1200 ms, one full blink, so both the shown and the hidden state
  // must turn up.
  for (int i = 0; i < 12; ++i) {
    ClearRecords();
    Play(100);
    ++frames;
    // Two sprites mean the zone map and the marker, one means the map alone.
    shown += BlitCallsOf("BlitDllPreviousPrintSprite").size() == 2;
    EXPECT_GE(BlitCallsOf("BlitDllPreviousPrintSprite").size(), 1u);
  }
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, frames);
  // A zone outside the table draws no marker, whatever the server said.
  for (auto [x, y] : {std::pair{9, 1}, std::pair{-1, 0}, std::pair{3, 40}, std::pair{2, 1}}) {
    context_.zoneX = x;
    context_.zoneY = y;
    // Eight frames cover 800 ms, longer than the 600 ms hidden phase, so a marker drawn for such a
    // zone could not go unnoticed.
    for (int i = 0; i < 8; ++i) {
      ClearRecords();
      Play(100);
      EXPECT_EQ(BlitCallsOf("BlitDllPreviousPrintSprite").size(), 1u) << x << "," << y;
    }
  }
}

// ---- Routing -----------------------------------------------------------------------------

Bytes UserAction(BYTE action, BYTE weapon) {
  // After the four id bytes and two 16-bit numbers, the action is payload byte 9 and the weapon
  // byte 10. The host needs both to choose the components.
  return Frame(0x04, {1, 0, 0, 0, 10, 0, 20, 0, 5, action, weapon, 0, 0, 0, 0, 0, 0});
}

TEST_F(FieldHostTest, FramesGoToTheComponentThatOwnsTheirId) {
  struct Case {
    const char* name;
    Bytes frame;
    Lines calls;
  };
  // A frame is judged by how much its action needs: a move is passed on without a weapon byte,
  // while a shot that ends before it reaches no component. Weapon 5 goes to the other players and
  // the weapons; weapon 8 skips the other players.
  const Case cases[] = {
      {"move", UserAction(0, 0), {"RivalsDllSCProtocol 04"}},
      {"move without payload", Frame(0x04, {1, 0, 0, 0, 10, 0, 20, 0, 5, 0}), {"RivalsDllSCProtocol 04"}},
      {"shot", UserAction(1, 5), {"RivalsDllSCProtocol 04", "MunitionsDllSCProtocol 04"}},
      // The weapons hand a special weapon on to the special weapons.
      {"special weapon", UserAction(1, 8), {"MunitionsDllSCProtocol 04", "GadgetsDllSCProtocol 04"}},
      {"drop", UserAction(2, 0), {"RivalsDllSCProtocol 04", "LootDllSCProtocol 04"}},
      {"pick up", UserAction(3, 0), {"RivalsDllSCProtocol 04", "LootDllSCProtocol 04"}},
      {"other action", UserAction(4, 0), {}},
      {"action cut short", Frame(0x04, {1, 0, 0, 0, 10, 0, 20, 0, 5, 1}), {}},
      {"user enter", Frame(0x03, {0}), {"RivalsDllSCProtocol 03"}},
      {"robot data", Frame(0x02, {1, 2}), {"RobotDllGetProtocol 02"}},
      {"block destroy", Frame(0x21, {1, 2, 3, 4, 5}), {"RobotDllGetProtocol 21"}},
      {"drop ack", Frame(0x05), {"LootDllSCProtocol 05"}},
      {"chat", Frame(0x07, {'h', 'i', 0}), {"ScrDllSCProtocol 07"}},
      {"ally set", Frame(0x25, {1, 0, 0, 0}), {"ScrDllSCProtocol 25"}},
      {"map object", Frame(0x20, {1, 1}), {"MapMDllSCProtocol 20"}},
      {"monster", Frame(0x52, {1, 2, 3}), {"MSoloMobDllSCProtocol 52"}},
      {"unrouted", Frame(0x0E, {1}), {}},
      {"unrouted high", Frame(0xFE, {1}), {}},
  };
  StartPlaying();
  for (const Case& c : cases) {
    ClearRecords();
    Deliver(c.frame);
    EXPECT_EQ(RigCalls(), c.calls) << c.name;
  }
  // A length byte that disagrees with what arrived, and frames outside the game.
  ClearRecords();
  Bytes lying = Frame(0x07, {'h', 'i', 0});
  // The frame is seven bytes long but now claims sixty. The call below passes only two bytes, too
  // few to hold an id, and the last frame is well formed but comes while the game is not running.
  lying[1] = 60;
  Deliver(lying);
  getProtocol_(lying.data(), 2);
  context_.inGame = 0;
  Deliver(Frame(0x07, {'h', 'i', 0}));
  EXPECT_TRUE(RigCalls().empty());
}

// ---- Zone moves --------------------------------------------------------------------------

TEST_F(FieldHostTest, AZoneMoveWaitsForTheServerThenReloadsTheMap) {
  StartPlaying();
  auto zoneMove = Export<GamesDllZoneMoveFn>(host_, "GamesDllZoneMove");
  zoneMove(1, 0, 65, 110);
  // The first step only asks for the zone. The cell (65, 110) is kept back until the server
  // agrees, and then goes out in frame 0x22.
  EXPECT_THAT(sent_, ElementsAre(Bytes{0xF1, 0x08, 0x23, 1, 0, 0, 0, 0xF2}));
  // Waiting for the server: the game goes on.
  ClearRecords();
  Play();
  EXPECT_EQ(CountOf(RigCalls(), "PointerDllDraw"), 1);

  Deliver(Frame(0x23, {1}));
  EXPECT_EQ(context_.zoneX, 1);
  EXPECT_THAT(sent_, ElementsAre(Bytes{0xF1, 0x0C, 0x22, 1, 0, 0, 0, 65, 0, 110, 0, 0xF2}));
  ClearRecords();
  // Reading the list empties it, so the check after the delivery sees only loops begun by the
  // move.
  LoopsStarted();
  Deliver(ZoneMoveFrame(1, 0, 65, 110, "A0100"));
  // The robot gets the frame before the old map is destroyed, and the view size and minimap are
  // set only after the new map is loaded.
  EXPECT_THAT(
      RigCallsOf({"RobotDllGetProtocol", "RobotDllSendProtocol", "MapMDllDestroy", "MapMDllInitialize",
                  "MapMDllLoadMap", "MapMDllSetViewRect", "ScrDllLoadMinimapSprite"}),
      ElementsAre("RobotDllGetProtocol 22", "RobotDllSendProtocol 4", "MapMDllDestroy", "MapMDllInitialize",
                  "MapMDllLoadMap .\\map\\A0100.min .\\map\\A0100.bit .\\map\\A0100.map",
                  "MapMDllSetViewRect 800,600", "ScrDllLoadMinimapSprite 1,0"));
  EXPECT_THAT(LoopsStarted(), ElementsAre(701));
  EXPECT_EQ(VoicesPlayingAfterAWhile(), 1);
  const GatewayCell gateway = Export<GamesDllGetGatewayLocFn>(host_, "GamesDllGetGatewayLoc")();
  EXPECT_EQ(gateway.x, 130);

  // The move animation: 15 steps of 200 ms, then play goes on in the new zone.
  for (int i = 0; i < 16; ++i) Play(201);
  ClearRecords();
  Play();
  EXPECT_EQ(CountOf(RigCalls(), "PointerDllDraw"), 1);
  EXPECT_EQ(enterInterface_, 0);
}

TEST_F(FieldHostTest, AZoneWithoutAGatewayKeepsThePreviousOne) {
  StartPlaying();
  Export<GamesDllZoneMoveFn>(host_, "GamesDllZoneMove")(5, 5, 10, 10);
  Deliver(Frame(0x23, {1}));
  Deliver(ZoneMoveFrame(5, 5, 10, 10, "A0000"));
  EXPECT_EQ(context_.zoneX, 5);
  const GatewayCell gateway = Export<GamesDllGetGatewayLocFn>(host_, "GamesDllGetGatewayLoc")();
  // (105, 142) is the gateway of the home zone, where this run started.
  EXPECT_EQ(gateway.x, 105);
  EXPECT_EQ(gateway.y, 142);
  for (int i = 0; i < 20; ++i) Play(201);  // and the marker stays off the zone map's table
}

TEST_F(FieldHostTest, ARefusedZoneChangeEndsTheWait) {
  StartPlaying();
  Export<GamesDllZoneMoveFn>(host_, "GamesDllZoneMove")(2, 0, 64, 95);
  Deliver(Frame(0x23, {0}));
  EXPECT_EQ(context_.zoneX, 0);
  ClearRecords();
  Play();
  EXPECT_EQ(CountOf(RigCalls(), "PointerDllDraw"), 1);
  // The records were cleared after the refusal, so this shows that the next frame does not repeat
  // the request.
  EXPECT_TRUE(sent_.empty());
}

TEST_F(FieldHostTest, AGatewayExitAnimatesAndReturnsToTheInterface) {
  StartPlaying();
  auto zoneMove = Export<GamesDllZoneMoveFn>(host_, "GamesDllZoneMove");
  zoneMove(1, 0, 0, 0);  // cell (0, 0) leaves, whatever the zone
  EXPECT_TRUE(sent_.empty());
  Play(201);
  Lines calls = RigCalls();
  EXPECT_EQ(CountOf(calls, "PointerDllDraw"), 0);
  EXPECT_EQ(CountOf(calls, "RobotDllDraw"), 0);
  EXPECT_EQ(RigCallsOf({"MapMDllDrawZoneMoveObjectAni"}).size(), 1u);
  // A zone answer after an exit commits the zone but asks for no move.
  Deliver(Frame(0x23, {1}));
  EXPECT_EQ(context_.zoneX, 1);
  EXPECT_TRUE(sent_.empty());
  // With the frame played above this makes fourteen steps, one short of the end; the fifteenth
  // sends the player back to the interface.
  for (int i = 0; i < 13; ++i) Play(201);
  EXPECT_EQ(enterInterface_, 0);
  Play(201);
  EXPECT_EQ(enterInterface_, 1);
}

TEST_F(FieldHostTest, AMoveInsideTheZoneChangesNothing) {
  StartPlaying();
  // Zone (0, 0) is the current one and the cell is not (0, 0), so this is neither a zone change
  // nor an exit.
  Export<GamesDllZoneMoveFn>(host_, "GamesDllZoneMove")(0, 0, 40, 40);
  Play();
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(CountOf(RigCalls(), "PointerDllDraw"), 1);
}

TEST_F(FieldHostTest, AZoneMoveAskedForWhileAFrameIsHandledWaitsForTheServer) {
  StartPlaying();
  // The robot asks for a move while it handles the zone-move frame itself.
  Export<void (*)(std::int32_t, std::int32_t, std::int32_t, std::int32_t)>(
      ComponentModule("GamesDllGetMyTypeHandle"), "RigArmZoneMove")(2, 0, 64, 95);
  Deliver(ZoneMoveFrame(1, 0, 65, 110, "A0100"));
  ASSERT_FALSE(sent_.empty());
  // The request made during the handling must outlast it: if the host set its animation state
  // afterwards, the wait for zone 2 would be lost.
  EXPECT_EQ(sent_.back(), (Bytes{0xF1, 0x08, 0x23, 2, 0, 0, 0, 0xF2}));
  // Waiting for the server's consent, not animating.
  ClearRecords();
  Play();
  EXPECT_EQ(CountOf(RigCalls(), "PointerDllDraw"), 1);
}

TEST_F(FieldHostTest, EntryOutsideTheHomeZoneLeavesOneMusicLoop) {
  StartPlaying({.zoneX = 1, .zoneY = 0});
  Export<GamesDllZoneMoveFn>(host_, "GamesDllZoneMove")(2, 0, 64, 95);
  Deliver(Frame(0x23, {1}));
  Deliver(ZoneMoveFrame(2, 0, 64, 95, "A0200"));
  EXPECT_EQ(VoicesPlayingAfterAWhile(), 1);
  // Back home: the home loop alone.
  Export<GamesDllZoneMoveFn>(host_, "GamesDllZoneMove")(0, 0, 55, 93);
  Deliver(Frame(0x23, {1}));
  // Drops the loops of the entry and the first move, so that only the return is measured.
  LoopsStarted();
  Deliver(ZoneMoveFrame(0, 0, 55, 93, "A0000"));
  EXPECT_THAT(LoopsStarted(), ElementsAre(700));
  EXPECT_EQ(VoicesPlayingAfterAWhile(), 1);
}

TEST_F(FieldHostTest, AZoneMoveFrameWithAnUnsafeMapNameIsRefused) {
  StartPlaying();
  const std::string longest(87, 'a');
  struct Case {
    const char* name;
    Bytes frame;
    bool accepted;
  };
  Bytes withoutEnd = ZoneMoveFrame(1, 0, 3, 4, "A0100");
  // The last byte is the closing F2, so the one before it is the zero that ends the name.
  withoutEnd[withoutEnd.size() - 2] = 'x';  // no zero byte inside the frame
  // The name must be a bare file name that ends inside the frame: separators, a drive, ".." and an
  // empty name are turned down. The longest accepted is 87 letters, 88 bytes with its zero.
  const Case cases[] = {
      {"plain", ZoneMoveFrame(1, 0, 3, 4, "A0100"), true},
      {"87 bytes", ZoneMoveFrame(1, 0, 3, 4, longest), true},
      {"88 bytes", ZoneMoveFrame(1, 0, 3, 4, longest + "a"), false},
      {"climbs", ZoneMoveFrame(1, 0, 3, 4, "..\\Dlls\\x"), false},
      {"dots", ZoneMoveFrame(1, 0, 3, 4, ".."), false},
      {"folder", ZoneMoveFrame(1, 0, 3, 4, "sub\\A0100"), false},
      {"slash", ZoneMoveFrame(1, 0, 3, 4, "/etc/passwd"), false},
      {"drive", ZoneMoveFrame(1, 0, 3, 4, "C:A0100"), false},
      {"empty", ZoneMoveFrame(1, 0, 3, 4, ""), false},
      {"no end", withoutEnd, false},
      {"too short", Frame(0x22, {1, 0, 0, 0, 3, 0}), false},
  };
  for (const Case& c : cases) {
    ClearRecords();
    LoopsStarted();
    Deliver(c.frame);
    // The three signs have to agree: a refused frame loads no map, is not handed to the robot and
    // starts no music.
    EXPECT_EQ(!RigCallsOf({"MapMDllLoadMap"}).empty(), c.accepted) << c.name;
    EXPECT_EQ(!RigCallsOf({"RobotDllGetProtocol"}).empty(), c.accepted) << c.name;
    EXPECT_EQ(!LoopsStarted().empty(), c.accepted) << c.name;
    // Lets an accepted move finish its fifteen steps, so that the next case starts from ordinary
    // play.
    for (int i = 0; i < 16; ++i) Play(201);
  }
}

}  // namespace
}  // namespace game_rig

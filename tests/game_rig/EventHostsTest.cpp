// The event hosts (the August-15 team event and the private combat)
// through their exports: the entry, the fixed map and gateway, the new life
// after a destruction, the event's end and the team result screens, the
// return to the lobby and the private combat's spectator notice; and, with
// the Velka host too, what a robot build without the new life leads to.
#include <algorithm>
#include <string>
#include <vector>

#include "GameRig.h"
#include "RivalsDll/UserRecord.h"
#include "RobotDll/RobotEntries.h"
#include "gamehost/HostEntries.h"
#include "platform/system.h"

namespace game_rig {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Lines = std::vector<std::string>;

constexpr int kAppearFrames = 20;
constexpr int kResultFrames = 50;

class EventHostsTest : public GameRigTest {
 protected:
  UserRecord* Own() {
    auto data =
        Export<RobotDllGetMytypeDataFn>(ComponentModule("GamesDllGetMyTypeHandle"), "RobotDllGetMytypeData");
    return data ? data() : nullptr;
  }
  // Started, the server's answer in and the entry animation played.
  void Enter(int host, const Options& more = {}) {
    Options options = more;
    options.mission = host;
    Start(options);
    AnswerZoneEnter();
    Play();
    ClearRecords();
  }
  int Presents() { return static_cast<int>(BlitCallsOf("BlitDllCurrentPrintExceptRect").size()); }
  Lines Sent() {
    Lines out;
    for (const Bytes& f : sent_) out.push_back(Hex(f));
    return out;
  }
  // The colour that dominates a pixel: 'r', 'g', 'b', or '?' when none does.
  static char Colour(std::uint32_t p) {
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    if (r > g && r > b) return 'r';
    if (g > r && g > b) return 'g';
    return b > r && b > g ? 'b' : '?';
  }
  // Of the last presented frame at (x, y).
  char ColourAt(int x, int y) {
    auto last = BIND_EXPORT(blit_, BlitDllTestLastFrame);
    int w = 0, h = 0;
    const int n = last(nullptr, 0, &w, &h);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(n));
    last(pixels.data(), n, &w, &h);
    if (x >= w || y >= h) return '?';
    return Colour(pixels[static_cast<std::size_t>(y) * w + x]);
  }
  HMODULE Robot() { return ComponentModule("GamesDllGetMyTypeHandle"); }
};

// ---- The two builds side by side --------------------------------------------------------

struct EventBuildCase {
  const char* name;
  int host;
  Lines entryFrames;  // in hex
  POINT ownAfterStart;
  bool zoneMapDrawn;  // the zone map picture at (screen width - 153, 14)
};

// Start at tick 100000: the private combat's cell is entry 100000 mod 21 =
// 19 of its table, (62, 145).
const EventBuildCase kEventBuilds[] = {
    {"August15", kEvent815Host, {"F1051A07F2", "F10901014700E900F2"}, {71 * 32, 233 * 32}, true},
    {"PrivateCombat", kPrivateCombatHost, {"F1051A07F2", "F10901023E009100F2"}, {62 * 32, 145 * 32}, false},
};

class EventBuildCaseTest : public EventHostsTest, public ::testing::WithParamInterface<EventBuildCase> {};

TEST_P(EventBuildCaseTest, EntryMapGatewayAndFrames) {
  const EventBuildCase& c = GetParam();
  // Whatever zone the context held, the event plays zone (0, 0).
  Prepare({.zoneX = 2, .zoneY = 1, .clockStart = 100000, .mission = c.host});
  ASSERT_FALSE(HasFatalFailure());

  Initialize();
  EXPECT_TRUE(boxes_.empty());  // every component came from the build's own paths
  EXPECT_THAT(RigCallsOf({"MapMDllLoadMap"}),
              ElementsAre("MapMDllLoadMap .\\map\\MS_02.min .\\map\\MS_02.bit .\\map\\MS_02.map"));
  EXPECT_EQ(context_.zoneX, 0);
  EXPECT_EQ(context_.zoneY, 0);
  const GatewayCell gateway = Export<GamesDllGetGatewayLocFn>(host_, "GamesDllGetGatewayLoc")();
  EXPECT_EQ(gateway.x, 56);
  EXPECT_EQ(gateway.y, 94);
  ASSERT_NE(Own(), nullptr);
  EXPECT_EQ(Own()->x, c.ownAfterStart.x);
  EXPECT_EQ(Own()->y, c.ownAfterStart.y);
  EXPECT_THAT(Sent(), ElementsAreArray(c.entryFrames));
  EXPECT_EQ(plat::GetFocus(), main_);

  AnswerZoneEnter();
  Play();
  ClearRecords();
  Play();
  const Lines zoneMap = BlitCallsOf("BlitDllPreviousPrintSprite");
  const bool drawn = std::any_of(zoneMap.begin(), zoneMap.end(), [](const std::string& line) {
    return line.find(",647,14)") != std::string::npos;
  });
  EXPECT_EQ(drawn, c.zoneMapDrawn);

  // The shutdown sends the drop answer and the shutdown location only.
  ClearRecords();
  Destroy();
  EXPECT_THAT(Sent(), ElementsAre("F10405F2", "F1051A05F2"));
}

INSTANTIATE_TEST_SUITE_P(Builds, EventBuildCaseTest, ::testing::ValuesIn(kEventBuilds),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A new life ---------------------------------------------------------------------------

// A destroyed robot gets its event equipment again and appears once; play
// then goes on, and the private combat puts it on a cell of its table.
TEST_F(EventHostsTest, DestroyedRobotAppearsAgainOnce) {
  for (int host : {kEvent815Host, kPrivateCombatHost}) {
    SCOPED_TRACE(host);
    Enter(host);
    const POINT before{Own()->x, Own()->y};
    context_.bodyEnergy = kBodyLeaveGame;
    // The frame's tick is 7 past a multiple of 21: entry 7 of the private
    // combat's table, (258, 87).
    const DWORD now = plat::GetTickCount();
    Play(21 + (7 + 21 - now % 21) % 21);
    EXPECT_THAT(RigCallsOf({"RobotDllSetNewUser"}), ElementsAre("RobotDllSetNewUser"));
    EXPECT_EQ(Presents(), 1 + kAppearFrames);
    EXPECT_EQ(context_.bodyEnergy, 100);
    EXPECT_EQ(enterInterface_, 0);
    const POINT after = host == kPrivateCombatHost ? POINT{258 * 32, 87 * 32} : before;
    EXPECT_EQ(Own()->x, after.x);
    EXPECT_EQ(Own()->y, after.y);
    ClearRecords();
    for (int i = 0; i < 3; ++i) Play();
    EXPECT_EQ(Presents(), 3);
    EXPECT_TRUE(RigCallsOf({"RobotDllSetNewUser"}).empty());
    EndGame();
  }
}

// A robot build without the new life cannot take the event equipment
// again. After a defeat (the end mark) the player then leaves for the lobby
// once in every event host, and the end mark does not replay the appear
// animation frame after frame; after a team result the robot appears once
// and play goes on.
struct NoNewLifeCase {
  const char* name;
  int host;
  bool teamResult;      // the team result in place of a defeat
  WPARAM returnWParam;  // of the WM_ENTER_INTERFACE, after a defeat
};

const NoNewLifeCase kNoNewLife[] = {
    {"August15Defeat", kEvent815Host, false, 1},
    {"PrivateCombatDefeat", kPrivateCombatHost, false, 1},
    {"VelkaDefeat", kVelkaHost, false, 0},
    {"August15TeamResult", kEvent815Host, true, 0},
    {"PrivateCombatTeamResult", kPrivateCombatHost, true, 0},
};

void PrintTo(const NoNewLifeCase& c, std::ostream* os) { *os << c.name; }

class NoNewLifeTest : public EventHostsTest, public ::testing::WithParamInterface<NoNewLifeCase> {};

TEST_P(NoNewLifeTest, LeavesAfterADefeatAndPlaysOnAfterATeamResult) {
  const NoNewLifeCase& c = GetParam();
  Enter(c.host, {.standIns = {{"robot", "Dlls/GamePlugins/NoNewLifeRobotDll.so"}}});
  ASSERT_FALSE(HasFatalFailure());
  context_.currentScreenId = 30;
  if (c.teamResult) {
    Deliver(Frame(0x29, {0, 0, 0, 0, 0}));
    EXPECT_EQ(Presents(), kResultFrames + kAppearFrames);  // the picture, then the robot appears
    ClearRecords();
  } else {
    context_.bodyEnergy = kBodyLeaveGame;
  }
  for (int i = 0; i < 3; ++i) Play();
  EXPECT_EQ(Presents(), 3);
  if (c.teamResult) {
    EXPECT_EQ(enterInterface_, 0);
    EXPECT_EQ(context_.currentScreenId, 30);
    return;
  }
  EXPECT_EQ(enterInterface_, 1);
  EXPECT_EQ(enterInterfaceWParam_, c.returnWParam);
  EXPECT_EQ(context_.nextScreenId, 4);
  EXPECT_EQ(context_.currentScreenId, 4);
  EXPECT_NE(context_.bodyEnergy, kBodyLeaveGame);
}

INSTANTIATE_TEST_SUITE_P(Hosts, NoNewLifeTest, ::testing::ValuesIn(kNoNewLife),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The event end, and pictures asked for again ------------------------------------------

const int kEventHosts[] = {kEvent815Host, kPrivateCombatHost, kVelkaHost};

// Two event ends in one pass of the main loop: one picture (five seconds)
// and one switch to the lobby, in every event host.
TEST_F(EventHostsTest, TwoEventEndsInOnePassShowOnePicture) {
  for (int host : kEventHosts) {
    SCOPED_TRACE(host);
    Enter(host);
    const DWORD before = plat::GetTickCount();
    Deliver(Frame(0x28));
    Deliver(Frame(0x28));
    EXPECT_EQ(Presents(), kResultFrames);
    EXPECT_LT(plat::GetTickCount() - before, 6000u);
    plat::PumpMessages();
    EXPECT_EQ(enterInterface_, 1);
    EndGame();
  }
}

// The server's event start, or a team result, sent ten times while its
// picture shows: the repeats wait in the receive ring and come in one pass
// after it; they show nothing and give no new life. The robot and the
// other players still get every team result. Once the game has drawn a
// frame of its own, the next one shows again.
struct RepeatCase {
  const char* name;
  int host;
  Bytes frame;
  int presents;  // of one picture, with the new life's appear animation
  Lines eachGives;
};

const RepeatCase kRepeats[] = {
    {"VelkaStart",
     kVelkaHost,
     Frame(0x2B),
     kResultFrames,
     {"RobotDllSetNewUser", "RivalsDllAllUser_ZeroScore"}},
    {"August15TeamResult",
     kEvent815Host,
     Frame(0x29, {1, 0, 0}),
     kResultFrames + kAppearFrames,
     {"RobotDllSetNewUser"}},
};

void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }

class RepeatedPictureTest : public EventHostsTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatedPictureTest, RepeatsInOnePassShowNothing) {
  const RepeatCase& c = GetParam();
  Enter(c.host);
  ASSERT_FALSE(HasFatalFailure());
  const DWORD before = plat::GetTickCount();
  for (int i = 0; i < 10; ++i) Deliver(c.frame);
  EXPECT_LT(plat::GetTickCount() - before, 7000u);
  EXPECT_EQ(Presents(), c.presents);
  EXPECT_THAT(RigCallsOf({"RobotDllSetNewUser", "RivalsDllAllUser_ZeroScore"}),
              ElementsAreArray(c.eachGives));
  if (c.frame[2] == 0x29) {
    EXPECT_EQ(RigCallsOf({"RobotDllGetProtocol", "RivalsDllSCProtocol"}).size(), 20u);
  }
  Play();
  ClearRecords();
  Deliver(c.frame);
  EXPECT_EQ(Presents(), c.presents);
  EXPECT_THAT(RigCallsOf({"RobotDllSetNewUser", "RivalsDllAllUser_ZeroScore"}),
              ElementsAreArray(c.eachGives));
}

INSTANTIATE_TEST_SUITE_P(Pictures, RepeatedPictureTest, ::testing::ValuesIn(kRepeats),
                         [](const auto& info) { return std::string(info.param.name); });

// A close asked for while an event picture shows (the window's close
// button, or a signal) ends the picture at once: the close path runs
// without waiting out its five seconds.
TEST_F(EventHostsTest, ACloseRequestEndsThePicture) {
  for (int host : kEventHosts) {
    SCOPED_TRACE(host);
    Enter(host);
    // The close comes while the picture's fifth frame is drawn.
    Export<void (*)(int)>(Robot(), "RigPostCloseAtDraw")(5);
    const DWORD before = plat::GetTickCount();
    Deliver(Frame(0x28));
    EXPECT_EQ(Presents(), 5);
    EXPECT_LT(plat::GetTickCount() - before, 1000u);
    EndGame();
  }
}

// ---- The result screens and the way back --------------------------------------------------

struct ResultCase {
  const char* name;
  Bytes frame;
  Lines handlers;  // the components that got the frame, in order
  char picture;    // the picture's colour, or 0 for no screen
  bool newLife;
  bool lobby;  // the game ends in the lobby
};

const ResultCase kResults[] = {
    {"TeamGains",
     Frame(0x29, {1, 0, 0}),
     {"RobotDllGetProtocol 29", "RivalsDllSCProtocol 29"},
     'b',
     true,
     false},
    {"TeamLoses",
     Frame(0x29, {0, 0, 0}),
     {"RobotDllGetProtocol 29", "RivalsDllSCProtocol 29"},
     'r',
     true,
     false},
    {"OtherResult", Frame(0x29, {2}), {"RobotDllGetProtocol 29", "RivalsDllSCProtocol 29"}, 0, false, false},
    // Without its result byte the frame shows nothing (its end byte is no result).
    {"NoResultByte", Frame(0x29), {"RobotDllGetProtocol 29", "RivalsDllSCProtocol 29"}, 0, false, false},
    {"EventEnd", Frame(0x28), {}, 'g', false, true},
    {"EventEndWithPayload", Frame(0x28, {9, 9, 9, 9}), {}, 'g', false, true},
};

class EventResultTest : public EventHostsTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(EventResultTest, PictureForFiftyPacedFramesThenNewLifeOrLobby) {
  const ResultCase& c = GetParam();
  for (int host : {kEvent815Host, kPrivateCombatHost}) {
    SCOPED_TRACE(host);
    Enter(host);
    context_.currentScreenId = 30;
    context_.nextScreenId = 0;
    // A point of the picture's fill, left of its label; the screen as it
    // was when the new life began, after the picture's frames.
    constexpr int kProbeX = 306, kProbeY = 60;
    Export<void (*)(std::int32_t, std::int32_t)>(Robot(), "RigSetProbe")(kProbeX, kProbeY);
    const DWORD before = plat::GetTickCount();
    Deliver(c.frame);
    EXPECT_THAT(RigCallsOf({"RobotDllGetProtocol", "RivalsDllSCProtocol"}), ElementsAreArray(c.handlers));
    if (c.picture) {
      EXPECT_EQ(Presents(), kResultFrames + (c.newLife ? kAppearFrames : 0));
      EXPECT_GE(plat::GetTickCount() - before, 5000u);
      // The picture, 203 pixels wide, centred at y 50.
      const Lines prints = BlitCallsOf("BlitDllPreviousPrintSprite");
      EXPECT_TRUE(std::any_of(prints.begin(), prints.end(),
                              [](const std::string& l) { return l.find(",298,50)") != std::string::npos; }));
      const char shown = c.newLife ? Colour(Export<std::uint32_t (*)()>(Robot(), "RigProbeAtNewLife")())
                                   : ColourAt(kProbeX, kProbeY);
      EXPECT_EQ(shown, c.picture);
    } else {
      EXPECT_EQ(Presents(), 0);
    }
    EXPECT_EQ(RigCallsOf({"RobotDllSetNewUser"}).size(), c.newLife ? 1u : 0u);
    plat::PumpMessages();
    EXPECT_EQ(enterInterface_, c.lobby ? 1 : 0);
    if (c.lobby) {
      EXPECT_EQ(enterInterfaceWParam_, 1u);
      EXPECT_EQ(context_.nextScreenId, 4);
      EXPECT_EQ(context_.currentScreenId, 4);
    } else {
      EXPECT_EQ(context_.currentScreenId, 30);
    }
    EndGame();
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, EventResultTest, ::testing::ValuesIn(kResults),
                         [](const auto& info) { return std::string(info.param.name); });

// A gateway exit also ends in the lobby, as current and as next screen.
TEST_F(EventHostsTest, GatewayExitReturnsToTheLobby) {
  for (int host : {kEvent815Host, kPrivateCombatHost}) {
    SCOPED_TRACE(host);
    Enter(host);
    context_.currentScreenId = 30;
    Export<GamesDllZoneMoveFn>(host_, "GamesDllZoneMove")(0, 0, 0, 0);
    for (int i = 0; i < 200 && enterInterface_ == 0; ++i) Play();
    EXPECT_EQ(enterInterface_, 1);
    EXPECT_EQ(enterInterfaceWParam_, 1u);
    EXPECT_EQ(context_.nextScreenId, 4);
    EXPECT_EQ(context_.currentScreenId, 4);
    const GatewayCell gateway = Export<GamesDllGetGatewayLocFn>(host_, "GamesDllGetGatewayLoc")();
    EXPECT_EQ(gateway.x, 56);
    EXPECT_EQ(gateway.y, 94);
    EndGame();
  }
}

// ---- The private combat's spectator notice ------------------------------------------------

class SpectatorNoticeTest : public EventHostsTest {
 protected:
  void SetUp() override {
    static const plat::StringTableEntry kTexts[] = {{5601, "spectator"}};
    plat::RegisterStringTable(plat::GetMainModule(), kTexts, std::size(kTexts));
  }
  // MsgRobotData with `entered` at [11]; `length` cuts the frame shorter.
  void RobotData(BYTE entered, int length = 13) {
    Bytes f = Frame(0x02, {0, 0, 0, 0, 0, 0, 0, 0, entered});
    f.resize(static_cast<std::size_t>(length) - 1);
    f.push_back(frame::kEnd);
    f[1] = static_cast<BYTE>(length);
    Deliver(f);
  }
};

// Without a robot-data frame the player only watches: the notice shows
// from the first frame without the connection notice; byte 11 = 1 stops it
// at once, 0 brings it back; a frame that ends before byte 11 changes
// nothing; after 20 seconds it never comes back, not even in the next
// private-combat game of the run.
TEST_F(SpectatorNoticeTest, FollowsTheEnteredByteForTwentySecondsOncePerRun) {
  Start({.mission = kPrivateCombatHost});
  Play();
  EXPECT_TRUE(NoticeCalls().empty());  // the connection notice is open
  AnswerZoneEnter();
  ClearRecords();
  Play();
  EXPECT_THAT(NoticeCalls(), ElementsAre("BlitDllDrawRect(260,30,540,150,0xC0C0C0)",
                                         "BlitDllDrawTextEx(280,50,520,130,spectator,0xC0DCC0,2,0)"));

  RobotData(1, 12);  // its last byte is the frame's end, not the entered byte
  ClearRecords();
  Play();
  EXPECT_EQ(NoticeCalls().size(), 2u);

  RobotData(1);
  EXPECT_THAT(RigCallsOf({"RobotDllGetProtocol"}), ElementsAre("RobotDllGetProtocol 02"));
  ClearRecords();
  Play(5000);
  EXPECT_TRUE(NoticeCalls().empty());
  RobotData(0);
  ClearRecords();
  Play(9000);  // 14 s
  EXPECT_EQ(NoticeCalls().size(), 2u);
  ClearRecords();
  Play(6100);  // 20.1 s: the last frame that shows it
  EXPECT_EQ(NoticeCalls().size(), 2u);
  ClearRecords();
  Play();
  EXPECT_TRUE(NoticeCalls().empty());

  Destroy();
  Initialize();
  AnswerZoneEnter();
  ClearRecords();
  for (int i = 0; i < 3; ++i) Play();
  EXPECT_TRUE(NoticeCalls().empty());
}

// The August-15 event has no notice.
TEST_F(SpectatorNoticeTest, AugustEventShowsNone) {
  Enter(kEvent815Host);
  for (int i = 0; i < 3; ++i) Play();
  EXPECT_TRUE(NoticeCalls().empty());
}

}  // namespace
}  // namespace game_rig

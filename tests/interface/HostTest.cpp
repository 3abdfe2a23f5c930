// The interface host through its real exports, with probe screens at the
// screen table's paths.
#include <iterator>

#include "InterfaceFixture.h"
#include "ScreenKit/ScreenIds.h"

namespace interface_test {
namespace {

constexpr const char* kChatBoxMissing =
    ".\\Dlls\\InterfacePlugins\\ChatPanelDll.dllfile이 발견되지 않습니다.";
constexpr const char* kUnknownScreen = "알 수없는 Dll입니다.";

class HostTest : public InterfaceTest {
 protected:
  // Probes at the login, menu, lobby, mission room and web board paths.
  void SetUp() override {
    MakeGameFolder({{"InterfacePlugins/LoginScreenDll.so", kProbe},
                    {"InterfacePlugins/MenuScreen.so", kProbe},
                    {"InterfacePlugins/LobbyScreenDll.so", kProbe},
                    {"InterfacePlugins/MissionScreenDll.so", kProbe},
                    {"InterfacePlugins/BoardScreenDll.so", kProbe},
                    {"InterfacePlugins/SignUpScreenDll.so", kProbeNoPlay}});
    StartLibraries();
  }
  ProbeState* Login() { return Probe("InterfacePlugins\\LoginScreenDll.dll"); }
  ProbeState* Menu() { return Probe("InterfacePlugins\\MenuScreen.dll"); }

  // The active screen leaves for `next` the way a screen does.
  void Leave(ScreenId next, WPARAM wParam = 0, LPARAM lParam = 0) {
    context_.nextScreenId = next;
    plat::SendMessage(main_, WM_PLUGIN_DESTROY, wParam, lParam);
  }
};

TEST_F(HostTest, FirstScreenFollowsWhatWasShownBefore) {
  struct Case {
    std::int16_t current;
    std::uint16_t next;
    const char* path;
  };
  const Case cases[] = {
      {0, 0, kLoginPath},                                                 // first entry of the run
      {ScreenLobby, 0, ".\\Dlls\\InterfacePlugins\\LobbyScreenDll.dll"},  // back from a Velka game
      {ScreenStorage, 0, kMenuPath},                                      // back from any other game
      {ScreenMission, ScreenMission, ".\\Dlls\\InterfacePlugins\\MissionScreenDll.dll"},  // host wrote 15
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    context_.currentScreenId = c.current;
    context_.nextScreenId = c.next;
    received_.clear();
    StartHost();
    // Loaded (sent, not posted) before the host's initialisation returned.
    EXPECT_EQ(LastLoadPath(), c.path);
    EXPECT_NE(context_.hPlugin, nullptr);
    EXPECT_EQ(static_cast<ScreenId>(context_.currentScreenId), context_.nextScreenId);
    entries_.dllDestroy();
  }
  EXPECT_EQ(Login()->initCount, 1);
  // Leaving for a game destroys the active screen first.
  EXPECT_EQ(Login()->destroyCount, 1);
  // Each entry reports the missing chat box once.
  EXPECT_EQ(CountBoxes(kChatBoxMissing), 4);
}

TEST_F(HostTest, EveryScreenIdLeadsToItsLibrary) {
  const std::pair<ScreenId, const char*> table[] = {
      {1, ".\\Dlls\\InterfacePlugins\\IntroScreenDll.dll"},
      {2, ".\\Dlls\\InterfacePlugins\\LoginScreenDll.dll"},
      {3, ".\\Dlls\\InterfacePlugins\\SignUpScreenDll.dll"},
      {4, ".\\Dlls\\InterfacePlugins\\LobbyScreenDll.dll"},
      {5, ".\\Dlls\\InterfacePlugins\\MenuScreen.dll"},
      {6, ".\\Dlls\\InterfacePlugins\\CasinoScreenDll.dll"},
      {7, ".\\Dlls\\TacticsScreenDll.dll"},
      {8, ".\\Dlls\\InterfacePlugins\\BankScreenDll.dll"},
      {9, ".\\Dlls\\InterfacePlugins\\ArmoryScreenDll.dll"},
      {11, ".\\Dlls\\InterfacePlugins\\BoardScreenDll.dll"},
      {12, ".\\Dlls\\InterfacePlugins\\BoardWriteScreenDll.dll"},
      {13, ".\\Dlls\\InterfacePlugins\\BoardReadScreenDll.dll"},
      {14, ".\\Dlls\\InterfacePlugins\\StorageScreenDll.dll"},
      {15, ".\\Dlls\\InterfacePlugins\\MissionScreenDll.dll"},
      {16, ".\\Dlls\\InterfacePlugins\\IdCheckScreenDll.dll"},
      {100, ".\\Dlls\\InterfacePlugins\\RouletteMiniDll.dll"},
      {101, ".\\Dlls\\InterfacePlugins\\PampamMiniDll.dll"},
      {102, ".\\Dlls\\InterfacePlugins\\SlotMiniDll.dll"},
      {402, ".\\Dlls\\GamePlugins\\Eve_Velka_RoomScreen.dll"},
  };
  StartHost();
  forwardLoads_ = false;  // only the login probe runs: it leaves for every id in turn
  for (const auto& [id, path] : table) {
    SCOPED_TRACE(id);
    entries_.load(reinterpret_cast<WPARAM>(kLoginPath), 0);
    Leave(id);
    Pump();
    EXPECT_EQ(LastLoadPath(), path);
    EXPECT_EQ(static_cast<ScreenId>(context_.currentScreenId), id);
  }
  EXPECT_EQ(CountBoxes(kUnknownScreen), 0);

  // Ids outside the table: reported, the id is taken, the path stays (the
  // screen that left is loaded again).
  for (ScreenId id : {ScreenId{0}, ScreenId{10}, ScreenId{17}, ScreenId{999}}) {
    SCOPED_TRACE(id);
    entries_.load(reinterpret_cast<WPARAM>(kLoginPath), 0);
    Leave(ScreenLogin);
    Pump();
    entries_.load(reinterpret_cast<WPARAM>(kLoginPath), 0);
    Leave(id);
    Pump();
    EXPECT_EQ(LastLoadPath(), kLoginPath);
    EXPECT_EQ(context_.currentScreenId, static_cast<std::int16_t>(id));
  }
  EXPECT_EQ(CountBoxes(kUnknownScreen), 4);
}

TEST_F(HostTest, GameEntryIdsPostTheirMessageAfterTheScreenLeft) {
  struct Case {
    ScreenId id;
    WPARAM wParam;
    LPARAM lParam;
    UINT message;
    WPARAM postedW;
    LPARAM postedL;
  };
  const Case cases[] = {
      {ScreenGameField, 7, 9, WM_ENTER_FIELD, 0, 0},  // always 0, 0
      {ScreenSoloMission, 1, 0, WM_ENTER_SOLO_MISSION, 1, 0},
      {ScreenSoloMission, 2, 5, WM_ENTER_SOLO_MISSION, 2, 5},
      {ScreenMultiMission, 1, 0, WM_ENTER_MULTI_MISSION, 1, 0},
      {ScreenMatch, 2, 0, WM_ENTER_MATCH, 2, 0},
      {ScreenEvent, 3, 0, WM_ENTER_EVENT, 3, 0},
      {ScreenBeginner, 4, 0, WM_ENTER_BEGINNER, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    context_.currentScreenId = 0;
    StartHost();
    const int destroyed = Login()->destroyCount;
    received_.clear();
    Leave(c.id, c.wParam, c.lParam);
    EXPECT_EQ(Login()->destroyCount, destroyed + 1);
    Pump();
    auto posted = ReceivedOf(c.message);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].wParam, c.postedW);
    EXPECT_EQ(posted[0].lParam, c.postedL);
    EXPECT_TRUE(ReceivedOf(WM_PLUGIN_LOAD).empty());
    EXPECT_EQ(context_.currentScreenId, ScreenLogin);  // the screen that left

    // No screen is active now: frames neither play nor present.
    const int played = Login()->doPlayCount;
    ClearBlitLog();
    Frame();
    EXPECT_EQ(Login()->doPlayCount, played);
    EXPECT_EQ(CountOf(BlitLog(), "BlitDllCurrentPrint"), 0);
    // A second destroy of the same screen changes nothing.
    Leave(c.id, c.wParam, c.lParam);
    Pump();
    EXPECT_EQ(ReceivedOf(c.message).size(), 1u);
    EXPECT_EQ(Login()->destroyCount, destroyed + 1);
    entries_.dllDestroy();
  }
}

TEST_F(HostTest, FramesPresentOnlyWhatTheScreenDrew) {
  StartHost();
  ProbeState* login = Login();
  context_.presentExceptRect = RECT{300, 260, 500, 282};
  ClearBlitLog();
  Frame();
  EXPECT_EQ(login->doPlayCount, 1);
  EXPECT_EQ(CountOf(BlitLog(), "BlitDllCurrentPrintExceptRect(300,260,500,282)"), 1);

  // A screen that did not draw gets no present for that frame.
  login->doPlayResult = 0;
  ClearBlitLog();
  Frame();
  EXPECT_EQ(login->doPlayCount, 2);
  EXPECT_EQ(CountOf(BlitLog(), "BlitDllCurrentPrint"), 0);

  // The web board presents through its seven rectangles.
  login->doPlayResult = 1;
  Leave(ScreenBoard);
  Pump();
  ClearBlitLog();
  Frame();
  const std::string log = BlitLog();
  EXPECT_EQ(CountOf(log, "BlitDllCurrentPrintExceptRects(7)"), 1);
  EXPECT_EQ(CountOf(log, "BlitDllCurrentPrintExceptRect("), 0);
}

TEST_F(HostTest, InterfaceSoundsAreRegisteredAndPlayedEveryFrame) {
  StartHost();
  const int ids[] = {118, 105, 106, 119, 120, 121, 133, 134, 143, 148, 200};
  ProbeState* login = Login();
  for (int id : ids) login->sounds[login->soundCount++] = id;
  Frame();
  AudioDllStartedVoice started[32];
  const int n = Audio<AudioDllTestTakeStartedFn>("AudioDllTestTakeStarted")(started, 32);
  std::vector<int> startedIds;
  for (int i = 0; i < n; ++i) startedIds.push_back(started[i].id);
  EXPECT_EQ(startedIds, std::vector<int>(std::begin(ids), std::end(ids)));

  // Sounds queued while no screen is active still play at the next frame.
  Leave(ScreenGameField);
  const std::int32_t block[2] = {0, 0};
  Audio<SoundMDllPlaySettingFn>("SoundMDllPlaySetting")(block, 119);
  Frame();
  EXPECT_EQ(Audio<AudioDllTestTakeStartedFn>("AudioDllTestTakeStarted")(started, 32), 1);
}

TEST_F(HostTest, FramesAndMessagesReachTheActiveScreen) {
  StartHost();
  ProbeState* login = Login();
  BYTE frame[] = {0xF1, 5, 11, 0, 0xF2};
  entries_.getProtocol(frame, sizeof frame);
  EXPECT_EQ(login->protocolCount, 1);
  plat::SendMessage(main_, WM_SHOW_CHATBOX, 1, 0);
  EXPECT_EQ(login->lastMessage, WM_SHOW_CHATBOX);

  // After it left, nothing more reaches it.
  Leave(ScreenGameField);
  const int messages = login->messageCount;
  entries_.getProtocol(frame, sizeof frame);
  plat::SendMessage(main_, WM_MOUSEMOVE, 0, 0);
  EXPECT_EQ(login->protocolCount, 1);
  EXPECT_EQ(login->messageCount, messages);
}

TEST_F(HostTest, AFailedLoadLeadsBackToTheMainMenu) {
  StartHost();
  // No library at the casino's path: after its one box, which says what
  // failed and why, the main menu is loaded.
  const std::size_t before = boxes_.size();
  Leave(ScreenCasino);
  Pump();
  ASSERT_EQ(boxes_.size(), before + 1);
  const std::string failed = " .\\Dlls\\InterfacePlugins\\CasinoScreenDll.dll : Loading에 실패하였습니다\n";
  EXPECT_EQ(boxes_.back().substr(0, failed.size()), failed);
  EXPECT_NE(boxes_.back().find("CasinoScreenDll.so"), std::string::npos) << boxes_.back();
  EXPECT_EQ(LastLoadPath(), kMenuPath);
  EXPECT_EQ(context_.currentScreenId, ScreenMenu);
  ASSERT_EQ(Menu()->initCount, 1);
  // The menu draws, is presented and hears the mouse.
  ClearBlitLog();
  Frame();
  EXPECT_EQ(CountOf(BlitLog(), "BlitDllCurrentPrint"), 1);
  const int messages = Menu()->messageCount;
  plat::SendMessage(main_, WM_LBUTTONDOWN, 0, 0);
  EXPECT_GT(Menu()->messageCount, messages);

  // A library without DllDoPlay is not initialised; the menu follows again.
  Leave(ScreenSignUp);
  Pump();
  EXPECT_EQ(boxes_.back(), " Function load에 실패하였습니다.");
  EXPECT_EQ(Probe("InterfacePlugins\\SignUpScreenDll.dll")->initCount, 0);
  EXPECT_EQ(Menu()->initCount, 2);
  EXPECT_EQ(context_.currentScreenId, ScreenMenu);
}

// Without a main menu to go back to, a failed load leaves no screen active
// and loads nothing more.
TEST_F(InterfaceTest, AFailedLoadOfTheMainMenuTriesNoFurther) {
  MakeGameFolder({{"InterfacePlugins/LoginScreenDll.so", kProbe}});
  StartLibraries();
  StartHost();
  context_.nextScreenId = ScreenMenu;
  plat::SendMessage(main_, WM_PLUGIN_DESTROY, 0, 0);
  Pump();
  Pump();
  EXPECT_EQ(ReceivedOf(WM_PLUGIN_LOAD).size(), 2u);  // the login, then the menu once
  EXPECT_EQ(context_.hPlugin, nullptr);
  ClearBlitLog();
  Frame();
  EXPECT_EQ(CountOf(BlitLog(), "BlitDllCurrentPrint"), 0);
}

TEST_F(HostTest, AScreenVisitedAgainRunsInTheModuleAlreadyLoaded) {
  StartHost();
  HMODULE first = context_.hPlugin;
  Leave(ScreenMenu);
  Pump();
  EXPECT_EQ(Menu()->initCount, 1);
  Leave(ScreenLogin);
  Pump();
  EXPECT_EQ(context_.hPlugin, first);
  // The library's statics kept what the first visit left.
  EXPECT_EQ(Login()->initCount, 2);
  EXPECT_EQ(Login()->destroyCount, 1);
}

TEST_F(HostTest, DestroyingTheHostDestroysAScreenStillActive) {
  StartHost();
  entries_.dllDestroy();
  EXPECT_EQ(Login()->destroyCount, 1);
  EXPECT_EQ(context_.hChatBoxDll, nullptr);
  entries_.dllDestroy();  // a second call finds no host
  EXPECT_EQ(Login()->destroyCount, 1);
}

}  // namespace
}  // namespace interface_test

// The outside screens' stand-ins under the real host, driven by keys and
// clicks as a user drives them.
#include "InterfaceFixture.h"
#include "ScreenKit/DialogBox.h"
#include "ScreenKit/ScreenIds.h"

namespace interface_test {
namespace {

class StandInTest : public InterfaceTest {
 protected:
  void SetUp() override {
    std::map<std::string, fs::path> screens;
    for (const char* name : {"IntroScreenDll", "LoginScreenDll", "MenuScreen", "BoardWriteScreenDll",
                             "BoardReadScreenDll", "RouletteMiniDll", "PampamMiniDll", "SlotMiniDll"}) {
      const std::string file = std::string("InterfacePlugins/") + name + ".so";
      screens[file] = kStandIns / (std::string(name) + ".so");
    }
    MakeGameFolder(screens);
    StartLibraries();
    StartHost();
  }
  ScreenId Current() const { return static_cast<ScreenId>(context_.currentScreenId); }
  // Runs a few frames and handles what they posted.
  // Types a user id into the login's line, presses Enter, and the server takes the login.
  void LogIn() {
    plat::test::InjectText("pilot7");
    Pump();
    Key(VK_RETURN);
    Frames();
    Answer(kLoginAccepted);
  }
  // The game server's answer to a login.
  void Answer(BYTE code) {
    BYTE frame[] = {0xF1, 5, kLoginId, code, 0xF2};
    entries_.getProtocol(frame, sizeof frame);
    Pump();
    Frames();
  }
  std::vector<std::vector<BYTE>> LoginsSent() const {
    std::vector<std::vector<BYTE>> logins;
    for (const auto& f : sentFrames_)
      if (f.size() > 2 && f[2] == kLoginId) logins.push_back(f);
    return logins;
  }
  static constexpr BYTE kLoginId = 0x60;
  static constexpr BYTE kLoginAccepted = 1;
  static constexpr BYTE kLoginWrong = 2;
  void Frames(int n = 2) {
    for (int i = 0; i < n; ++i) {
      Frame();
      Pump();
    }
  }
};

TEST_F(StandInTest, LoginSendsTheIdAndPasswordAndLeadsOnOnlyWhenTheServerTakesThem) {
  EXPECT_EQ(Current(), ScreenLogin);
  Frames();
  // The edit line is left out of the present.
  EXPECT_GT(context_.presentExceptRect.left, 0);

  // Enter on an empty line asks for an id and stays.
  Key(VK_RETURN);
  Frames();
  EXPECT_EQ(Current(), ScreenLogin);
  EXPECT_GE(CountOf(BlitLog(), "게임 ID를 입력해 주세요."), 1);
  Key(VK_RETURN);  // closes the box
  EXPECT_TRUE(LoginsSent().empty());

  // The id, Tab, the password, Enter: one login frame, and a wait.
  plat::test::InjectText("pilot7");
  Pump();
  Key(VK_TAB);
  plat::test::InjectText("pw9");
  Pump();
  Key(VK_RETURN);
  Frames();
  ASSERT_EQ(LoginsSent().size(), 1u);
  EXPECT_EQ(LoginsSent()[0],
            (std::vector<BYTE>{0xF1, 0x0F, 0x60, 'p', 'i', 'l', 'o', 't', '7', 0, 'p', 'w', '9', 0, 0xF2}));
  EXPECT_GE(CountOf(BlitLog(), "서버에 접속하는 중입니다."), 1);

  // The box opens where the edit lines lie: they go while it is shown.
  const HWND idLine = plat::GetDlgItem(main_, 2001), passwordLine = plat::GetDlgItem(main_, 2002);
  EXPECT_FALSE(plat::IsWindowVisible(idLine));
  EXPECT_EQ(context_.presentExceptRect.left, 0);

  // A wrong login says so and stays, the password line emptied for another try.
  Answer(kLoginWrong);
  EXPECT_EQ(Current(), ScreenLogin);
  EXPECT_GE(CountOf(BlitLog(), "게임 ID 또는 비밀번호가 맞지 않습니다."), 1);
  EXPECT_EQ(context_.gameId, "");
  Key(VK_RETURN);  // closes the box
  EXPECT_TRUE(plat::IsWindowVisible(idLine));
  EXPECT_GT(context_.presentExceptRect.left, 0);
  EXPECT_EQ(plat::GetFocus(), passwordLine);
  plat::test::InjectText("pw10");
  Pump();
  Key(VK_RETURN);
  Frames();
  ASSERT_EQ(LoginsSent().size(), 2u);
  EXPECT_EQ(LoginsSent()[1], (std::vector<BYTE>{0xF1, 0x10, 0x60, 'p', 'i', 'l', 'o', 't', '7', 0, 'p', 'w',
                                                '1', '0', 0, 0xF2}));

  // The right one leads to the menu with the game id.
  Answer(kLoginAccepted);
  EXPECT_EQ(context_.gameId, "pilot7");
  EXPECT_EQ(Current(), ScreenMenu);
  EXPECT_EQ(LastLoadPath(), kMenuPath);
  // The edit line went with the login screen; the menu has the keys.
  EXPECT_EQ(plat::GetFocus(), main_);
}

TEST_F(StandInTest, TheLoginsWaitEndsByCancelOrAfterAWhile) {
  plat::test::InjectText("pilot7");
  Pump();
  Key(VK_RETURN);
  Frames();
  // Esc takes the player back to the login screen at once.
  Key(VK_ESCAPE);
  Frames();
  EXPECT_EQ(Current(), ScreenLogin);
  ClearBlitLog();
  plat::test::AdvanceClock(CDialogBox::kAnswerTimeoutMs + 1);
  Frames();
  EXPECT_EQ(CountOf(BlitLog(), "서버의 응답이 없습니다."), 0);

  // No answer in time: the box says so, and a later try is sent again.
  Key(VK_RETURN);
  Frames();
  ASSERT_EQ(LoginsSent().size(), 2u);
  plat::test::AdvanceClock(CDialogBox::kAnswerTimeoutMs + 1);
  Frames();
  EXPECT_GE(CountOf(BlitLog(), "서버의 응답이 없습니다."), 1);
  EXPECT_EQ(Current(), ScreenLogin);
}

TEST_F(StandInTest, LoginSelectsTheSavedIdSoTypingReplacesIt) {
  LogIn();
  ASSERT_EQ(context_.gameId, "pilot7");
  // Back at the login, the saved id is in the line, all of it selected.
  Key('2');
  Frames();
  ASSERT_EQ(Current(), ScreenLogin);
  LogIn();
  EXPECT_EQ(context_.gameId, "pilot7");
  EXPECT_EQ(Current(), ScreenMenu);
}

TEST_F(StandInTest, MenuHotKeysWriteScreenIdsAndGameModes) {
  LogIn();
  ASSERT_EQ(Current(), ScreenMenu);

  // B: board write; Esc there goes back to the menu.
  Key('B');
  Frames();
  EXPECT_EQ(Current(), ScreenBoardWrite);
  Key(VK_ESCAPE);
  Frames();
  EXPECT_EQ(Current(), ScreenMenu);

  // G: the roulette; its button goes back to the menu.
  Key('G');
  Frames();
  EXPECT_EQ(Current(), ScreenRoulette);
  Key(VK_RETURN);
  Frames();
  EXPECT_EQ(Current(), ScreenMenu);

  // L: the first solo mission.
  Key('L');
  Frames();
  auto entered = ReceivedOf(WM_ENTER_SOLO_MISSION);
  ASSERT_EQ(entered.size(), 1u);
  EXPECT_EQ(entered[0].wParam, 1u);
  EXPECT_EQ(context_.nextScreenId, ScreenSoloMission);
}

// The menu beside the real chat box: a key is a choice or chat text, never both.
class MenuChatTest : public StandInTest {
 protected:
  void SetUp() override {
    StandInTest::SetUp();
    entries_.dllDestroy();
    fs::copy_file(kStandIns / "ChatPanelDll.so", folder_ / "Dlls/InterfacePlugins/ChatPanelDll.so");
    // The chat box makes its chat line a child of the main window's object.
    ASSERT_TRUE(frame_.Attach(main_));
    context_.currentScreenId = 0;  // a first entry again: the login
    StartHost();
  }
  // A key as a keyboard gives it: pressed, its character typed, released.
  void Press(int virtualKey, const char* text) {
    plat::test::InjectKey(virtualKey, true);
    plat::test::InjectText(text);
    plat::test::InjectKey(virtualKey, false);
    Pump();
    Frames();
  }
  std::string ChatLine() const { return plat::GetWindowText(plat::GetDlgItem(main_, kChatLineId)); }
  std::vector<std::string> ChatFramesSent() const {
    std::vector<std::string> lines;
    for (const auto& f : sentFrames_)
      if (f.size() > 4 && f[2] == kChatLineFrame)
        lines.emplace_back(f.begin() + 3, f.end() - 2);  // text, no zero
    return lines;
  }
  static constexpr int kChatLineId = 10008;
  static constexpr BYTE kChatLineFrame = 11;
  plat::Window frame_;
};

TEST_F(MenuChatTest, AChoiceByKeyTypesNothingAndTypedChatChoosesNothing) {
  LogIn();
  ASSERT_EQ(Current(), ScreenMenu);
  ASSERT_NE(plat::GetDlgItem(main_, kChatLineId), nullptr);
  // B chooses the board-write screen; its character reaches no chat line.
  Press('B', "b");
  EXPECT_EQ(Current(), ScreenBoardWrite);
  Key(VK_ESCAPE);
  Frames();
  ASSERT_EQ(Current(), ScreenMenu);
  Press('G', "g");
  EXPECT_EQ(Current(), ScreenRoulette);
  Key(VK_RETURN);
  Frames();
  ASSERT_EQ(Current(), ScreenMenu);
  EXPECT_EQ(ChatLine(), "");

  // A click on the chat line gives it the keys: what is typed there is chat.
  Click(100, 563);
  Press('3', "3");
  Press('B', "b");
  plat::test::InjectText(reinterpret_cast<const char*>(u8"안녕"));  // from the input method: UTF-8
  Pump();
  EXPECT_EQ(Current(), ScreenMenu);
  EXPECT_EQ(ChatLine(), "3b안녕");
  plat::test::AdvanceClock(2100);  // the chat box's send gate
  Key(VK_RETURN);
  EXPECT_EQ(ChatFramesSent(), std::vector<std::string>{"3b안녕"});
  EXPECT_EQ(Current(), ScreenMenu);

  // Esc hands the keys back to the menu; Enter still sends what the chat
  // line holds and chooses nothing.
  Click(100, 563);
  Press('7', "7");
  Key(VK_ESCAPE);
  plat::test::AdvanceClock(2100);
  Key(VK_RETURN);
  Frames();
  EXPECT_EQ(ChatFramesSent(), (std::vector<std::string>{"3b안녕", "7"}));
  EXPECT_EQ(Current(), ScreenMenu);
  Press('B', "b");
  EXPECT_EQ(Current(), ScreenBoardWrite);
  EXPECT_EQ(ChatLine(), "");
}

TEST_F(StandInTest, MenuButtonsAnswerTheMouseAndTheTabKey) {
  LogIn();
  // The game-mode column: the first button is the field (201), the sixth the free match.
  Click(600, 64 + 5 * 40 + 10);
  Frames();
  auto match = ReceivedOf(WM_ENTER_MATCH);
  ASSERT_EQ(match.size(), 1u);
  EXPECT_EQ(match[0].wParam, 2u);
}

TEST_F(StandInTest, TabAndEnterReachEveryButton) {
  LogIn();
  // From the first button (the intro), 19 Tabs lead to the first game mode.
  for (int i = 0; i < 19; ++i) Key(VK_TAB);
  Key(VK_RETURN);
  Frames();
  EXPECT_EQ(ReceivedOf(WM_ENTER_FIELD).size(), 1u);
}

TEST_F(StandInTest, IntroLeadsToTheLoginByKeyOrAfterAWhile) {
  LogIn();
  Key('1');
  Frames();
  ASSERT_EQ(Current(), ScreenIntro);
  Key(VK_RETURN);
  Frames();
  EXPECT_EQ(Current(), ScreenLogin);

  Key(VK_RETURN);  // the id is still in the line
  Frames();
  Answer(kLoginAccepted);
  Key('1');
  Frames();
  ASSERT_EQ(Current(), ScreenIntro);
  plat::test::AdvanceClock(5000);
  Frames();
  EXPECT_EQ(Current(), ScreenLogin);
}

}  // namespace
}  // namespace interface_test

// The main-menu stand-in: a button for every screen and every game mode; a
// choice writes its screen id (and a game mode's parameter) and leaves. It
// tells the game server that the player is in the screens (location 2), so
// that a player back from the strategy room, which says nothing when it is
// left, chats with the screens again.
#include <iterator>

#include "ScreenStandIn/StandInScreen.h"
#include "platform/window.h"
#include "tervalune/Messages.h"

namespace {

struct Choice {
  ScreenId id;
  WPARAM parameter;
  const char* label;
};

constexpr Choice kScreens[] = {
    {ScreenIntro, 0, "인트로"},         {ScreenLogin, 0, "로그인"},      {ScreenSignUp, 0, "회원 가입"},
    {ScreenLobby, 0, "로비"},           {ScreenMenu, 0, "메인 메뉴"},    {ScreenCasino, 0, "카지노"},
    {ScreenTactics, 0, "작전실"},       {ScreenBank, 0, "은행"},         {ScreenArmory, 0, "무기 상점"},
    {ScreenBoard, 0, "게시판"},         {ScreenBoardWrite, 0, "글쓰기"}, {ScreenBoardRead, 0, "글읽기"},
    {ScreenStorage, 0, "창고"},         {ScreenMission, 0, "미션 룸"},   {ScreenIdCheck, 0, "주민번호 확인"},
    {ScreenRoulette, 0, "룰렛"},        {ScreenPampam, 0, "팜팜"},       {ScreenSlot, 0, "슬롯"},
    {ScreenEventRooms, 0, "이벤트 방"},
};

constexpr Choice kGames[] = {
    {ScreenGameField, 0, "필드"},          {ScreenSoloMission, 1, "솔로 미션 1"},
    {ScreenSoloMission, 2, "솔로 미션 2"}, {ScreenMultiMission, 1, "멀티 미션"},
    {ScreenMatch, 1, "대전 (표준)"},       {ScreenMatch, 2, "대전 (자유)"},
    {ScreenEvent, 1, "이벤트 1 (8.15)"},   {ScreenEvent, 2, "이벤트 2 (개인전)"},
    {ScreenEvent, 3, "이벤트 3 (Velka)"},  {ScreenBeginner, 0, "초보자"},
};

// Hot keys in button order: the screens first, then the game modes.
constexpr char kHotKeys[] = "123456789ABCDEFGHIJKLMNOPQRST";
static_assert(sizeof kHotKeys - 1 == std::size(kScreens) + std::size(kGames));

// Two columns of screens and one of game modes, above the chat box.
constexpr int kRows = 10;
constexpr int kTop = 64;
constexpr int kScreenWidth = 250, kScreenHeight = 28, kScreenPitch = 34;
constexpr int kGameLeft = 560, kGameWidth = 220, kGamePitch = 40;

// The chat box's chat line, a child of the main window.
constexpr int kChatLineId = 10008;

constexpr BYTE kLocationId = 26;
constexpr BYTE kLocationScreens = 2;

// Where the menu tells who has the keys: right of the chat box, below the game modes.
constexpr int kHintLeft = 560, kHintTop = 480, kHintPitch = 20;

// The keys belong to the menu (its hot keys) or to the chat line beside it
// (typing, Enter sends): a key is never both. The menu has them when it
// opens, after a click outside the chat line and after Esc in the chat line;
// a click on the chat line gives them to the chat.
class CMenuScreen : public standin::CStandInScreen {
 public:
  CMenuScreen() : CStandInScreen("메인 메뉴") {}

 protected:
  void Initialize() override {
    int n = 0;
    for (const Choice& c : kScreens) {
      const int left = 20 + (n / kRows) * 265, top = kTop + (n % kRows) * kScreenPitch;
      AddButton(RECT{left, top, left + kScreenWidth, top + kScreenHeight}, c.label, kHotKeys[n], n);
      ++n;
    }
    for (std::size_t g = 0; g < std::size(kGames); ++g, ++n) {
      const int top = kTop + static_cast<int>(g) * kGamePitch;
      AddButton(RECT{kGameLeft, top, kGameLeft + kGameWidth, top + kScreenHeight}, kGames[g].label,
                kHotKeys[n], n);
    }
    TakeKeys();
    SendFrame(kLocationId, &kLocationScreens, 1);
  }
  void DrawContent() override {
    const bool menuKeys = plat::GetFocus() == mainWindow_;
    DrawLine(kHintLeft, kHintTop, menuKeys ? "[ ] 안의 키로 고릅니다." : "채팅 입력 중: Enter로 보냅니다.");
    DrawLine(kHintLeft, kHintTop + kHintPitch,
             menuKeys ? "채팅은 채팅 줄을 누르세요." : "Esc: 메뉴를 키로 고릅니다.");
  }
  void OnLButtonDown(POINT point) override {
    // The main window gets no clicks on the chat line itself: this one was
    // elsewhere, and the keys come back to the menu.
    TakeKeys();
    CStandInScreen::OnLButtonDown(point);
  }
  void OnOtherMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    // Enter belongs to the chat box, which sends its line on it wherever the
    // keys are: the menu does not also activate a button on it.
    if (msg == WM_KEYDOWN && wParam == VK_RETURN && plat::GetDlgItem(mainWindow_, kChatLineId) != nullptr)
      return;
    if (msg == WM_EDIT_KEYDOWN) {
      // Enter in the chat line sends the line; Esc hands the keys back.
      if (wParam == VK_ESCAPE) TakeKeys();
      return;
    }
    CStandInScreen::OnOtherMessage(msg, wParam, lParam);
  }

  void OnButton(int action) override {
    const auto count = static_cast<int>(std::size(kScreens));
    const Choice& c = action < count ? kScreens[action] : kGames[action - count];
    // The sign-up form sends on the sign-up server's connection, which the
    // login screen opens before it leads there.
    if (c.id == ScreenSignUp) plat::SendMessage(mainWindow_, WM_NEWUSER_CONNECT, 0, 0);
    Leave(c.id, c.parameter);
  }

 private:
  // The main window takes the keyboard from the chat line.
  void TakeKeys() { plat::SetFocus(mainWindow_); }
};

screenkit::CScreenModule g_module(&screenkit::Make<CMenuScreen>, nullptr);

}  // namespace

SCREEN_PLUGIN_EXPORTS(g_module);

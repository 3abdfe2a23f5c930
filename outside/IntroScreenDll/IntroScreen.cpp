// The intro stand-in: the game's title, then the login (Enter, a click, or
// after a few seconds).
#include "ScreenStandIn/StandInScreen.h"
#include "platform/system.h"

namespace {

constexpr DWORD kShowMs = 5000;

class CIntroScreen : public standin::CStandInScreen {
 public:
  CIntroScreen() : CStandInScreen("Tervalune") {}

 protected:
  void Initialize() override {
    shownAt_ = plat::GetTickCount();
    AddButton(RECT{300, 400, 500, 440}, "시작", VK_RETURN, 0);
  }
  void DrawContent() override { DrawLine(320, 300, "Enter 또는 클릭: 로그인으로"); }
  void Play() override {
    CStandInScreen::Play();
    if (plat::GetTickCount() - shownAt_ >= kShowMs) Leave(ScreenLogin);
  }
  void OnButton(int) override { Leave(ScreenLogin); }
  void OnEscape() override { Leave(ScreenLogin); }

 private:
  DWORD shownAt_ = 0;
};

screenkit::CScreenModule g_module(&screenkit::Make<CIntroScreen>, nullptr);

}  // namespace

SCREEN_PLUGIN_EXPORTS(g_module);

// The slot mini-game stand-in: its title and the way back to the main menu.
#include "ScreenStandIn/StandInScreen.h"

namespace {

std::unique_ptr<screenkit::CScreen> MakeScreen() {
  return std::make_unique<standin::CBackToMenuScreen>("슬롯",
                                                      "슬롯 게임은 이 클라이언트에서 지원하지 않습니다.");
}

screenkit::CScreenModule g_module(&MakeScreen, nullptr);

}  // namespace

SCREEN_PLUGIN_EXPORTS(g_module);

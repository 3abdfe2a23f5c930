// LobbyScreenDll: the lobby screen's library.
#include "LobbyScreen.h"

namespace {
screenkit::CScreenModule g_module(&screenkit::Make<lobby::CLobbyScreen>, "lobby가 해지 되지 않았습니다");
}  // namespace

SCREEN_PLUGIN_EXPORTS(g_module);

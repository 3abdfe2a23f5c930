// BoardScreenDll: the web board screen's library.
#include "BoardScreen.h"

namespace {
screenkit::CScreenModule g_module(&screenkit::Make<board::CBoardScreen>, nullptr);
}  // namespace

SCREEN_PLUGIN_EXPORTS(g_module);

// TacticsScreenDll: the strategy room's library.
#include "TacticsScreen.h"

namespace {
screenkit::CScreenModule g_module(&screenkit::Make<tactics::CTacticsScreen>,
                                  "strategyroom가 해지 되지 않았습니다");
}  // namespace

SCREEN_PLUGIN_EXPORTS(g_module);

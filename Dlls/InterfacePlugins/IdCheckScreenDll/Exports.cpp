// IdCheckScreenDll: the resident-number check screen's library.
#include "IdCheckScreen.h"

namespace {
screenkit::CScreenModule g_module(&screenkit::Make<idcheck::CIdCheckScreen>,
                                  "checkssn class가 해지 되지 않았습니다");
}  // namespace

SCREEN_PLUGIN_EXPORTS(g_module);

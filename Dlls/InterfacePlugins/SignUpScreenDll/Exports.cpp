// SignUpScreenDll: the sign-up screen's library.
#include "SignUpForm/SignUpScreen.h"

namespace {
screenkit::CScreenModule g_module(&screenkit::Make<signup::CSignUpScreen>,
                                  "newuser class가 해지 되지 않았습니다");
}  // namespace

SCREEN_PLUGIN_EXPORTS(g_module);

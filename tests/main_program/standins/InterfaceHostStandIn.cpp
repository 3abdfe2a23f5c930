// A recording stand-in of the interface host. On its first visit it asks for
// the normal game after a few frames (twice: the second request must be
// ignored); on its second visit it closes the program.
#include "StandInLog.h"
#include "platform/window.h"
#include "tervalune/Messages.h"
#include "tervalune/PluginEntries.h"
#include "tervalune/SharedGameContext.h"

namespace {

HWND g_main = nullptr;
SharedGameContext* g_context = nullptr;
int g_visits = 0;
int g_frames = 0;

}  // namespace

PLUGIN_EXPORT int ScreenHostDllInitialize(HWND mainWindow, SharedGameContext* context, HINSTANCE module) {
  g_main = mainWindow;
  g_context = context;
  g_frames = 0;
  ++g_visits;
  StandInLog("interface init %d %dx%d inGame=%d screen=%d", g_visits, context->screenWidth,
             context->screenHeight, context->inGame, context->currentScreenId);
  context->hPlugin = module;  // the real host stores its screen's module here
  return 1;
}

PLUGIN_EXPORT int ScreenHostDllDestroy() {
  StandInLog("interface destroy");
  return 1;
}

PLUGIN_EXPORT LRESULT InterfaceLoad(WPARAM, LPARAM) { return 0; }
PLUGIN_EXPORT LRESULT InterfaceDestroy(WPARAM, LPARAM) { return 0; }

PLUGIN_EXPORT int InterfaceGetProtocol(BYTE* frame, int length) {
  StandInLog("interface frame id=0x%02X length=%d", frame[2], length);
  return 0;
}

PLUGIN_EXPORT int InterfaceDoPlay() {
  if (++g_frames != 5) return 1;
  if (g_visits == 1) {
    StandInLog("interface asks for the field");
    plat::PostMessage(g_main, WM_ENTER_FIELD, 0, 0);
    plat::PostMessage(g_main, WM_ENTER_FIELD, 0, 0);
  } else {
    StandInLog("interface closes");
    plat::PostMessage(g_main, WM_CLOSE, 0, 0);
  }
  return 1;
}

PLUGIN_EXPORT LRESULT InterfaceGetWindowMessage(UINT msg, WPARAM, LPARAM) {
  if (msg == WM_ENTER_FIELD) StandInLog("interface sees WM_ENTER_FIELD");
  if (msg == WM_CLOSE) StandInLog("interface sees WM_CLOSE");
  return 0;
}



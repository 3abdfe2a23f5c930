// A recording stand-in of a game host (STANDIN_NAME says which): reports the
// display it got, draws a marker text, sends one frame to the game server,
// then returns to the interface (twice: the second return must be ignored).
#include "BlitDll/BlitDll.h"
#include "StandInLog.h"
#include "platform/system.h"
#include "platform/window.h"
#include "tervalune/Messages.h"
#include "tervalune/PluginEntries.h"
#include "tervalune/SharedGameContext.h"

namespace {

HWND g_main = nullptr;
int g_frames = 0;
BlitDllDrawTextFn g_drawText = nullptr;
BlitDllCurrentPrintAllFn g_present = nullptr;

}  // namespace

PLUGIN_EXPORT int GamesDllInitialize(HWND mainWindow, SharedGameContext* context, HINSTANCE) {
  g_main = mainWindow;
  g_frames = 0;
  g_drawText = BIND_EXPORT(context->hBlitDll, BlitDllDrawText);
  g_present = BIND_EXPORT(context->hBlitDll, BlitDllCurrentPrintAll);
  StandInLog("game init %s %dx%d inGame=%d view=%d,%d next=%d", STANDIN_NAME, context->screenWidth,
             context->screenHeight, context->inGame, context->viewRect.right, context->viewRect.bottom,
             context->nextScreenId);
  return 1;
}

PLUGIN_EXPORT int GamesDllDestroy() {
  StandInLog("game destroy");
  return 1;
}

PLUGIN_EXPORT LRESULT GamesLoad(WPARAM, LPARAM) { return 0; }
PLUGIN_EXPORT LRESULT GamesDestroy(WPARAM, LPARAM) { return 0; }

PLUGIN_EXPORT int GamesGetProtocol(BYTE* frame, int length) {
  StandInLog("game frame id=0x%02X length=%d", frame[2], length);
  return 0;
}

PLUGIN_EXPORT int GamesDoPlay() {
  if (g_drawText && g_present) {
    g_drawText(10, 10, "game stand-in " STANDIN_NAME, 0xFFFFFF, 0, 0);
    g_present();
  }
  if (++g_frames == 3) {
    BYTE frame[] = {0xF1, 0x06, 0x30, 'h', 'i', 0xF2};
    LRESULT sent = plat::SendMessage(g_main, WM_PACKET_SEND, reinterpret_cast<WPARAM>(frame), sizeof frame);
    StandInLog("game sent %ld bytes", static_cast<long>(sent));
    plat::PostMessage(g_main, WM_ENTER_INTERFACE, 0, 0);
    plat::PostMessage(g_main, WM_ENTER_INTERFACE, 0, 0);
  }
  return 1;
}

PLUGIN_EXPORT LRESULT GamesGetWindowMessage(UINT msg, WPARAM, LPARAM) {
  if (msg == WM_ENTER_INTERFACE) StandInLog("game sees WM_ENTER_INTERFACE");
  return 0;
}

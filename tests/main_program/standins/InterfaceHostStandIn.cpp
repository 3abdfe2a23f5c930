// A recording stand-in of the interface host. On its first visit it asks for
// the normal game after a few frames (twice: the second request must be
// ignored); on its second visit it closes the program. TERVALUNE_STANDIN_ENTRY
// ("<message> <wParam>", numbers as in C) names another game entry to ask for.
//
// With TERVALUNE_STANDIN_BENCH set it stays instead and measures the frame
// loop: the wall-clock time of the first frame, the tick of each of 300
// frames, then the processor time used over 150 more frames; then it closes.
#include <cstdlib>
#include <ctime>
#include <thread>  // the clocks (<chrono> itself does not build with the CP949 execution charset)

#include "StandInLog.h"
#include "platform/system.h"
#include "platform/window.h"
#include "tervalune/Messages.h"
#include "tervalune/PluginEntries.h"
#include "tervalune/SharedGameContext.h"

namespace {

HWND g_main = nullptr;
SharedGameContext* g_context = nullptr;
int g_visits = 0;
int g_frames = 0;

long long EpochMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The benchmark's frames; returns 1 like a screen that drew.
int BenchFrame() {
  static std::clock_t cpuStart;
  static long long wallStart;
  ++g_frames;
  if (g_frames == 1) StandInLog("bench first-frame-epoch-ms %lld", EpochMs());
  if (g_frames <= 300) StandInLog("bench frame-tick %u", plat::GetTickCount());
  if (g_frames == 300) {
    cpuStart = std::clock();
    wallStart = EpochMs();
  }
  if (g_frames == 450) {
    double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    StandInLog("bench cpu-ms %.1f wall-ms %lld", cpuMs, EpochMs() - wallStart);
    plat::PostMessage(g_main, WM_CLOSE, 0, 0);
  }
  return 1;
}

}  // namespace

PLUGIN_EXPORT int ScreenHostDllInitialize(HWND mainWindow, SharedGameContext* context, HINSTANCE module) {
  g_main = mainWindow;
  g_context = context;
  g_frames = 0;
  ++g_visits;
  StandInLog("interface init %d %dx%d inGame=%d screen=%d", g_visits, context->screenWidth,
             context->screenHeight, context->inGame, context->currentScreenId);
  if (std::getenv("TERVALUNE_STANDIN_BENCH")) StandInLog("bench interface-init-epoch-ms %lld", EpochMs());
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
  if (std::getenv("TERVALUNE_STANDIN_BENCH")) return BenchFrame();
  if (++g_frames != 5) return 1;
  if (g_visits == 1) {
    UINT message = WM_ENTER_FIELD;
    WPARAM number = 0;
    if (const char* entry = std::getenv("TERVALUNE_STANDIN_ENTRY")) {
      char* rest = nullptr;
      message = static_cast<UINT>(std::strtoul(entry, &rest, 0));
      number = static_cast<WPARAM>(std::strtoul(rest, nullptr, 0));
      StandInLog("interface asks for entry 0x%X %lu", message, static_cast<unsigned long>(number));
    } else {
      StandInLog("interface asks for the field");
    }
    plat::PostMessage(g_main, message, number, 0);
    plat::PostMessage(g_main, message, number, 0);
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

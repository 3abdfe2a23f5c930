// Stand-in of the in-game message box: records its calls; in the quit box a
// press ends the game as the real box's OK button does.
#include "PromptDll/PromptEntries.h"
#include "StandInLog.h"
#include "tervalune/SharedGameContext.h"

namespace {
SharedGameContext* g_context = nullptr;
}

PLUGIN_EXPORT void PromptDllInitiailize(SharedGameContext* context, HWND, HINSTANCE) {
  g_context = context;
  StandInLog("PromptDllInitiailize");
}
PLUGIN_EXPORT void PromptDllDestroy() { StandInLog("PromptDllDestroy"); }
PLUGIN_EXPORT void PromptDllSCProtocol(const BYTE*) {}
PLUGIN_EXPORT void PromptDllDraw(BYTE leftButtonDown) {
  StandInLog("PromptDllDraw %d", leftButtonDown);
  if (g_context && g_context->dialogActive && g_context->dialogKind == kPromptQuit && leftButtonDown) {
    g_context->bodyEnergy = kBodyLeaveGame;
    g_context->dialogActive = 0;
  }
}

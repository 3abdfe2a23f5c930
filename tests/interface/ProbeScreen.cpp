// A screen library for the host's tests: it records the host's calls in its
// ProbeState. Built once with all five entries and once without DllDoPlay.
#include "AudioDll/AudioDll.h"
#include "ProbeState.h"
#include "platform/system.h"
#include "tervalune/SharedGameContext.h"

namespace {
ProbeState g_state;
const std::int32_t kPlayBlock[2] = {0, 0};
}  // namespace

PLUGIN_EXPORT ProbeState* ProbeStateOf() { return &g_state; }

PLUGIN_EXPORT int DllInitialize(HWND mainWindow, SharedGameContext* context) {
  ++g_state.initCount;
  g_state.mainWindow = mainWindow;
  g_state.context = context;
  return 1;
}

PLUGIN_EXPORT int DllDestroy() {
  ++g_state.destroyCount;
  return 1;
}

PLUGIN_EXPORT int DllGetProtocol(const BYTE*) {
  ++g_state.protocolCount;
  return 1;
}

#ifndef PROBE_WITHOUT_DOPLAY
PLUGIN_EXPORT int DllDoPlay() {
  ++g_state.doPlayCount;
  auto queue = BIND_EXPORT(g_state.context->hAudioDll, SoundMDllPlaySetting);
  for (int i = 0; i < g_state.soundCount && queue; ++i) queue(kPlayBlock, g_state.sounds[i]);
  g_state.soundCount = 0;
  return g_state.doPlayResult;
}
#endif

PLUGIN_EXPORT int DllGetWindowMessage(UINT msg, WPARAM, LPARAM) {
  ++g_state.messageCount;
  g_state.lastMessage = msg;
  return 0;
}

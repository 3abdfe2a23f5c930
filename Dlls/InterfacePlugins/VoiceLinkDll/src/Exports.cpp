// The five entries of the voice chat library; each forwards to the one voice object.
#include <memory>
#include <type_traits>

#include "VoiceComm.h"
#include "VoiceLinkDll/VoiceLinkEntries.h"

namespace {
// Null before the first initialize and after destroy, so the entries that use the object test it
// first.
std::unique_ptr<voice::CVoiceComm> g_voice;
}  // namespace

PLUGIN_EXPORT void VoiceLinkDll_Initialize(plat::Window* parent) {
  // The old object must be gone before the new one is built. Assignment alone would construct the
  // second while the first could still hold the voice port and the audio devices.
  g_voice.reset();
  g_voice = std::make_unique<voice::CVoiceComm>(parent);
}

PLUGIN_EXPORT void VoiceLinkDll_Destroy() { g_voice.reset(); }

PLUGIN_EXPORT int VoiceLinkDll_Connect(const char* address) {
  // Without a voice object the result is 0, the same as for a failed connection.
  return g_voice ? g_voice->Connect(address) : 0;
}

PLUGIN_EXPORT void VoiceLinkDll_Disconnect() {
  if (g_voice) g_voice->Disconnect();
}

PLUGIN_EXPORT void VoiceLinkDll_Voice_Hook(BYTE on) {
  if (g_voice) g_voice->SetVoiceHook(on);
}

static_assert(std::is_same_v<decltype(&VoiceLinkDll_Initialize), VoiceLinkDll_InitializeFn>);
static_assert(std::is_same_v<decltype(&VoiceLinkDll_Destroy), VoiceLinkDll_DestroyFn>);
static_assert(std::is_same_v<decltype(&VoiceLinkDll_Connect), VoiceLinkDll_ConnectFn>);
static_assert(std::is_same_v<decltype(&VoiceLinkDll_Disconnect), VoiceLinkDll_DisconnectFn>);
static_assert(std::is_same_v<decltype(&VoiceLinkDll_Voice_Hook), VoiceLinkDll_Voice_HookFn>);

// Entries of the voice chat library (".\Dlls\InterfacePlugins\VoiceLinkDll.dll"),
// bound by name by the chat box.
#pragma once

#include "platform/types.h"

namespace plat {
class Window;
}

constexpr const char* kVoiceLinkPath = ".\\Dlls\\InterfacePlugins\\VoiceLinkDll.dll";

// "VoiceLinkDll_Initialize": a new voice object whose hidden window is a child
// of `parent`; an object still held is destroyed first.
using VoiceLinkDll_InitializeFn = void (*)(plat::Window* parent);
using VoiceLinkDll_DestroyFn = void (*)();  // "VoiceLinkDll_Destroy"
// "VoiceLinkDll_Connect": the peer's dotted IPv4 address; 1 when connected.
using VoiceLinkDll_ConnectFn = int (*)(const char* address);
using VoiceLinkDll_DisconnectFn = void (*)();  // "VoiceLinkDll_Disconnect"
// "VoiceLinkDll_Voice_Hook": push-to-talk, non-zero sends the captured voice.
using VoiceLinkDll_Voice_HookFn = void (*)(BYTE on);

// The seven entries the main program binds from the interface host.
#include <memory>
#include <type_traits>

#include "ScreenHost.h"
#include "tervalune/PluginEntries.h"

namespace {
// Null before ScreenHostDllInitialize and after ScreenHostDllDestroy; the other entries test it
// and do nothing without a host.
std::unique_ptr<CScreenHost> g_host;
}

PLUGIN_EXPORT int ScreenHostDllInitialize(HWND mainWindow, SharedGameContext* context, HINSTANCE module) {
  // A host left from an earlier entry is dropped without its release steps.
  g_host = std::make_unique<CScreenHost>();
  // Called after g_host is set, since it sends the load message synchronously and a load entering
  // through InterfaceLoad must already find the host.
  g_host->Initialize(mainWindow, context, module);
  return 1;
}

PLUGIN_EXPORT int ScreenHostDllDestroy() {
  if (g_host) {
    // Deleting the object alone would not destroy the active screen or free the chat box, so
    // Release comes first. With g_host cleared, a second call does nothing.
    g_host->Release();
    g_host.reset();
  }
  return 1;
}

PLUGIN_EXPORT LRESULT InterfaceLoad(WPARAM path, LPARAM) {
  return g_host ? g_host->Load(reinterpret_cast<const char*>(path)) : 0;
}

PLUGIN_EXPORT LRESULT InterfaceDestroy(WPARAM wParam, LPARAM lParam) {
  return g_host ? g_host->Destroy(wParam, lParam) : 0;
}

PLUGIN_EXPORT int InterfaceGetProtocol(BYTE* frame, int /*length*/) {
  if (g_host) g_host->GetProtocol(frame);
  return 1;
}

PLUGIN_EXPORT int InterfaceDoPlay() {
  if (g_host) g_host->DoPlay();
  return 1;
}

PLUGIN_EXPORT LRESULT InterfaceGetWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  return g_host ? g_host->GetWindowMessage(msg, wParam, lParam) : 0;
}

// Fails the build when an entry's signature drifts from the type declared for the main program.
static_assert(std::is_same_v<decltype(&ScreenHostDllInitialize), PluginInitializeFn>);
static_assert(std::is_same_v<decltype(&ScreenHostDllDestroy), PluginDllDestroyFn>);
static_assert(std::is_same_v<decltype(&InterfaceLoad), PluginLoadFn>);
static_assert(std::is_same_v<decltype(&InterfaceDestroy), PluginDestroyFn>);
static_assert(std::is_same_v<decltype(&InterfaceGetProtocol), PluginGetProtocolFn>);
static_assert(std::is_same_v<decltype(&InterfaceDoPlay), PluginDoPlayFn>);
static_assert(std::is_same_v<decltype(&InterfaceGetWindowMessage), PluginGetWindowMessageFn>);

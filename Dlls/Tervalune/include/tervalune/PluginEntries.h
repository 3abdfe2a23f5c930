// The seven entries of a top-level plug-in (the interface host or a game
// host), as the main program calls them. The plug-ins export them with these
// types.
#pragma once

#include "platform/types.h"

struct SharedGameContext;

// "ScreenHostDllInitialize" / "GamesDllInitialize": main window, the shared
// context, the plug-in's own module.
using PluginInitializeFn = int (*)(HWND mainWindow, SharedGameContext* context, HINSTANCE module);
// "ScreenHostDllDestroy" / "GamesDllDestroy".
using PluginDllDestroyFn = int (*)();
// "InterfaceLoad" / "GamesLoad": the parameters of WM_PLUGIN_LOAD.
using PluginLoadFn = LRESULT (*)(WPARAM wParam, LPARAM lParam);
// "InterfaceDestroy" / "GamesDestroy": the parameters of WM_PLUGIN_DESTROY.
using PluginDestroyFn = LRESULT (*)(WPARAM wParam, LPARAM lParam);
// "InterfaceGetProtocol" / "GamesGetProtocol": a received frame.
using PluginGetProtocolFn = int (*)(BYTE* frame, int length);
// "InterfaceDoPlay" / "GamesDoPlay": one frame.
using PluginDoPlayFn = int (*)();
// "InterfaceGetWindowMessage" / "GamesGetWindowMessage": every main-window message.
using PluginGetWindowMessageFn = LRESULT (*)(UINT message, WPARAM wParam, LPARAM lParam);

// Export names of the interface host and of the game hosts, in slot order.
struct PluginExportNames {
  const char* initialize;
  const char* dllDestroy;
  const char* load;
  const char* destroy;
  const char* getProtocol;
  const char* doPlay;
  const char* getWindowMessage;
};

inline constexpr PluginExportNames kInterfaceHostExports{
    "ScreenHostDllInitialize",  "ScreenHostDllDestroy", "InterfaceLoad",
    "InterfaceDestroy",         "InterfaceGetProtocol", "InterfaceDoPlay",
    "InterfaceGetWindowMessage"};
inline constexpr PluginExportNames kGameHostExports{"GamesDllInitialize",   "GamesDllDestroy",  "GamesLoad",
                                                    "GamesDestroy",         "GamesGetProtocol", "GamesDoPlay",
                                                    "GamesGetWindowMessage"};

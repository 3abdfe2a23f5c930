// The five entries of a screen library, as the interface host binds them and
// every screen exports them (the screens define them with
// SCREEN_PLUGIN_EXPORTS, see Screen.h).
#pragma once

#include "platform/types.h"

struct SharedGameContext;

// "DllInitialize": creates the screen object; result 1, not examined.
using ScreenDllInitializeFn = int (*)(HWND mainWindow, SharedGameContext* context);
// "DllDestroy": deletes the screen object; result 1.
using ScreenDllDestroyFn = int (*)();
// "DllGetProtocol": a frame received from the game server.
using ScreenDllGetProtocolFn = int (*)(const BYTE* frame);
// "DllDoPlay": one frame; 1 when the screen drew and the frame may be presented.
using ScreenDllDoPlayFn = int (*)();
// "DllGetWindowMessage" (optional): every main-window message; result ignored.
using ScreenDllGetWindowMessageFn = int (*)(UINT message, WPARAM wParam, LPARAM lParam);

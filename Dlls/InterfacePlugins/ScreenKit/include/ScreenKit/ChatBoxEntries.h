// Entries of the chat box library (".\Dlls\InterfacePlugins\ChatPanelDll.dll"),
// bound by the interface host and by screens that drive the chat box.
#pragma once

#include "platform/types.h"

namespace plat {
class Window;
}
struct SharedGameContext;

// "ChatBoxDllInitialize": the main window's framework object and the context.
using ChatBoxDllInitializeFn = int (*)(plat::Window* mainWindow, SharedGameContext* context);
using ChatBoxDllDestoryFn = int (*)();                       // "ChatBoxDllDestory"
using ChatBoxDllDoplayFn = int (*)();                        // "ChatBoxDllDoplay"
using ChatBoxDllShowChatBoxFn = int (*)(int show);           // "ChatBoxDllShowChatBox"
using ChatBoxDllGetProtocolFn = int (*)(const BYTE* frame);  // "ChatBoxDllGetProtocol"
using ChatBoxDllRequestUserListFn = int (*)();               // "ChatBoxDllRequestUserList"
using ChatBoxDllResetUserlistFn = int (*)();                 // "ChatBoxDllResetUserlist"
using ChatBoxDllGetTotalUserNumFn = int (*)();               // "ChatBoxDllGetTotalUserNum"
// "GetChattingBoxWindowMessage": every main-window message; result ignored.
using GetChattingBoxWindowMessageFn = int (*)(UINT msg, WPARAM wParam, LPARAM lParam);

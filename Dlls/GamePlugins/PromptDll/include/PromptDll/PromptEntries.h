// Entries of the in-game message box plug-in (PromptDll and its
// solo-mission build). The box is opened through SharedGameContext's
// dialogKind and dialogActive.
#pragma once

#include "platform/types.h"

struct SharedGameContext;

// "PromptDllInitiailize": creates the box manager (both handles are unused).
using PromptDllInitiailizeFn = void (*)(SharedGameContext* context, HWND mainWindow, HINSTANCE hostModule);
// "PromptDllDestroy".
using PromptDllDestroyFn = void (*)();
// "PromptDllSCProtocol": a received frame; does nothing.
using PromptDllSCProtocolFn = void (*)(const BYTE* frame);
// "PromptDllDraw": draws the open box; `leftButtonDown` non-zero is a press.
using PromptDllDrawFn = void (*)(BYTE leftButtonDown);

// SharedGameContext::dialogKind values.
constexpr BYTE kPromptQuit = 1;
constexpr BYTE kPromptHelp = 2;
constexpr BYTE kPromptNotice = 3;

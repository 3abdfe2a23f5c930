// Entries of the on-screen message list library.
#pragma once

#include "platform/types.h"

// "NoticeBoardDllInitialize": creates the message list; the graphics
// library's module is where it binds its drawing entries.
using NoticeBoardDllInitializeFn = int (*)(HMODULE blitDll);
// "NoticeBoardDllDestory": destroys the message list.
using NoticeBoardDllDestoryFn = int (*)();

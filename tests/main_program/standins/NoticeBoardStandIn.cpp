// The on-screen message list's entries, doing nothing.
#include "platform/types.h"

PLUGIN_EXPORT int NoticeBoardDllInitialize(HMODULE) { return 1; }
PLUGIN_EXPORT int NoticeBoardDllDestory() { return 1; }

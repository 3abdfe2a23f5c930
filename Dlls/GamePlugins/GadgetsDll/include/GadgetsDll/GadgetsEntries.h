// Entries of the special-weapons plug-in (GadgetsDll and its solo-mission build).
#pragma once

#include "RivalsDll/UserRecord.h"
#include "platform/types.h"

struct SharedGameContext;

using GadgetsDllInitiailizeFn = void (*)(SharedGameContext* context, HWND mainWindow,
                                         HINSTANCE hostModule);
// "GadgetsDllDraw": draws and expires the active effects.
using GadgetsDllDrawFn = void (*)();
// "GadgetsDllSCProtocol": starts a special weapon for the user the frame names.
using GadgetsDllSCProtocolFn = void (*)(const BYTE* frame);
using GadgetsDllDestroyFn = void (*)();
// "GadgetsDllGetDefeatUser": the own record on every hit it takes.
using GadgetsDllGetDefeatUserFn = void (*)(UserRecord* record);

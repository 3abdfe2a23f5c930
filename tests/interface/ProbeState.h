// What a probe screen records of the host's calls, and what it does in them;
// a test reaches it through the probe's "ProbeState" export.
#pragma once

#include "platform/types.h"

struct SharedGameContext;

struct ProbeState {
  int initCount = 0;
  int destroyCount = 0;
  int doPlayCount = 0;
  int protocolCount = 0;
  int messageCount = 0;
  UINT lastMessage = 0;
  int doPlayResult = 1;
  // Queued with SoundMDllPlaySetting in the next DllDoPlay.
  int sounds[16] = {};
  int soundCount = 0;
  HWND mainWindow = nullptr;
  SharedGameContext* context = nullptr;
};

using ProbeStateFn = ProbeState* (*)();

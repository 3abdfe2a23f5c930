// The interface host's tables: the library of each screen id with the chat
// box's state while it is on display, and the game-entry ids with the
// message each posts to the main window.
#pragma once

#include "ScreenKit/ScreenIds.h"
#include "platform/types.h"

enum class ChatBoxState {
  Shown,
  Hidden,
  HiddenResetUsers,  // hidden, and both of its lists cleared first
};

struct ScreenDllEntry {
  ScreenId id;
  const char* path;
  ChatBoxState chatBox;
};

struct GameEntry {
  ScreenId id;
  UINT message;
  bool passParameters;  // false: posted with 0, 0
};

// Null for an id that is not in the table.
const ScreenDllEntry* FindScreen(ScreenId id);
const GameEntry* FindGameEntry(ScreenId id);

// The interface sounds registered at start, in registration order.
struct InterfaceSound {
  int id;
  const char* path;
  int channels;
};
extern const InterfaceSound kInterfaceSounds[11];

// Entries of the on-screen message list library: short timed texts at fixed
// places of the screen. A caller registers a slot (id, position, text size,
// colour), later sets a text with a duration, and draws the list once per
// frame; each text stays on screen until its time is over.
#pragma once

#include <cstdint>

#include "platform/types.h"

// One timed text of the list, and the layout a caller registers a slot with
// (of which id, x, y, text size and colour are read).
struct OnScreenMessage {
  static constexpr int kTextSize = 200;

  BYTE id = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  BYTE textSize = 0;
  COLORREF colour = 0;
  char text[kTextSize] = {};
  std::int32_t duration = 0;  // milliseconds
  std::uint32_t expiry = 0;   // tick count; 0: nothing to show
  OnScreenMessage* next = nullptr;
};

// The block a caller sets a text with (208 bytes): the start tick is the
// caller's current tick count.
struct OnScreenText {
  char text[OnScreenMessage::kTextSize];
  std::int32_t duration;  // milliseconds
  std::uint32_t startTick;
};
static_assert(sizeof(OnScreenText) == 208);

// "NoticeBoardDllInitialize": creates the message list; the graphics
// library's module is where it binds its drawing entries.
using NoticeBoardDllInitializeFn = int (*)(HMODULE blitDll);
// "NoticeBoardDllDestory": destroys the message list.
using NoticeBoardDllDestoryFn = int (*)();
// "NoticeBoardDllRegisterMessage": appends a slot with the layout's id (the
// first argument is not consulted; callers pass the same id).
using NoticeBoardDllRegisterMessageFn = int (*)(BYTE id, const OnScreenMessage* layout);
// "NoticeBoardDllReleaseMessage": removes the first slot with the id.
using NoticeBoardDllReleaseMessageFn = int (*)(BYTE id);
// "NoticeBoardDllSetUserMessage": sets the text of the first slot with the id;
// `textBlock` is an OnScreenText.
using NoticeBoardDllSetUserMessageFn = int (*)(BYTE id, const void* textBlock);
// "NoticeBoardDllDrawMessge": draws every text whose time is not over.
using NoticeBoardDllDrawMessgeFn = int (*)();

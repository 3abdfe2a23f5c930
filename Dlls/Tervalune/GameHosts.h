// The game hosts the main program can enter, beside the interface host's
// screen table: one row per game-entry message and number, with the host's
// library and how a failed load is reported, and the display sizes of the
// "Sreen Resolution" setting.
#pragma once

#include <string>

#include "platform/types.h"
#include "tervalune/GameHostTable.h"

// The row of a game-entry message and its number (for the match: the low
// byte of wParam); null for a message that enters no game.
const GameHostEntry* FindGameHost(UINT message, WPARAM number);
// The failure box's text when the row's host cannot be loaded (empty: none).
std::string MissingHostText(const GameHostEntry& host, WPARAM number);
// "<name>이 존재하지 않습니다.": a top-level plug-in that cannot be loaded.
std::string MissingLibraryText(const std::string& name);

struct GameResolution {
  int width;
  int height;
};
// The game display of a "Sreen Resolution" value (unknown values: 800 x 600).
GameResolution GameResolutionOf(int setting);

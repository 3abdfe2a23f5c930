// The game hosts the main program can enter, beside the interface host's
// screen table: one row per game-entry message and number, with the host's
// library and how a failed load is reported, and the display sizes of the
// "Sreen Resolution" setting.
#pragma once

#include <string>

#include "platform/types.h"

// What a failed load of a game host shows.
enum class MissingHostBox {
  None,  // nothing: the program just returns to the interface
  Path,  // "<path>이 존재하지 않습니다."
  Name,  // "<missingName>이 존재하지 않습니다."
};

struct GameHostEntry {
  // Every number that the rows before did not name (and messages without one).
  static constexpr WPARAM kAnyNumber = ~WPARAM{0};

  UINT message;      // the game-entry message
  WPARAM number;     // mission number, match kind or event edition, or kAnyNumber
  const char* path;  // the host's library; null when the number names none
  MissingHostBox missingBox;
  const char* missingName;  // with MissingHostBox::Name; "%lu" the number
};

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

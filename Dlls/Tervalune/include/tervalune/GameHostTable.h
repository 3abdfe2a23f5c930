// The main program's table of game hosts: one row per game-entry message and
// number, with the host's library and how a failed load is reported. The main
// program enters games by it; screens that offer games read it to know which
// ones have a host.
#pragma once

#include <iterator>

#include "platform/types.h"
#include "tervalune/Messages.h"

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

namespace gamehosts {

inline constexpr WPARAM kAny = GameHostEntry::kAnyNumber;
inline constexpr auto kNoBox = MissingHostBox::None;
inline constexpr auto kPathBox = MissingHostBox::Path;
inline constexpr auto kNameBox = MissingHostBox::Name;

inline constexpr GameHostEntry kGameHosts[] = {
    {WM_ENTER_FIELD, kAny, ".\\Dlls\\GamePlugins\\FieldHostDll.dll", kNoBox, nullptr},
    {WM_ENTER_SOLO_MISSION, 1, ".\\Dlls\\MissionPlugins_Solo1\\MissionSolo1_FieldHostDll.dll", kPathBox,
     nullptr},
    {WM_ENTER_SOLO_MISSION, 2, ".\\Dlls\\MissionPlugins_Solo2\\MissionSolo2_FieldHostDll.dll", kPathBox,
     nullptr},
    {WM_ENTER_SOLO_MISSION, kAny, nullptr, kNameBox, "Solo mission %lu"},
    {WM_ENTER_MULTI_MISSION, 1, ".\\Dlls\\MissionPlugins_Multi1\\MissionMulti1_FieldHostDll.dll", kPathBox,
     nullptr},
    {WM_ENTER_MULTI_MISSION, kAny, nullptr, kNameBox, "Multi mission %lu"},
    {WM_ENTER_MATCH, 1,
     ".\\Dlls\\MissionPlugins_Match\\MissionPlugins_Match_Standard\\MissionMatch_ST_FieldHostDll.dll",
     kNameBox, "Main dll"},
    {WM_ENTER_MATCH, 2,
     ".\\Dlls\\MissionPlugins_Match\\MissionPlugins_Match_Free\\MissionMatch_Free_FieldHostDll.dll", kNameBox,
     "Main dll"},
    {WM_ENTER_MATCH, kAny, nullptr, kNameBox, "Main dll"},
    {WM_ENTER_EVENT, 1, ".\\Dlls\\GamePlugins\\Eve8_15FieldHostDll.dll", kPathBox, nullptr},
    {WM_ENTER_EVENT, 2, ".\\Dlls\\GamePlugins\\Eve_Priv_Combat_FieldHostDll.dll", kPathBox, nullptr},
    {WM_ENTER_EVENT, 3, ".\\Dlls\\GamePlugins\\Eve_Velka_FieldHostDll.dll", kPathBox, nullptr},
    {WM_ENTER_EVENT, kAny, nullptr, kNameBox, "Event %lu"},
    {WM_ENTER_BEGINNER, kAny, ".\\Dlls\\GamePlugins\\Beginner_FieldHostDll.dll", kPathBox, nullptr},
};

// The row of a game-entry message and its number (for the match: the low
// byte of wParam); null for a message that enters no game.
constexpr const GameHostEntry* Find(UINT message, WPARAM number) {
  for (const GameHostEntry& host : kGameHosts)
    if (host.message == message && (host.number == kAny || host.number == number)) return &host;
  return nullptr;
}

// Whether the game of that message and number has a host library.
constexpr bool HasHost(UINT message, WPARAM number) {
  const GameHostEntry* host = Find(message, number);
  return host && host->path;
}

}  // namespace gamehosts

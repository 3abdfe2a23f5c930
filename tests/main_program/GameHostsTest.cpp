// The table of game hosts: every game-entry message and number finds the
// library its mode loads, or the box that reports it missing, and the
// resolution setting gives the game display's size.
#include <gtest/gtest.h>

#include <string>

#include "GameHosts.h"
#include "tervalune/Messages.h"

namespace {

struct HostCase {
  const char* name;
  UINT message;
  WPARAM number;
  const char* path;     // null: no library
  const char* missing;  // the failure box; empty: none
};

const HostCase kHostCases[] = {
    // The normal game has no box of its own for a failed load.
    {"field, any number", WM_ENTER_FIELD, 7, ".\\Dlls\\GamePlugins\\FieldHostDll.dll", ""},
    {"solo 2", WM_ENTER_SOLO_MISSION, 2, ".\\Dlls\\MissionPlugins_Solo2\\MissionSolo2_FieldHostDll.dll",
     ".\\Dlls\\MissionPlugins_Solo2\\MissionSolo2_FieldHostDll.dll이 존재하지 않습니다."},
    {"solo 3", WM_ENTER_SOLO_MISSION, 3, nullptr, "Solo mission 3이 존재하지 않습니다."},
    {"multi 1", WM_ENTER_MULTI_MISSION, 1, ".\\Dlls\\MissionPlugins_Multi1\\MissionMulti1_FieldHostDll.dll",
     ".\\Dlls\\MissionPlugins_Multi1\\MissionMulti1_FieldHostDll.dll이 존재하지 않습니다."},
    {"standard match", WM_ENTER_MATCH, 1,
     ".\\Dlls\\MissionPlugins_Match\\MissionPlugins_Match_Standard\\MissionMatch_ST_FieldHostDll.dll",
     "Main dll이 존재하지 않습니다."},
    {"free match", WM_ENTER_MATCH, 2,
     ".\\Dlls\\MissionPlugins_Match\\MissionPlugins_Match_Free\\MissionMatch_Free_FieldHostDll.dll",
     "Main dll이 존재하지 않습니다."},
    {"match kind 0", WM_ENTER_MATCH, 0, nullptr, "Main dll이 존재하지 않습니다."},
    {"event 3", WM_ENTER_EVENT, 3, ".\\Dlls\\GamePlugins\\Eve_Velka_FieldHostDll.dll",
     ".\\Dlls\\GamePlugins\\Eve_Velka_FieldHostDll.dll이 존재하지 않습니다."},
    {"event 4", WM_ENTER_EVENT, 4, nullptr, "Event 4이 존재하지 않습니다."},
    {"beginner", WM_ENTER_BEGINNER, 0, ".\\Dlls\\GamePlugins\\Beginner_FieldHostDll.dll",
     ".\\Dlls\\GamePlugins\\Beginner_FieldHostDll.dll이 존재하지 않습니다."},
};

TEST(GameHosts, EveryEntryFindsItsHostOrItsFailureBox) {
  for (const HostCase& c : kHostCases) {
    const GameHostEntry* host = FindGameHost(c.message, c.number);
    ASSERT_NE(host, nullptr) << c.name;
    EXPECT_EQ(host->path ? std::string(host->path) : "(none)", c.path ? std::string(c.path) : "(none)")
        << c.name;
    EXPECT_EQ(MissingHostText(*host, c.number), c.missing) << c.name;
  }
  EXPECT_EQ(FindGameHost(WM_ENTER_INTERFACE, 0), nullptr);
}

TEST(GameHosts, ResolutionSettingGivesTheGameDisplay) {
  const struct {
    int setting, width, height;
  } cases[] = {{1, 640, 480}, {2, 800, 600}, {3, 1024, 768}, {0, 800, 600}, {7, 800, 600}, {-1, 800, 600}};
  for (const auto& c : cases) {
    GameResolution size = GameResolutionOf(c.setting);
    EXPECT_EQ(size.width, c.width) << "setting " << c.setting;
    EXPECT_EQ(size.height, c.height) << "setting " << c.setting;
  }
}

}  // namespace

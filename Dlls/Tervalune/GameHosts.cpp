#include "GameHosts.h"

#include <cstdio>
#include <iterator>

#include "tervalune/Messages.h"

namespace {

constexpr WPARAM kAny = GameHostEntry::kAnyNumber;
constexpr const char* kMissingSuffix = "이 존재하지 않습니다.";

constexpr auto kNoBox = MissingHostBox::None;
constexpr auto kPathBox = MissingHostBox::Path;
constexpr auto kNameBox = MissingHostBox::Name;

constexpr GameHostEntry kGameHosts[] = {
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

struct ResolutionEntry {
  int setting;
  GameResolution size;
};

constexpr ResolutionEntry kResolutions[] = {
    {1, {640, 480}},
    {2, {800, 600}},
    {3, {1024, 768}},
};
constexpr GameResolution kDefaultResolution{800, 600};

}  // namespace

const GameHostEntry* FindGameHost(UINT message, WPARAM number) {
  for (const GameHostEntry& host : kGameHosts) {
    if (host.message == message && (host.number == kAny || host.number == number)) return &host;
  }
  return nullptr;
}

std::string MissingLibraryText(const std::string& name) { return name + kMissingSuffix; }

std::string MissingHostText(const GameHostEntry& host, WPARAM number) {
  if (host.missingBox == MissingHostBox::None) return "";
  if (host.missingBox == MissingHostBox::Path || !host.missingName) {
    return MissingLibraryText(host.path ? host.path : "");
  }
  char name[64];
  std::snprintf(name, sizeof name, host.missingName, static_cast<unsigned long>(number));
  return MissingLibraryText(name);
}

GameResolution GameResolutionOf(int setting) {
  for (const ResolutionEntry& entry : kResolutions) {
    if (entry.setting == setting) return entry.size;
  }
  return kDefaultResolution;
}

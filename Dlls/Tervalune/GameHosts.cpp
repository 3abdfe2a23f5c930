/*
 * Finds the row of a game host through gamehosts::Find, words the failure box for a host or
 * library that cannot be loaded, and maps a resolution setting to a display size.
 */
#include "GameHosts.h"

#include <cstdio>

#include "tervalune/Messages.h"

namespace {

constexpr const char* kMissingSuffix = "이 존재하지 않습니다.";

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

const GameHostEntry* FindGameHost(UINT message, WPARAM number) { return gamehosts::Find(message, number); }

std::string MissingLibraryText(const std::string& name) { return name + kMissingSuffix; }

std::string MissingHostText(const GameHostEntry& host, WPARAM number) {
  if (host.missingBox == MissingHostBox::None) return "";
  if (host.missingBox == MissingHostBox::Path || !host.missingName) {
    return MissingLibraryText(host.path ? host.path : "");
  }
  char name[64];
  // missingName is itself the format string, so it must take exactly one unsigned long; the result
  // is cut at 63 characters.
  std::snprintf(name, sizeof name, host.missingName, static_cast<unsigned long>(number));
  return MissingLibraryText(name);
}

GameResolution GameResolutionOf(int setting) {
  for (const ResolutionEntry& entry : kResolutions) {
    if (entry.setting == setting) return entry.size;
  }
  // Setting 3 matches the last row and gives 1024 x 768; 0 or 4 matches none and ends here.
  return kDefaultResolution;
}

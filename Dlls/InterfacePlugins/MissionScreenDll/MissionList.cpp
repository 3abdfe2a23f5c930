/*
 * Cuts the mission list text into titles at its line feeds, and builds a mission's description
 * path from its index.
 */
#include "MissionList.h"

#include <cstring>

namespace mission {

std::vector<std::string> SplitMissionTitles(const char* text) {
  std::vector<std::string> titles;
  if (!text) return titles;
  std::size_t length = 0;
  do {
    const char* feed = std::strchr(text, '\n');
    // Zero marks the last piece, which takes the rest of the text and ends the loop.
    length = feed ? static_cast<std::size_t>(feed - text) + 1 : 0;
    titles.emplace_back(text, length != 0 ? length : std::strlen(text));
    text += length;
  } while (static_cast<int>(titles.size()) < kMaxMissions && length != 0);
  return titles;
}

std::string DescriptionPath(int index) { return ".\\Data\\Single" + std::to_string(index) + ".cod"; }

}  // namespace mission

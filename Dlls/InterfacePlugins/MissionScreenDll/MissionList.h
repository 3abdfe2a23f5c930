// The solo mission list of the mission room: the titles, one per line of
// the list file (line feeds kept), and a description file per mission.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace mission {

inline constexpr int kMaxMissions = 15;
inline constexpr std::size_t kTitleSize = 200;
inline constexpr std::size_t kDescriptionSize = 2000;
inline constexpr const char* kListPath = ".\\Data\\SingleMissionList.cod";

// Splits the list text into titles: each line up to and including its line
// feed, then the rest after the last line feed (empty when the text ends
// with one) as one more title, at most kMaxMissions in all.
std::vector<std::string> SplitMissionTitles(const char* text);

// ".\Data\Single<index>.cod".
std::string DescriptionPath(int index);

}  // namespace mission

// What tells the builds of the map plug-in apart. Each build defines
// terrain::BuildProfile() in its own folder and compiles MapExports.cpp.
#pragma once

namespace terrain {

struct MapBuildProfile {
  int maxTiles;              // tile records: 1000 or 1500
  bool drawEveryUnderLayer;  // true: every layer below the main one with parallax, then the main
                             // layer; false: layer 0 with parallax, then layer 2 as the ground
  bool eventFlags;           // the two flag markers of the August-15 event
};

constexpr MapBuildProfile kSoloMission1Profile{1000, false, false};
constexpr MapBuildProfile kSoloMission2Profile{1000, true, false};
constexpr MapBuildProfile kPrivateCombatProfile{1500, true, false};
constexpr MapBuildProfile kAugust15Profile{1500, true, true};

const MapBuildProfile& BuildProfile();

}  // namespace terrain

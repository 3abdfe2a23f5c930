// Paths of this build that tests and benchmarks use: the game folder, test
// files of the source tree and test plug-ins of the build folder. A target
// defines the ones it uses in one source that CMake generates for it
// (tervalune_build_paths, cmake/Deliverables.cmake), so that its other objects
// do not change with the folder the tree is checked out in and a compiler
// cache serves them to every checkout.
#pragma once

namespace build_paths {

extern const char kGameDir[];          // the game folder
extern const char kGoldenDir[];        // the target's golden pictures
extern const char kGameStandInsDir[];  // the game rig's stand-ins, laid out as a game folder
extern const char kProbeDir[];         // the interface tests' probe screens, laid out as a game folder
extern const char kScenarioDir[];      // the test server's scenarios
// Test plug-ins, as files.
extern const char kWorldStandIn[];
extern const char kMobNeighbours[];
extern const char kHudNeighbours[];
extern const char kHudNeighboursNoGateway[];
extern const char kLootNeighbours[];
extern const char kRobotStandIn[];
extern const char kServicesTestPlugin[];
// Programs of the build.
extern const char kServerProgram[];  // the game server
// A PostgreSQL cluster as initdb made it, copied for each test program's own.
extern const char kPostgresTemplate[];

}  // namespace build_paths

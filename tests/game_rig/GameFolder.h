// The game folder of a rig run: the sample data and the graphics and sound
// libraries of the built game folder, and copies of the normal game host and
// its ten components, so that every run gets modules of its own with fresh
// globals. Used by the rig's tests and its benchmark.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "BuildPaths.h"

namespace game_rig {

namespace fs = std::filesystem;

inline const fs::path kGameDir = build_paths::kGameDir;
inline const fs::path kStandIns = build_paths::kGameStandInsDir;

// A component library: its file below the game folder and where the rig
// takes it from.
struct ComponentFile {
  const char* name;  // the family, as tests name it
  const char* file;
  fs::path from;
  const char* source = nullptr;  // the file below `from` when it differs from `file`
};

// Rig numbers of the hosts beside the normal game (0) and the solo
// missions (1, 2).
inline constexpr int kBeginnerHost = 10, kMultiHost = 11, kStandardMatch = 101, kFreeMatch = 102;
inline constexpr int kVelkaHost = 203;
// The event hosts: August 15 and private combat.
inline constexpr int kEvent815Host = 201, kPrivateCombatHost = 202;

// The game host library of the normal game (mission 0), a solo mission,
// the beginner zone, the multi mission or a match.
inline std::string HostFile(int mission) {
  if (mission == 0) return "Dlls/GamePlugins/FieldHostDll.so";
  if (mission == kBeginnerHost) return "Dlls/GamePlugins/Beginner_FieldHostDll.so";
  if (mission == kVelkaHost) return "Dlls/GamePlugins/Eve_Velka_FieldHostDll.so";
  if (mission == kMultiHost) return "Dlls/MissionPlugins_Multi1/MissionMulti1_FieldHostDll.so";
  if (mission == kStandardMatch)
    return "Dlls/MissionPlugins_Match/MissionPlugins_Match_Standard/MissionMatch_ST_FieldHostDll.so";
  if (mission == kFreeMatch)
    return "Dlls/MissionPlugins_Match/MissionPlugins_Match_Free/MissionMatch_Free_FieldHostDll.so";
  if (mission == kEvent815Host) return "Dlls/GamePlugins/Eve8_15FieldHostDll.so";
  if (mission == kPrivateCombatHost) return "Dlls/GamePlugins/Eve_Priv_Combat_FieldHostDll.so";
  const std::string n = std::to_string(mission);
  return "Dlls/MissionPlugins_Solo" + n + "/MissionSolo" + n + "_FieldHostDll.so";
}

// The solo mission hosts' components: the stand-ins of the families under
// the names of the mission folders.
inline std::vector<ComponentFile> SoloComponents(int mission) {
  const bool two = mission == 2;
  return {
      {"map",
       two ? "Dlls/MissionPlugins_Solo2/MissionSolo2_TerrainDll.so"
           : "Dlls/MissionPlugins_Solo1/MissionSolo1_TerrainDll.so",
       kStandIns, "Dlls/GamePlugins/TerrainDll.so"},
      {"robot",
       two ? "Dlls/MissionPlugins_Solo2/MissionSolo2_RobotDll.so"
           : "Dlls/MissionPlugins_Solo1/MissionSolo1_RobotDll.so",
       kStandIns, "Dlls/GamePlugins/RobotDll.so"},
      {"weapons", "Dlls/MissionPlugins_Solo1/MissionSolo1_MunitionsDll.so", kStandIns,
       "Dlls/GamePlugins/MunitionsDll.so"},
      {"rivals", "Dlls/MissionPlugins_Solo1/MissionSolo1_RivalsDll.so", kStandIns,
       "Dlls/GamePlugins/RivalsDll.so"},
      {"cursor", "Dlls/MissionPlugins_Solo1/MissionSolo1_PointerDll.so", kStandIns,
       "Dlls/GamePlugins/PointerDll.so"},
      {"monsters", "Dlls/MissionPlugins_Solo1/SoloCreep_CoyoteFamilyDll.so", kStandIns},
      {"screenview",
       two ? "Dlls/MissionPlugins_Solo2/MissionSolo2_HudViewDll.so"
           : "Dlls/MissionPlugins_Solo1/MissionSolo1_HudViewDll.so",
       kStandIns, "Dlls/GamePlugins/HudViewDll.so"},
      {"loot", "Dlls/MissionPlugins_Solo1/MissionSolo1_LootDll.so", kStandIns, "Dlls/GamePlugins/LootDll.so"},
      {"prompt", "Dlls/MissionPlugins_Solo1/MissionSolo1_PromptDll.so", kStandIns,
       "Dlls/GamePlugins/PromptDll.so"},
      {"gadgets", "Dlls/MissionPlugins_Solo1/MissionSolo1_GadgetsDll.so", kStandIns,
       "Dlls/GamePlugins/GadgetsDll.so"},
      {"events", "Dlls/MissionPlugins_Solo1/SoloEventsDll.so", kStandIns},
  };
}

// The match hosts' components: the stand-ins of the robot, the other
// players, the weapons and the screen view under the match folders' names,
// the normal game's for the rest.
inline std::vector<ComponentFile> MatchComponents(int mission) {
  return {
      {"map", "Dlls/GamePlugins/TerrainDll.so", kStandIns},
      {"robot",
       mission == kStandardMatch
           ? "Dlls/MissionPlugins_Match/MissionPlugins_Match_Standard/MissionMatch_ST_RobotDll.so"
           : "Dlls/MissionPlugins_Match/MissionPlugins_Match_Free/MissionMatch_Free_RobotDll.so",
       kStandIns, "Dlls/GamePlugins/RobotDll.so"},
      {"weapons", "Dlls/MissionPlugins_Match/MissionPlugins_Match_Standard/MissionMatch_ST_MunitionsDll.so",
       kStandIns, "Dlls/GamePlugins/MunitionsDll.so"},
      {"rivals", "Dlls/MissionPlugins_Match/MissionPlugins_Match_Standard/MissionMatch_ST_RivalsDll.so",
       kStandIns, "Dlls/GamePlugins/RivalsDll.so"},
      {"cursor", "Dlls/GamePlugins/PointerDll.so", kStandIns},
      {"monsters", "Dlls/MissionPlugins_Solo1/SoloCreep_CoyoteFamilyDll.so", kStandIns},
      {"screenview", "Dlls/MissionPlugins_Match/MissionPlugins_Match_Standard/MissionMatch_ST_HudViewDll.so",
       kStandIns, "Dlls/GamePlugins/HudViewDll.so"},
      {"loot", "Dlls/GamePlugins/LootDll.so", kStandIns},
      {"prompt", "Dlls/GamePlugins/PromptDll.so", kStandIns},
      {"gadgets", "Dlls/GamePlugins/GadgetsDll.so", kStandIns},
  };
}

// The beginner host's components: the base stand-ins under the beginner
// builds' names.
inline std::vector<ComponentFile> BeginnerComponents() {
  return {
      {"map", "Dlls/MissionPlugins_Solo2/MissionSolo2_TerrainDll.so", kStandIns,
       "Dlls/GamePlugins/TerrainDll.so"},
      {"robot", "Dlls/GamePlugins/Beginner_RobotDll.so", kStandIns, "Dlls/GamePlugins/RobotDll.so"},
      {"weapons", "Dlls/GamePlugins/Beginner_MunitionsDll.so", kStandIns, "Dlls/GamePlugins/MunitionsDll.so"},
      {"rivals", "Dlls/GamePlugins/Beginner_RivalsDll.so", kStandIns, "Dlls/GamePlugins/RivalsDll.so"},
      {"cursor", "Dlls/GamePlugins/PointerDll.so", kStandIns},
      {"monsters", "Dlls/MissionPlugins_Solo1/SoloCreep_CoyoteFamilyDll.so", kStandIns},
      {"screenview", "Dlls/GamePlugins/Beginner_HudViewDll.so", kStandIns, "Dlls/GamePlugins/HudViewDll.so"},
      {"loot", "Dlls/GamePlugins/LootDll.so", kStandIns},
      {"prompt", "Dlls/GamePlugins/PromptDll.so", kStandIns},
      {"gadgets", "Dlls/GamePlugins/GadgetsDll.so", kStandIns},
  };
}

// The Velka event host's components: the base stand-ins, those of the
// robot, the other players and the screen view under the event's names.
inline std::vector<ComponentFile> VelkaComponents() {
  return {
      {"map", "Dlls/GamePlugins/TerrainDll.so", kStandIns},
      {"robot", "Dlls/GamePlugins/Eve_Velka_RobotDll.so", kStandIns, "Dlls/GamePlugins/RobotDll.so"},
      {"weapons", "Dlls/GamePlugins/MunitionsDll.so", kStandIns},
      {"rivals", "Dlls/GamePlugins/Eve_Velka_RivalsDll.so", kStandIns, "Dlls/GamePlugins/RivalsDll.so"},
      {"cursor", "Dlls/GamePlugins/PointerDll.so", kStandIns},
      {"monsters", "Dlls/MissionPlugins_Solo1/SoloCreep_CoyoteFamilyDll.so", kStandIns},
      {"screenview", "Dlls/GamePlugins/Eve_Velka_HudViewDll.so", kStandIns, "Dlls/GamePlugins/HudViewDll.so"},
      {"loot", "Dlls/GamePlugins/LootDll.so", kStandIns},
      {"prompt", "Dlls/GamePlugins/PromptDll.so", kStandIns},
      {"gadgets", "Dlls/GamePlugins/GadgetsDll.so", kStandIns},
  };
}

// The event hosts' components: the stand-ins under the event builds'
// names, the robot with the event builds' new life.
inline std::vector<ComponentFile> EventComponents(int mission) {
  const bool a = mission == kEvent815Host;
  return {
      {"map", a ? "Dlls/GamePlugins/Eve8_15TerrainDll.so" : "Dlls/GamePlugins/Eve_Priv_Combat_TerrainDll.so",
       kStandIns, "Dlls/GamePlugins/TerrainDll.so"},
      {"robot", a ? "Dlls/GamePlugins/Eve8_15RobotDll.so" : "Dlls/GamePlugins/Eve_Priv_Combat_RobotDll.so",
       kStandIns, "Dlls/GamePlugins/EventRobotDll.so"},
      {"weapons",
       a ? "Dlls/GamePlugins/Eve8_15MunitionsDll.so" : "Dlls/GamePlugins/Eve_Priv_Combat_MunitionsDll.so",
       kStandIns, "Dlls/GamePlugins/MunitionsDll.so"},
      {"rivals", a ? "Dlls/GamePlugins/Eve8_15RivalsDll.so" : "Dlls/GamePlugins/Eve_Priv_Combat_RivalsDll.so",
       kStandIns, "Dlls/GamePlugins/RivalsDll.so"},
      {"cursor", "Dlls/GamePlugins/PointerDll.so", kStandIns},
      {"monsters", "Dlls/MissionPlugins_Solo1/SoloCreep_CoyoteFamilyDll.so", kStandIns},
      {"screenview",
       a ? "Dlls/GamePlugins/Eve8_15HudViewDll.so" : "Dlls/GamePlugins/Eve_Priv_Combat_HudViewDll.so",
       kStandIns, "Dlls/GamePlugins/HudViewDll.so"},
      {"loot", "Dlls/GamePlugins/LootDll.so", kStandIns},
      {"prompt", "Dlls/GamePlugins/PromptDll.so", kStandIns},
      {"gadgets", "Dlls/GamePlugins/GadgetsDll.so", kStandIns},
  };
}

inline std::vector<ComponentFile> Components(int mission = 0) {
  if (mission == kEvent815Host || mission == kPrivateCombatHost) return EventComponents(mission);
  if (mission == kStandardMatch || mission == kFreeMatch) return MatchComponents(mission);
  if (mission == kVelkaHost) return VelkaComponents();
  if (mission == kBeginnerHost) return BeginnerComponents();
  const char* monsters = mission == kMultiHost ? "Dlls/GamePlugins/CreepHostDll.so"
                                               : "Dlls/MissionPlugins_Solo1/SoloCreep_CoyoteFamilyDll.so";
  if (mission != 0 && mission != kMultiHost) return SoloComponents(mission);
  return {
      {"map", "Dlls/GamePlugins/TerrainDll.so", kStandIns},
      {"robot", "Dlls/GamePlugins/RobotDll.so", kStandIns},
      {"weapons", "Dlls/GamePlugins/MunitionsDll.so", kStandIns},
      {"rivals", "Dlls/GamePlugins/RivalsDll.so", kStandIns},
      {"cursor", "Dlls/GamePlugins/PointerDll.so", kStandIns},
      {"monsters", monsters, kStandIns},
      {"screenview", "Dlls/GamePlugins/HudViewDll.so", kStandIns},
      {"loot", "Dlls/GamePlugins/LootDll.so", kStandIns},
      {"prompt", "Dlls/GamePlugins/PromptDll.so", kStandIns},
      {"gadgets", "Dlls/GamePlugins/GadgetsDll.so", kStandIns},
  };
}

// Builds `folder` (emptied first), leaving out the components named in
// `leaveOut`, taking those named in `built` from the built game folder
// (where it has them) instead of the stand-ins, and putting for those named
// in `builds` that mode build of the built game folder in the component's
// place (a solo build where the normal host loads the normal one).
inline void MakeGameFolder(const fs::path& folder, const std::set<std::string>& leaveOut,
                           const std::set<std::string>& built = {},
                           const std::map<std::string, std::string>& builds = {}, int mission = 0,
                           const std::map<std::string, std::string>& standIns = {}) {
  fs::remove_all(folder);
  fs::create_directories(folder / "Dlls/GamePlugins");
  for (const char* shared : {"Picdata", "Sound", "KitCharacter", "palette", "map", "data", "Pattern"})
    if (fs::exists(kGameDir / shared)) fs::create_directory_symlink(kGameDir / shared, folder / shared);
  for (const char* lib : {"Dlls/BlitDll.so", "Dlls/AudioDll.so"})
    fs::create_symlink(kGameDir / lib, folder / lib);
  const std::string host = HostFile(mission);
  fs::create_directories((folder / host).parent_path());
  fs::copy_file(kGameDir / host, folder / host);
  for (const ComponentFile& c : Components(mission)) {
    if (leaveOut.count(c.name)) continue;
    const bool fromGame = built.count(c.name) && fs::exists(kGameDir / c.file);
    const auto standIn = standIns.find(c.name);
    const fs::path source = fromGame                    ? kGameDir / c.file
                            : standIn != standIns.end() ? kStandIns / standIn->second
                                                        : c.from / (c.source ? c.source : c.file);
    fs::create_directories((folder / c.file).parent_path());
    const auto build = builds.find(c.name);
    fs::copy_file(build != builds.end() ? kGameDir / build->second : source, folder / c.file);
  }
  // The built monster family loads its species from the game folder.
  if (built.count("monsters") && fs::exists(kGameDir / "Dlls/MobDlls"))
    fs::create_directory_symlink(kGameDir / "Dlls/MobDlls", folder / "Dlls/MobDlls");
}

}  // namespace game_rig

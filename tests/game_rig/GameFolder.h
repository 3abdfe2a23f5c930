// The game folder of a rig run: the sample data and the graphics and sound
// libraries of the built game folder, and copies of the normal game host and
// its ten components, so that every run gets modules of its own with fresh
// globals. Used by the rig's tests and its benchmark.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace game_rig {

namespace fs = std::filesystem;

inline const fs::path kGameDir = TERVALUNE_GAME_DIR;
inline const fs::path kStandIns = GAME_STANDINS_DIR;

// A component library: its file below the game folder and where the rig
// takes it from.
struct ComponentFile {
  const char* name;  // the family, as tests name it
  const char* file;
  fs::path from;
};

inline std::vector<ComponentFile> Components() {
  return {
      {"map", "Dlls/GamePlugins/TerrainDll.so", kStandIns},
      {"robot", "Dlls/GamePlugins/RobotDll.so", kStandIns},
      {"weapons", "Dlls/GamePlugins/MunitionsDll.so", kStandIns},
      {"rivals", "Dlls/GamePlugins/RivalsDll.so", kStandIns},
      {"cursor", "Dlls/GamePlugins/PointerDll.so", kStandIns},
      {"monsters", "Dlls/MissionPlugins_Solo1/SoloCreep_CoyoteFamilyDll.so", kStandIns},
      {"screenview", "Dlls/GamePlugins/HudViewDll.so", kStandIns},
      {"loot", "Dlls/GamePlugins/LootDll.so", kStandIns},
      {"prompt", "Dlls/GamePlugins/PromptDll.so", kStandIns},
      {"gadgets", "Dlls/GamePlugins/GadgetsDll.so", kStandIns},
  };
}

// Builds `folder` (emptied first), leaving out the components named in
// `leaveOut` and taking those named in `built` from the built game folder
// (where it has them) instead of the stand-ins.
inline void MakeGameFolder(const fs::path& folder, const std::set<std::string>& leaveOut,
                           const std::set<std::string>& built = {}) {
  fs::remove_all(folder);
  fs::create_directories(folder / "Dlls/GamePlugins");
  for (const char* shared : {"Picdata", "Sound", "KitCharacter", "palette", "map", "data", "Pattern"})
    if (fs::exists(kGameDir / shared)) fs::create_directory_symlink(kGameDir / shared, folder / shared);
  for (const char* lib : {"Dlls/BlitDll.so", "Dlls/AudioDll.so"})
    fs::create_symlink(kGameDir / lib, folder / lib);
  fs::copy_file(kGameDir / "Dlls/GamePlugins/FieldHostDll.so", folder / "Dlls/GamePlugins/FieldHostDll.so");
  for (const ComponentFile& c : Components()) {
    if (leaveOut.count(c.name)) continue;
    const fs::path from = built.count(c.name) && fs::exists(kGameDir / c.file) ? kGameDir : c.from;
    fs::create_directories((folder / c.file).parent_path());
    fs::copy_file(from / c.file, folder / c.file);
  }
  // The built monster family loads its species from the game folder.
  if (built.count("monsters") && fs::exists(kGameDir / "Dlls/MobDlls"))
    fs::create_directory_symlink(kGameDir / "Dlls/MobDlls", folder / "Dlls/MobDlls");
}

}  // namespace game_rig

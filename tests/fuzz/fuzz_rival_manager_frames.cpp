// The other players' manager beyond its readers, in every build of the
// family: each build's plug-in gets the server's frames through its exports
// (entries, moves, shots, leaves, defeats, part changes, team points), on a
// small map, with this program as the game host and the own robot (its
// record and place). The input is a stream of frames (FuzzSupport.h); at
// each gap the players move and are drawn, the own robot moves, and now and
// then the zone changes (every player leaves the list).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "RivalsDll/RivalsEntries.h"
#include "RivalsDll/UserRecord.h"
#include "RobotDll/RobotEntries.h"
#include "TerrainDll/TerrainEntries.h"
#include "gamehost/HostEntries.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "tervalune/SharedGameContext.h"

namespace {

UserRecord g_own{};

struct Build {
  const char* folder;  // below Dlls
  const char* name;
};
constexpr Build kBuilds[] = {
    {"GamePlugins", "RivalsDll"},
    {"GamePlugins", "Beginner_RivalsDll"},
    {"GamePlugins", "Eve8_15RivalsDll"},
    {"GamePlugins", "Eve_Priv_Combat_RivalsDll"},
    {"GamePlugins", "Eve_Velka_RivalsDll"},
    {"MissionPlugins_Match\\MissionPlugins_Match_Standard", "MissionMatch_ST_RivalsDll"},
    {"MissionPlugins_Solo1", "MissionSolo1_RivalsDll"},
};

struct Plugin {
  RivalsDllInitializeFn initialize = nullptr;
  RivalsDllInitializeAfterFn initializeAfter = nullptr;
  RivalsDllSetMapInfoFn setMapInfo = nullptr;
  RivalsDllSCProtocolFn protocol = nullptr;
  RivalsDllDrawFn draw = nullptr;
  RivalsDllDrawMytypeFn drawMytype = nullptr;
  RivalsDllDeleteAllUsersFn deleteAll = nullptr;
  RivalsDllDestroyFn destroy = nullptr;
};

const std::vector<Plugin>& Plugins() {
  static const std::vector<Plugin> plugins = [] {
    std::vector<Plugin> loaded;
    for (const Build& b : kBuilds) {
#ifdef TERVALUNE_FUZZ_MODULE_DIR
      const std::string path = std::string(TERVALUNE_FUZZ_MODULE_DIR) + b.name + ".dll";
#else
      const std::string path =
          std::string(TERVALUNE_GAME_DIR) + "\\Dlls\\" + b.folder + "\\" + b.name + ".dll";
#endif
      HMODULE m = plat::LoadLibrary(path.c_str());
      Plugin p{BIND_EXPORT(m, RivalsDllInitialize),     BIND_EXPORT(m, RivalsDllInitializeAfter),
               BIND_EXPORT(m, RivalsDllSetMapInfo),     BIND_EXPORT(m, RivalsDllSCProtocol),
               BIND_EXPORT(m, RivalsDllDraw),           BIND_EXPORT(m, RivalsDllDrawMytype),
               BIND_EXPORT(m, RivalsDllDeleteAllUsers), BIND_EXPORT(m, RivalsDllDestroy)};
      if (!p.initialize || !p.initializeAfter || !p.setMapInfo || !p.protocol || !p.draw || !p.drawMytype ||
          !p.deleteAll || !p.destroy) {
        std::fprintf(stderr, "the other players' build %s did not load from %s\n", b.name, path.c_str());
        std::abort();
      }
      loaded.push_back(p);
    }
    return loaded;
  }();
  return plugins;
}

}  // namespace

// The game host and the own robot, as the plug-ins find them on the host's
// module (this program).
PLUGIN_EXPORT HINSTANCE GamesDllGetMyTypeHandle() { return plat::GetMainModule(); }
PLUGIN_EXPORT UserRecord* RobotDllGetMytypeData() { return &g_own; }
PLUGIN_EXPORT POINT* RobotDllGetLocation(POINT* out) {
  *out = POINT{g_own.x, g_own.y};
  return out;
}
PLUGIN_EXPORT POINT* RobotDllGetAbsoluteMytypeLoc(POINT* out) {
  *out = POINT{352, 252};
  return out;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StartQuietOnTestClock();
  static SharedGameContext context;
  context.screenWidth = 800;
  context.screenHeight = 600;
  context.ownUserId = 7;
  MapLayerSize layer{64, 64};
  MapHeader header{};
  header.layerCount = 1;
  header.layerSizes = &layer;
  for (const Plugin& p : Plugins()) {
    // Each game its map, which outlives the manager, as in the game.
    std::vector<MapCell> cells(64 * 64);
    std::vector<MapCellState> states(64 * 64);
    g_own = UserRecord{};
    g_own.id = 7;
    g_own.x = g_own.y = 20 * 32;
    p.initialize(&context, nullptr, plat::GetMainModule());
    p.setMapInfo(&header, cells.data(), states.data());
    p.initializeAfter();
    ForEachFrame(
        data, size,
        [&](std::size_t at) {
          const BYTE b = at < size ? data[at] : 0;
          g_own.x = (b % 64) * 32;
          plat::test::AdvanceClock(30 + static_cast<DWORD>(b % 5) * 100);
          if (b % 9 == 4) {
            p.deleteAll();
            p.setMapInfo(&header, cells.data(), states.data());
          }
          p.draw();
          p.drawMytype();
        },
        [&](const BYTE* frame) { p.protocol(frame); });
    p.destroy();
  }
  return 0;
}

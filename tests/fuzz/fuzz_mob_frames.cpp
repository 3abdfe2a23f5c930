// A monster species' handling of the server's monster frames (spawn,
// remove, target, attack): a stream of frames (a length byte, then the
// frame's bytes, at least 4, whose own length byte is made to agree, as the
// host guarantees) fed to the Coyote species on a small map. A gap between
// frames runs a frame of play with the test clock, in turn server-directed
// and local, and the local ones spawn a monster and hit one.
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "MobSpeciesManager.h"
#include "tervalune/SharedGameContext.h"

const creep::SpeciesVariant& CreepBuildVariant();

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool silenced = SilenceMessageBoxes();
  (void)silenced;
  plat::test::UseManualClock(100000);
  SharedGameContext context;
  context.ownUserId = 7;
  // The map outlives the species, as in the game.
  MapLayerSize layer{16, 16};
  MapHeader header{};
  header.layerCount = 1;
  header.layerSizes = &layer;
  std::vector<MapCell> cells(16 * 16);
  std::vector<MapCellState> states(16 * 16);
  std::vector<BYTE> blocks(16 * 16, 0);
  blocks[5 * 16 + 5] = 1;
  creep::CMobSpeciesManager manager(CreepBuildVariant());
  manager.Initialize(&context, nullptr, nullptr);
  manager.SetMapInfo(&header, cells.data(), states.data());
  manager.SetCrashBlock(blocks.data(), 16, 16);
  MobSpawnRequest request{};
  request.roamingArea = {0, 0, 16, 16};
  request.cellX = 3;
  request.cellY = 3;
  request.data.spawn.confine = 1;
  std::int32_t target[2] = {200, 260};
  int gaps = 0;

  ForEachFrame(
      data, size,
      [&](std::size_t at) {
        plat::test::AdvanceClock(60 + static_cast<DWORD>(at % 7) * 100);
        if (++gaps % 2 == 0) {
          manager.SetPlayMode(0);
          manager.PlayServer();
          return;
        }
        manager.SetPlayMode(1);
        manager.CreateMob(&request, target);
        ProjectileRecord shot{};
        shot.ownerId = 7;
        shot.damage = static_cast<std::int32_t>(at * 997);
        shot.x = shot.y = 100;
        manager.GetDamage(&shot, MobIdOf(kMobCoyote, static_cast<int>(at % 52)), target);
        manager.PlayLocal();
      },
      [&](const BYTE* frame) { manager.OnFrame(frame); });
  plat::test::UseRealClock();
  return 0;
}

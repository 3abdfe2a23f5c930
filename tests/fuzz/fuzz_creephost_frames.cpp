// The generic monster manager's handling of the server's monster frames
// (spawn, remove, target, attack, update): a stream of frames (a length
// byte, then the frame's bytes, at least 4, whose own length byte is made to
// agree, as the host guarantees) fed to the manager on a small map. A gap
// between frames runs a frame of play with the test clock and tests a
// projectile against one of the ids the frames may have used.
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "GenericMobManager.h"
#include "tervalune/SharedGameContext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool silenced = SilenceMessageBoxes();
  (void)silenced;
  plat::test::UseManualClock(100000);
  SharedGameContext context;
  context.ownUserId = 7;
  context.screenWidth = 800;
  context.screenHeight = 600;
  // The map outlives the manager, as in the game.
  MapLayerSize layer{16, 16};
  MapHeader header{};
  header.layerCount = 1;
  header.layerSizes = &layer;
  std::vector<MapCell> cells(16 * 16);
  std::vector<MapCellState> states(16 * 16);
  {
    creephost::CGenericMobManager manager;
    manager.Initialize(&context, nullptr, nullptr);
    manager.SetMapInfo(&header, cells.data(), states.data());
    ForEachFrame(
        data, size,
        [&](std::size_t at) {
          plat::test::AdvanceClock(30 + static_cast<DWORD>(at % 7) * 700);
          manager.Draw();
          ProjectileRecord shot{};
          shot.ownerId = 7;
          shot.x = shot.y = static_cast<std::int32_t>(at * 37);
          manager.CheckBombCrash(&shot, 0xFF2A999Au + static_cast<std::uint32_t>(at % 3));
          if (at % 5 == 0) manager.RemoveAllMobs();
        },
        [&](const BYTE* frame) { manager.OnFrame(frame); });
  }
  plat::test::UseRealClock();
  return 0;
}

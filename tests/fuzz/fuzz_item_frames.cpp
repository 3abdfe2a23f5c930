// The map items' frame handling: a stream of frames (a length byte, then the
// frame's bytes, at least 4, whose own length byte is made to agree, as the
// host guarantees) fed to the normal build's manager over a small map, with
// pick-ups and drops between them.
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "ItemManager.h"
#include "tervalune/SharedGameContext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool silenced = SilenceMessageBoxes();
  (void)silenced;
  static SharedGameContext* context = [] {
    auto* c = new SharedGameContext;
    c->gadgets.CreateEntries();
    c->screenWidth = 800;
    c->screenHeight = 600;
    return c;
  }();
  static ItemRecord bag{};
  context->equippedParts[kSlotBag] = &bag;

  MapLayerSize layer{10, 8};
  MapHeader header{"NuroMap", 0, 1, &layer, 0};
  std::vector<MapCellState> states(80);
  loot::CServerItemManager manager;
  manager.Initialize(context, nullptr, nullptr);
  manager.SetMapInfo(&header, nullptr, states.data());
  manager.InitializeAfter();

  ForEachFrame(
      data, size,
      [&](std::size_t at) {
        // A request between frames: pick up a recent item, drop a box slot.
        manager.PickUp(kMapItemIdBase + (at % 4));
        manager.Trash(static_cast<int>(at % 3), 40, 40);
      },
      [&](const BYTE* frame) {
        manager.OnFrame(frame);
        manager.Draw();
      });
  return 0;
}

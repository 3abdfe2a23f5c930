// The solo-mission build: the box is a chain and nothing goes to the server.
#include <type_traits>

#include "LootBuild.h"

namespace loot {
std::unique_ptr<CItemManager> MakeManager() { return std::make_unique<CLocalItemManager>(); }
}  // namespace loot

PLUGIN_EXPORT ItemRecord* LootDllRemoveBoxItem(int position) {
  auto* manager = loot::Running<loot::CLocalItemManager>();
  return manager ? manager->Unlink(position) : nullptr;
}

static_assert(std::is_same_v<decltype(&LootDllRemoveBoxItem), SoloLootDllRemoveBoxItemFn>);

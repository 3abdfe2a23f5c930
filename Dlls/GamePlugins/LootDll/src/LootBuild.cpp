// The normal build: the 100-slot box answered by the server.
#include <type_traits>

#include "LootBuild.h"

namespace loot {
std::unique_ptr<CItemManager> MakeManager() { return std::make_unique<CServerItemManager>(); }
}  // namespace loot

using loot::CServerItemManager;
using loot::Running;

// When Running yields no CServerItemManager the call does nothing, and `out` keeps whatever the
// caller had put there.
PLUGIN_EXPORT void LootDllRemoveBoxItem(ItemRecord* out, int index) {
  if (auto* manager = Running<CServerItemManager>()) manager->RemoveBoxItem(out, index);
}

PLUGIN_EXPORT void LootDllSet_Trunk_AddItem(ItemRecord* out, const ItemRecord* in, int index) {
  if (auto* manager = Running<CServerItemManager>()) manager->SetTrunkItem(out, in, index);
}

// The build stops here if an entry's signature drifts from the function pointer type declared for
// it.
static_assert(std::is_same_v<decltype(&LootDllRemoveBoxItem), LootDllRemoveBoxItemFn>);
static_assert(std::is_same_v<decltype(&LootDllSet_Trunk_AddItem), LootDllSet_Trunk_AddItemFn>);

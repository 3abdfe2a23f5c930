// What each build of the map items supplies: its manager. The manager of the
// running build is reached through g_manager.
#pragma once

#include <memory>

#include "ItemManager.h"

namespace loot {
std::unique_ptr<CItemManager> MakeManager();
extern std::unique_ptr<CItemManager> g_manager;

// The running manager as the build's own kind.
template <class Manager>
Manager* Running() {
  return static_cast<Manager*>(g_manager.get());
}
}  // namespace loot

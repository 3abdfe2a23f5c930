// Stand-in of what the solo robot finds through its host: the host's getters
// (each gives this module), the event processor's cell entry, the weapons'
// frame entry and the item box's chain and copy. Records its calls.
#include <cstdint>
#include <type_traits>

#include "LootDll/LootEntries.h"
#include "MunitionsDll/MunitionsEntries.h"
#include "SoloEventsDll/SoloEventsEntries.h"
#include "StandInLog.h"
#include "gamehost/HostEntries.h"

namespace {
HINSTANCE g_self = nullptr;
bool g_events = true;
ItemRecord g_anchor{};
}  // namespace

// The test hands the stand-in its own handle, and whether the host has an event processor.
PLUGIN_EXPORT void StandInSetUp(HINSTANCE self, int events) {
  g_self = self;
  g_events = events != 0;
}

PLUGIN_EXPORT HINSTANCE GamesDllGetWeaponHandle() { return g_self; }
PLUGIN_EXPORT HINSTANCE GamesDllGetOtherUsersHandle() { return g_self; }
PLUGIN_EXPORT HINSTANCE GamesDllGetScrViewHandle() { return g_self; }
PLUGIN_EXPORT HINSTANCE GamesDllGetItemMHandle() { return g_self; }
PLUGIN_EXPORT HINSTANCE GamesDllGetSpecialWeaponMHandle() { return g_self; }
PLUGIN_EXPORT HINSTANCE GamesDllGetEventM_SoloHandle() { return g_events ? g_self : nullptr; }

PLUGIN_EXPORT void Event_SoloDllMytypeCellChange(std::int32_t x, std::int32_t y) {
  StandInLog("Event_SoloDllMytypeCellChange %d %d", x, y);
}
PLUGIN_EXPORT void MunitionsDllSCProtocol(const BYTE* frame) {
  StandInLog("MunitionsDllSCProtocol %02X %d %02X", frame[2], frame[1], frame[13]);
}
PLUGIN_EXPORT ItemRecord* LootDllGetItemBoxList() {
  StandInLog("LootDllGetItemBoxList");
  return &g_anchor;
}
PLUGIN_EXPORT void LootDllCalculateBagWeight() { StandInLog("LootDllCalculateBagWeight"); }
PLUGIN_EXPORT void LootDllAddItemBoxList(ItemRecord* item) {
  StandInLog("LootDllAddItemBoxList %d %d", item->kind, item->itemId);
}

static_assert(std::is_same_v<decltype(&GamesDllGetEventM_SoloHandle), GamesDllGetEventM_SoloHandleFn>);
static_assert(std::is_same_v<decltype(&Event_SoloDllMytypeCellChange), Event_SoloDllMytypeCellChangeFn>);
static_assert(std::is_same_v<decltype(&MunitionsDllSCProtocol), MunitionsDllSCProtocolFn>);
static_assert(std::is_same_v<decltype(&LootDllGetItemBoxList), LootDllGetItemBoxListFn>);
static_assert(std::is_same_v<decltype(&LootDllAddItemBoxList), LootDllAddItemBoxListFn>);

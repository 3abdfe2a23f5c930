// Stand-in of the map items: records its calls.
#include <type_traits>

#include "LootDll/LootEntries.h"
#include "StandInLog.h"

PLUGIN_EXPORT void LootDllInitialize(SharedGameContext*, HWND, HINSTANCE) { StandInLog("LootDllInitialize"); }
PLUGIN_EXPORT void LootDllInitializeAfter() { StandInLog("LootDllInitializeAfter"); }
PLUGIN_EXPORT void LootDllSetMapInfo(MapHeader*, MapCell*, MapCellState*) { StandInLog("LootDllSetMapInfo"); }
PLUGIN_EXPORT void LootDllSCProtocol(const BYTE* frame) { StandInLog("LootDllSCProtocol %02X", frame[2]); }
PLUGIN_EXPORT void LootDllDraw() { StandInLog("LootDllDraw"); }
// Takes the record (logged: kind, id, first word of the part entry, place) and frees it.
PLUGIN_EXPORT void LootDllItemTrashBoxlist(ItemRecord* record, int x, int y) {
  StandInLog("LootDllItemTrashBoxlist %u %u %u %d,%d", record->kind, record->itemId, record->part.U32(0), x,
             y);
  delete record;
}
PLUGIN_EXPORT void LootDllDestroy() { StandInLog("LootDllDestroy"); }
static_assert(std::is_same_v<decltype(&LootDllItemTrashBoxlist), LootDllItemTrashBoxlistFn>);

// The item box of the normal build: 100 slots; a test sets their kinds.
namespace {
ItemRecord g_box[kItemBoxSlots]{};
}  // namespace
PLUGIN_EXPORT ItemRecord* LootDllGetItemBoxList() { return g_box; }
PLUGIN_EXPORT void RigSetBoxKind(int slot, BYTE kind) {
  if (slot >= 0 && slot < kItemBoxSlots) g_box[slot].kind = kind;
}
static_assert(std::is_same_v<decltype(&LootDllGetItemBoxList), LootDllGetItemBoxListFn>);

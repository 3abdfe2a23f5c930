// The entries both builds of the map items export. Each build adds its own
// box removal entries and chooses its manager (LootBuild.h).
#include <type_traits>

#include "ItemManager.h"
#include "LootBuild.h"
#include "common/ErrorLog.h"

namespace loot {
// Forwards the plug-in's plain function entries to the one manager held here. LootDllInitialize
// creates it, LootDllDestroy frees it, and the entries that need it test for null, so a call
// before or after that lifetime does nothing or returns null. What a call does to the box depends
// on the manager type that MakeManager chose.
std::unique_ptr<CItemManager> g_manager;
}  // namespace loot

using loot::g_manager;

PLUGIN_EXPORT void LootDllInitialize(SharedGameContext* context, HWND mainWindow, HINSTANCE hostModule) {
  if (g_manager) CErrorLog::ShowError("item manage가 해지 되지 않았습니다");
  // The new manager is built while an earlier one still exists; the assignment then destroys the
  // earlier one, with its box. A second call therefore reports the error and carries on with a
  // fresh manager. MakeManager must not return null, since the next line uses the result
  // unchecked.
  g_manager = loot::MakeManager();
  g_manager->Initialize(context, mainWindow, hostModule);
}

PLUGIN_EXPORT void LootDllInitializeAfter() {
  if (g_manager) g_manager->InitializeAfter();
}

PLUGIN_EXPORT void LootDllSetMapInfo(MapHeader* header, MapCell* cells, MapCellState* states) {
  if (g_manager) g_manager->SetMapInfo(header, cells, states);
}

PLUGIN_EXPORT void LootDllSCProtocol(const BYTE* frame) {
  if (g_manager) g_manager->OnFrame(frame);
}

PLUGIN_EXPORT void LootDllDraw() {
  if (g_manager) g_manager->Draw();
}

PLUGIN_EXPORT void LootDllDestroy() { g_manager.reset(); }

// The pointer belongs to the manager and must not be used after LootDllDestroy.
PLUGIN_EXPORT ItemRecord* LootDllGetItemBoxList() { return g_manager ? g_manager->BoxList() : nullptr; }

PLUGIN_EXPORT ItemRecord* LootDllSerchBoxItem(int index) {
  return g_manager ? g_manager->BoxItem(index) : nullptr;
}

PLUGIN_EXPORT void LootDllAddItemBoxList(ItemRecord* record) {
  if (g_manager) g_manager->AddToBox(record);
}

PLUGIN_EXPORT void LootDllRemoveAllItem() {
  if (g_manager) g_manager->RemoveAll();
}

PLUGIN_EXPORT void LootDllCalculateBagWeight() {
  if (g_manager) g_manager->CalculateBagWeight();
}

PLUGIN_EXPORT int LootDllChangeRightWeapon(int, int) { return 1; }

PLUGIN_EXPORT void LootDllItemTrash(int index, int x, int y) {
  if (g_manager) g_manager->Trash(index, x, y);
}

// Takes ownership on both paths: without a manager the record is deleted here, so the caller must
// pass a record made with new and not touch it afterwards.
PLUGIN_EXPORT void LootDllItemTrashBoxlist(ItemRecord* record, int x, int y) {
  if (g_manager) g_manager->TrashRecord(record, x, y);
  else delete record;
}

PLUGIN_EXPORT void LootDllItemPicup(DWORD objectId) {
  if (g_manager) g_manager->PickUp(objectId);
}

// These tie each entry to the pointer type the hosts call it through. Hosts bind by name, where a
// changed parameter would go unnoticed until the call; here it stops the build. The box removal
// entry has a different signature in each build, so it is not among them.
static_assert(std::is_same_v<decltype(&LootDllInitialize), LootDllInitializeFn>);
static_assert(std::is_same_v<decltype(&LootDllInitializeAfter), LootDllInitializeAfterFn>);
static_assert(std::is_same_v<decltype(&LootDllSetMapInfo), LootDllSetMapInfoFn>);
static_assert(std::is_same_v<decltype(&LootDllSCProtocol), LootDllSCProtocolFn>);
static_assert(std::is_same_v<decltype(&LootDllDraw), LootDllDrawFn>);
static_assert(std::is_same_v<decltype(&LootDllDestroy), LootDllDestroyFn>);
static_assert(std::is_same_v<decltype(&LootDllGetItemBoxList), LootDllGetItemBoxListFn>);
static_assert(std::is_same_v<decltype(&LootDllSerchBoxItem), LootDllSerchBoxItemFn>);
static_assert(std::is_same_v<decltype(&LootDllAddItemBoxList), LootDllAddItemBoxListFn>);
static_assert(std::is_same_v<decltype(&LootDllRemoveAllItem), LootDllRemoveAllItemFn>);
static_assert(std::is_same_v<decltype(&LootDllCalculateBagWeight), LootDllCalculateBagWeightFn>);
static_assert(std::is_same_v<decltype(&LootDllChangeRightWeapon), LootDllChangeRightWeaponFn>);
static_assert(std::is_same_v<decltype(&LootDllItemTrash), LootDllItemTrashFn>);
static_assert(std::is_same_v<decltype(&LootDllItemTrashBoxlist), LootDllItemTrashBoxlistFn>);
static_assert(std::is_same_v<decltype(&LootDllItemPicup), LootDllItemPicupFn>);

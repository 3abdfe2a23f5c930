/*
 * Exported entries that answer questions about other players, exchange item box records, and take
 * thrown items and cursor changes. Players and box slots live in the state behind
 * HudNeighboursState, while call counts and last values go into g. PanelNeighboursReset clears g
 * alone, so box contents and player records outlast it.
 */
#include "PanelNeighbours.h"

#include <cstring>
#include <type_traits>

#include "HudNeighbours.h"
#include "LootDll/LootEntries.h"
#include "PointerDll/PointerEntries.h"
#include "RivalsDll/RivalsEntries.h"

PLUGIN_EXPORT HudNeighbourState* HudNeighboursState();

namespace {

PanelNeighbourState g{};

HudNeighbourState& Hud() { return *HudNeighboursState(); }

// Compares addresses, so a copy of a listed record does not count as an ally.
bool Lists(const UserRecord& holder, const UserRecord* ally) {
  for (const AllianceNode* n = holder.allies.next; n; n = n->next)
    if (n->ally == ally) return true;
  return false;
}

bool ValidIndex(int index) { return index >= 0 && index < kItemBoxSlots; }

}  // namespace

PLUGIN_EXPORT PanelNeighbourState* PanelNeighboursState() { return &g; }
PLUGIN_EXPORT void PanelNeighboursReset() { g = PanelNeighbourState{}; }

// The other players.
PLUGIN_EXPORT UserRecord* RivalsDllSearchOtherUserInfo_FromName(const char* name) {
  HudNeighbourState& h = Hud();
  // The own record wins over another player of the same name. The bound lets a name fill its whole
  // field without a terminator.
  if (std::strncmp(h.own.name, name, sizeof h.own.name) == 0) return &h.own;
  for (UserRecord* r = h.head.next; r; r = r->next)
    if (std::strncmp(r->name, name, sizeof r->name) == 0) return r;
  return nullptr;
}
PLUGIN_EXPORT BYTE RivalsDllGetAllyCheckMytype(UserRecord* other) { return Lists(Hud().own, other) ? 1 : 0; }
PLUGIN_EXPORT BYTE RivalsDllGetAllyCheckOthertype_with_Mytype(UserRecord* other) {
  // The null test must come first because Lists takes a reference.
  return other && Lists(*other, &Hud().own) ? 1 : 0;
}

// The map items' box and throw.
PLUGIN_EXPORT void LootDllRemoveBoxItem(ItemRecord* out, int index) {
  if (!ValidIndex(index)) return;
  if (out) *out = Hud().box[index];
  // Only the kind is reset; the other fields keep their old values, which is why
  // LootDllSet_Trunk_AddItem hands out a blank record for an empty slot.
  Hud().box[index].kind = kItemNone;
}
PLUGIN_EXPORT void LootDllSet_Trunk_AddItem(ItemRecord* out, const ItemRecord* in, int index) {
  if (!ValidIndex(index)) return;
  ++g.trunkCalls;
  // Runs before the slot is overwritten, so out receives the previous content; out and in must be
  // different records.
  if (out) *out = Hud().box[index].kind == kItemNone ? ItemRecord{} : Hud().box[index];
  if (in) Hud().box[index] = *in;
}
PLUGIN_EXPORT void LootDllAddItemBoxList(ItemRecord* record) {
  // Counts the call even when no slot is free and nothing is stored.
  ++g.appendCalls;
  for (ItemRecord& slot : Hud().box)
    if (slot.kind == kItemNone) {
      // Stores a copy; the record itself is not freed here, unlike in LootDllItemTrashBoxlist.
      slot = *record;
      return;
    }
}
PLUGIN_EXPORT void LootDllItemTrashBoxlist(ItemRecord* record, int x, int y) {
  ++g.trashCount;
  g.trashedKind = record->kind;
  g.trashedAmount = record->Amount();
  g.trashX = x;
  g.trashY = y;
  // Takes ownership, so the record must come from new, and its fields are read before this.
  delete record;
}
PLUGIN_EXPORT void LootDllCalculateBagWeight() { ++g.bagWeightCalls; }

// The cursor.
PLUGIN_EXPORT void PointerDllSetCursorKind(BYTE kind) { g.cursorKind = kind; }
PLUGIN_EXPORT void PointerDllSetCurstomCursor(SpriteRecord*, BYTE) { ++g.customCursors; }

// A signature that drifts from its pointer type stops the build here.
static_assert(std::is_same_v<decltype(&RivalsDllSearchOtherUserInfo_FromName),
                             RivalsDllSearchOtherUserInfo_FromNameFn>);
static_assert(std::is_same_v<decltype(&RivalsDllGetAllyCheckMytype), RivalsDllGetAllyCheckMytypeFn>);
static_assert(std::is_same_v<decltype(&LootDllRemoveBoxItem), LootDllRemoveBoxItemFn>);
static_assert(std::is_same_v<decltype(&LootDllSet_Trunk_AddItem), LootDllSet_Trunk_AddItemFn>);
static_assert(std::is_same_v<decltype(&LootDllAddItemBoxList), LootDllAddItemBoxListFn>);
static_assert(std::is_same_v<decltype(&LootDllItemTrashBoxlist), LootDllItemTrashBoxlistFn>);
static_assert(std::is_same_v<decltype(&PointerDllSetCurstomCursor), PointerDllSetCurstomCursorFn>);

// The solo-mission build: the box is a chain of heap records and drops and
// pick-ups take effect at once, without the server.
#include "ItemManager.h"
#include "tervalune/SharedGameContext.h"

namespace loot {

// Keeps the box as a singly linked chain behind anchor_; the manager owns the linked records and
// frees them on destruction. Positions count from 0 at anchor_.next, so unlinking a record moves
// the later ones down by one. A drop puts the item on the map and deletes its record, while a
// pick-up appends a new record or adds an amount to the shared context.
CLocalItemManager::~CLocalItemManager() { RemoveAll(); }

ItemRecord* CLocalItemManager::BoxItem(int position) {
  if (position < 0) return nullptr;
  ItemRecord* record = anchor_.next;
  for (int i = 0; record && i < position; ++i) record = record->next;
  return record;
}

void CLocalItemManager::AddToBox(ItemRecord* record) {
  if (!record) return;
  record->next = nullptr;
  ItemRecord** tail = &anchor_.next;
  while (*tail) tail = &(*tail)->next;
  *tail = record;
  RepaintBox();
}

// Walks with a pointer to the link, not to the record, so position 0 needs no special case. With
// A, B, C in the chain, position 1 makes A point to C and returns B, which the caller then owns.
ItemRecord* CLocalItemManager::Unlink(int position) {
  if (position < 0) return nullptr;
  ItemRecord** link = &anchor_.next;
  for (int i = 0; *link && i < position; ++i) link = &(*link)->next;
  ItemRecord* record = *link;
  if (!record) return nullptr;
  *link = record->next;
  record->next = nullptr;
  return record;
}

void CLocalItemManager::RemoveAll() {
  while (ItemRecord* record = Unlink(0)) delete record;
}

void CLocalItemManager::CalculateBagWeight() {
  // Summed in 64 bits so the 32-bit weights cannot overflow before ClampWeight narrows the total.
  std::int64_t sum = 0;
  for (const ItemRecord* record = anchor_.next; record; record = record->next) sum += record->Weight();
  if (context_) context_->bagWeight = ClampWeight(sum);
}

void CLocalItemManager::Trash(int position, int x, int y) {
  // Counted from 0, as BoxItem counts.
  if (ItemRecord* record = Unlink(position)) TrashRecord(record, x, y);
}

void CLocalItemManager::TrashRecord(ItemRecord* record, int x, int y) {
  if (!record) return;
  AddMapItem(*record, x, y);
  delete record;
}

void CLocalItemManager::PickUp(DWORD objectId) {
  if (!BagEquipped()) return;
  auto it = FindByObjectId(objectId);
  if (it == MapItems().end()) return;
  // Refers into the map entry, so the entry may be removed only after the last use of item.
  const ItemRecord& item = it->item;
  if (IsAmountKind(item.kind)) {
    if (context_) AddAmount(item.kind == kItemMoney ? context_->money : context_->minerals, item.Amount());
  } else {
    if (!TrunkTakes(item.kind, item.itemId)) return;
    AddToBox(new ItemRecord(item));
    CalculateBagWeight();
    RepaintBox();
  }
  PlaySound(kPickupSound, OwnLocation());
  RemoveMapItem(it);
}

}  // namespace loot

// The normal build: the 100-slot box and the item frames of the server.
#include <cstring>

#include "ItemManager.h"
#include "LootDll/ItemBlock.h"
#include "RivalsDll/RivalsEntries.h"
#include "common/ByteOrder.h"
#include "platform/window.h"
#include "tervalune/Messages.h"
#include "tervalune/SharedGameContext.h"

namespace loot {

namespace {

using common::LoadU16;
using common::LoadU32;

// Holds the box as a fixed array and turns drops and pick-ups into request frames whose outcome
// arrives later through OnFrame. A dropped record waits in the pending_ chain until its answer,
// and pendingPickups_ counts item pick-ups still unanswered; together they tell how many free
// slots are already spoken for. Requests are built in the shared buffer out_, by BeginUserAction
// first, then the caller's fields, then Send. Map items appear and vanish by the server's frames,
// not by the requests themselves.
constexpr BYTE kDropAccepted = 1;
constexpr BYTE kDropRefused = 2;
// Every other pick-up result is an acceptance.
constexpr BYTE kPickupRefused = 2;
// MsgUserAction as relayed for other players: the action and the item fields.
constexpr int kRelayedActionAt = 12;
constexpr int kRelayedItemAt = 13;

bool ValidIndex(int index) { return index >= 0 && index < kItemBoxSlots; }

// Where the item block of MsgPickupResult begins.
constexpr int kItemBlockAt = 5;
constexpr int kSpecialInstanceAt = 28;

}  // namespace

// Frees the drops that never got an answer; the box records are array elements and need no delete.
CServerItemManager::~CServerItemManager() {
  while (ItemRecord* record = pending_.next) {
    pending_.next = record->next;
    delete record;
  }
}

// ---- The box --------------------------------------------------------------------

int CServerItemManager::FreeSlot() const {
  for (int i = 0; i < kItemBoxSlots; ++i)
    if (box_[i].kind == kItemNone) return i;
  return -1;
}

// Pending drops count as claims because a refused one goes back into the box; amounts never take a
// slot. With 3 free slots, one pick-up awaited and a weapon and some money being dropped, the
// result is 3 - 1 - 1 = 1. It can go below zero, so test it with <= 0.
int CServerItemManager::UnclaimedSlots() const {
  int free = 0;
  for (const ItemRecord& slot : box_) free += slot.kind == kItemNone;
  int claimed = pendingPickups_;
  for (const ItemRecord* drop = pending_.next; drop; drop = drop->next) claimed += !IsAmountKind(drop->kind);
  return free - claimed;
}

ItemRecord* CServerItemManager::BoxItem(int index) { return ValidIndex(index) ? &box_[index] : nullptr; }

// Stores a copy, so the caller keeps its record and may pass one from the stack. A full box is
// left unchanged.
void CServerItemManager::AddToBox(ItemRecord* record) {
  const int slot = FreeSlot();
  if (!record || slot < 0) return;
  box_[slot] = *record;
  box_[slot].next = nullptr;
}

// Freeing a slot resets only its kind; the other bytes stay stale, so code that reads a slot must
// check the kind first.
void CServerItemManager::RemoveBoxItem(ItemRecord* out, int index) {
  if (!ValidIndex(index)) return;
  if (out) *out = box_[index];
  box_[index].kind = kItemNone;
}

void CServerItemManager::SetTrunkItem(ItemRecord* out, const ItemRecord* in, int index) {
  if (!ValidIndex(index)) return;
  // The old record is copied out before the new one goes in, so the call swaps when both pointers
  // are given, reads when in is null and writes when out is null. The two must not be the same
  // record, or the incoming item would be overwritten first.
  if (out) {
    if (box_[index].kind == kItemNone) *out = ItemRecord{};
    else *out = box_[index];
  }
  if (in) {
    box_[index] = *in;
    box_[index].next = nullptr;
  }
}

void CServerItemManager::RemoveAll() {
  for (ItemRecord& slot : box_) slot.kind = kItemNone;
}

void CServerItemManager::CalculateBagWeight() {
  std::int64_t sum = 0;
  for (const ItemRecord& slot : box_)
    if (slot.kind != kItemNone) sum += slot.Weight();
  if (context_) context_->bagWeight = ClampWeight(sum);
}

// ---- Requests -------------------------------------------------------------------

int CServerItemManager::BeginUserAction(BYTE action) {
  // Writes the 9 bytes that start each request and returns the offset of the next field. Byte 1,
  // the length, stays open until Send knows it. Without an own robot the position and direction go
  // out as 0.
  out_[0] = frame::kStart;
  out_[2] = kMsgUserAction;
  common::StoreU16(out_ + 3, static_cast<WORD>(own_ ? own_->x : 0));
  common::StoreU16(out_ + 5, static_cast<WORD>(own_ ? own_->y : 0));
  out_[7] = own_ ? own_->direction : 0;
  out_[8] = action;
  return 9;
}

// The length counts the whole frame with its end byte, so callers pass their write offset plus
// one. It travels in a single byte and must stay below 256.
void CServerItemManager::Send(int length) {
  out_[length - 1] = frame::kEnd;
  out_[1] = static_cast<BYTE>(length);
  plat::SendMessage(mainWindow_, WM_PACKET_SEND, reinterpret_cast<WPARAM>(out_), length);
}

void CServerItemManager::Trash(int index, int x, int y) {
  if (!ValidIndex(index) || box_[index].kind == kItemNone) return;
  TrashRecord(new ItemRecord(box_[index]), x, y);
}

void CServerItemManager::TrashRecord(ItemRecord* record, int x, int y) {
  if (!record) return;
  // Appended at the tail because OnDropAck takes from the head: answers carry no item and are
  // matched to drops by order alone. The record is queued before the request is sent.
  record->next = nullptr;
  ItemRecord** tail = &pending_.next;
  while (*tail) tail = &(*tail)->next;
  *tail = record;

  int at = BeginUserAction(kActionDropItem);
  common::StoreU16(out_ + at, static_cast<WORD>(x));
  common::StoreU16(out_ + at + 2, static_cast<WORD>(y));
  out_[at + 4] = record->kind;
  at += 5;
  // A money drop is 9 + 5 + 4 + 1 = 19 bytes long; an item drop has the id and the instance number
  // instead, 9 + 5 + 6 + 1 = 21.
  if (IsAmountKind(record->kind)) {
    common::StoreU32(out_ + at, record->Amount());
    at += 4;
  } else {
    common::StoreU16(out_ + at, record->itemId);
    common::StoreU32(out_ + at + 2, record->instanceId);
    at += 6;
  }
  Send(at + 1);
}

void CServerItemManager::PickUp(DWORD objectId) {
  if (!BagEquipped()) return;
  auto it = FindByObjectId(objectId);
  if (it == MapItems().end()) return;
  const ItemRecord& item = it->item;
  if (!IsAmountKind(item.kind)) {
    // An accepted pick-up must find a slot: ask nothing when every free
    // slot is already claimed by an answer still to come.
    if (UnclaimedSlots() <= 0 || !TrunkTakes(item.kind, item.itemId)) return;
  }
  int at = BeginUserAction(kActionPickUpItem);
  common::StoreU16(out_ + at, static_cast<WORD>(it->x));
  common::StoreU16(out_ + at + 2, static_cast<WORD>(it->y));
  out_[at + 4] = item.kind;
  at += 5;
  if (IsAmountKind(item.kind)) {
    common::StoreU32(out_ + at, item.Amount());
    at += 4;
  } else {
    common::StoreU16(out_ + at, item.itemId);
    at += 2;
    // Holds a slot until OnPickupResult gives it back. Amounts go to a counter in the context and
    // hold none.
    ++pendingPickups_;
  }
  Send(at + 1);
}

// ---- Frames ---------------------------------------------------------------------

void CServerItemManager::OnFrame(const BYTE* frame) {
  if (!frame || frame[0] != frame::kStart) return;
  const int length = frame[frame::kLengthAt];
  if (length < frame::kMinLength) return;
  switch (frame[frame::kIdAt]) {
    case kMsgItemDropped: OnMapItem(frame, length, frame::kPayloadAt, true); break;
    case kMsgItemRemoved: OnMapItem(frame, length, frame::kPayloadAt, false); break;
    case kMsgUserAction:
      // The action byte at 12 must exist and be followed by at least one more byte before it is
      // read.
      if (length <= kRelayedActionAt + 1) break;
      if (frame[kRelayedActionAt] == kActionDropItem) OnMapItem(frame, length, kRelayedItemAt, true);
      else if (frame[kRelayedActionAt] == kActionPickUpItem) OnMapItem(frame, length, kRelayedItemAt, false);
      break;
    case kMsgDropAck: OnDropAck(frame, length); break;
    case kMsgPickupResult: OnPickupResult(frame, length); break;
    default: break;
  }
}

void CServerItemManager::OnMapItem(const BYTE* frame, int length, int at, bool add) {
  // x, y, kind, then an amount (4 bytes) or an item id (2), then the end byte.
  if (length < at + 5 + 1) return;
  const BYTE kind = frame[at + 4];
  const int fieldSize = IsAmountKind(kind) ? 4 : 2;
  // Checked a second time because the field size is known only once the kind has been read. A
  // relayed item starting at 13 needs 13 + 5 + 2 + 1 = 21 bytes, a relayed amount 23.
  if (length < at + 5 + fieldSize + 1) return;
  const std::int32_t x = LoadU16(frame + at);
  const std::int32_t y = LoadU16(frame + at + 2);
  const DWORD value = IsAmountKind(kind) ? LoadU32(frame + at + 5) : LoadU16(frame + at + 5);
  if (!add) {
    // Removal frames name no object id, so the entry is found by position, kind and value; no
    // match is ignored.
    auto it = FindMatch(x, y, kind, value);
    if (it != MapItems().end()) RemoveMapItem(it);
    return;
  }
  ItemRecord item{};
  item.kind = kind;
  if (IsAmountKind(kind)) item.part.SetU32(0, value);
  else item.itemId = static_cast<WORD>(value);
  AddMapItem(item, x, y);
  if (kind == kItemMinerals) PlaySound(kMineralDropSound, POINT{x, y});
}

void CServerItemManager::OnDropAck(const BYTE* frame, int length) {
  if (length < 5) return;
  // The oldest pending drop is the one being answered. An answer with nothing pending is ignored.
  ItemRecord* record = pending_.next;
  if (!record) return;
  pending_.next = record->next;
  record->next = nullptr;
  const BYTE answer = frame[3];
  if (answer != kDropAccepted) {
    // A drop that did not go through stays with the player.
    if (IsAmountKind(record->kind)) {
      if (context_)
        AddAmount(record->kind == kItemMoney ? context_->money : context_->minerals, record->Amount());
    } else {
      AddToBox(record);
    }
  }
  delete record;
}

void CServerItemManager::OnPickupResult(const BYTE* frame, int length) {
  if (length < 5) return;
  // An answer about an item (not minerals or money) frees the slot its
  // request held; a short answer that names no kind counts as one too.
  const bool amount = length >= 6 && IsAmountKind(frame[4]);
  if (!amount && pendingPickups_ > 0) --pendingPickups_;
  if (length < 6 || frame[3] == kPickupRefused) return;
  const BYTE kind = frame[4];
  if (amount) {
    if (length < 10) return;
    PlaySound(kPickupSound, OwnLocation());
    if (context_) AddAmount(kind == kItemMoney ? context_->money : context_->minerals, LoadU32(frame + 5));
    return;
  }
  if (length < 8) return;
  ItemRecord item{};
  const WORD itemId = LoadU16(frame + 5);
  if (kind == kItemSpecialWeapon) {
    if (length < kSpecialInstanceAt + 4 + 1 || !context_) return;
    const int weight = context_->gadgets.SetEntryFromPacket(frame + 1, static_cast<std::size_t>(length - 1),
                                                            CGadgetCatalogue::kAnswerWeight, 6);
    FillFromStore(&item, kind, itemId);  // the name as the catalogue now has it
    item.part.SetU32(part_field::kWeight, static_cast<DWORD>(weight));
    item.instanceId = LoadU32(frame + kSpecialInstanceAt);
  } else {
    FillFromStore(&item, kind, itemId);
    const int flagsAt = ItemBlockFlagsAt(kind, ItemBlockForm::kPickup);
    // The 7 is the two flag bytes, the four-byte instance number and the end byte. Body armour has
    // its flags at 22 and needs 5 + 22 + 7 = 34 bytes, a right weapon 5 + 31 + 7 = 43.
    // ReadItemBlock does no length check of its own.
    if (flagsAt < 0 || length < kItemBlockAt + flagsAt + 7) return;
    ReadItemBlock(frame + kItemBlockAt, kind, ItemBlockForm::kPickup, &item);
  }
  PlaySound(kPickupSound, OwnLocation());
  AddToBox(&item);
  RepaintBox();
  // Must follow AddToBox, as the weight is summed from the slots.
  CalculateBagWeight();
}

}  // namespace loot

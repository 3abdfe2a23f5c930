// The screen view's item box, the held item, the equipment changes and the
// weight checks that refuse them.
#include <cstdio>
#include <cstring>

#include "CHudView.h"
#include "HudText.h"
#include "RivalsDll/UserRecord.h"
#include "common/PartRecords.h"
#include "tervalune/SharedGameContext.h"

namespace hudview {

namespace {

// Only entries 0 to 8 carry a digit in the strip.
constexpr int kShortcutDigits = 9;
constexpr int kTextSize = 12;
constexpr COLORREF kTooltipColour = 0x64FF00;
constexpr int kSoundHover = 118;
constexpr BYTE kHelpPrompt = 2;
constexpr WORD kNoPart = 0xFFFF;
constexpr BYTE kHoverScrollUp = 3, kHoverScrollDown = 4;

// The equipped slot of a part kind that the item box exchanges (5 to 8).
int WeaponSlotOf(BYTE kind) {
  // Kinds without an exchangeable slot give -1, which must be tested before the result is used as
  // an index.
  switch (kind) {
    case kItemRightWeapon: return kSlotRightWeapon;
    case kItemShield: return kSlotLeftWeapon;
    case kItemShoulderWeapon: return kSlotShoulderWeapon;
    case kItemSpecialWeapon: return kSlotSpecialWeapon;
    default: return -1;
  }
}

std::int32_t WeightOf(const ItemRecord* item) { return item ? item->Weight() : 0; }
// The same part field is read for two purposes: CheckGenerator takes it as the supply on the body
// and as the need on the other parts.
std::int32_t GeneratorNeedOf(const ItemRecord* item) {
  return item ? item->part.I32(part_field::kBoosterValue) : 0;
}
std::int32_t ValueOf(const ItemRecord& item) { return static_cast<std::int32_t>(item.instanceId); }

std::string ItemName(const ItemRecord& item) {
  const char* name = reinterpret_cast<const char*>(item.image.bytes + image_field::kName);
  // The length is capped at the field size, so a name that fills the whole field without a
  // terminator is still read within bounds.
  return std::string(name, strnlen(name, image_field::kNameSize));
}

// 5 with a hand weapon, else 7 with a back weapon, else 8 with a special
// weapon, else none.
BYTE FirstWeaponSlot(const SharedGameContext& c) {
  // The shield is not considered, as it can't be the selected weapon.
  if (c.equippedParts[kSlotRightWeapon]) return kWeaponSlotRight;
  if (c.equippedParts[kSlotShoulderWeapon]) return kWeaponSlotShoulder;
  if (c.equippedParts[kSlotSpecialWeapon]) return kWeaponSlotSpecial;
  return kWeaponSlotNone;
}

// Whether the bag takes `item` while an entry of weight `leaving` goes out
// of it in the same exchange; says why not in a system line.
bool BagTakes(CHudView& view, const ItemRecord& item, std::int32_t leaving) {
  const SharedGameContext* c = view.context_;
  const ItemRecord* bag = c ? c->equippedParts[kSlotBag] : nullptr;
  // Without a bag nothing fits, and no system line is written.
  if (!bag) return false;
  const std::int32_t capacity = bag->part.I32(part_field::kBagCapacity);
  // The older builds count the whole load, whatever leaves the bag.
  const std::int32_t load = c->bagWeight - (view.variant_.bagCheck == HudBagCheck::kPlain ? 0 : leaving);
  // A load equal to the capacity passes. With capacity 100, load 95, a new item of 20 and 20
  // leaving, 75 + 20 = 95 fits; under kPlain the sum is 115 and the item is refused.
  if (capacity < load + item.Weight()) {
    // The line shows the full bag weight, not the load reduced by what leaves.
    view.AddSystemLine(view.LineText(view.variant_.texts.bagOverloaded, kTextBagOverloaded, c->bagWeight,
                                     capacity, item.Weight())
                           .c_str());
    return false;
  }
  return true;
}

}  // namespace

// Destroys a held item rather than putting it back; a caller that wants to keep it has to call
// ReturnHeldItem first.
void CHudView::ResetItemBox() {
  items_.scroll = 0;
  items_.selected = 0;
  items_.held.reset();
}

SpriteRecord* CHudView::GetItemPicture(const ItemRecord* item) {
  return item ? ItemPictureOf(item->kind, item->itemId) : nullptr;
}

// A build's own text is used as a printf format, so it may hold at most three conversions, all for
// 32-bit integers; the result is cut at 127 characters. Without one, the text comes from
// SystemText by id.
std::string CHudView::LineText(const char* own, UINT id, std::int32_t a, std::int32_t b,
                               std::int32_t c) const {
  if (!own) return SystemText(id, a, b, c);
  char text[128];
  std::snprintf(text, sizeof text, own, a, b, c);
  return text;
}

// ---- The box, whichever form the map items keep it in ---------------------------------------

const ItemRecord* CHudView::BoxEntry(int index) const {
  // The returned pointer is borrowed from the box, so it must not be used once the entry has been
  // taken out. Null stands for an empty box, an empty slot or an index out of range.
  if (!items_.box || index < 0) return nullptr;
  if (variant_.itemBox == HudItemBox::kChain) {
    // The anchor's chain, followed no further than its end.
    const ItemRecord* record = items_.box->next;
    for (int i = 0; record && i < index; ++i) record = record->next;
    return record && record->kind != kItemNone ? record : nullptr;
  }
  if (index >= kItemBoxSlots) return nullptr;
  return items_.box[index].kind != kItemNone ? &items_.box[index] : nullptr;
}

// Whichever form the box has, the caller ends up owning the record, and null means nothing was
// taken. BoxEntry only looks; this changes the box.
std::unique_ptr<ItemRecord> CHudView::TakeBoxEntry(int index) {
  if (index < 0) return nullptr;
  if (variant_.itemBox == HudItemBox::kChain) {
    // The chain hands its record over: it is the view's from here on.
    std::unique_ptr<ItemRecord> taken(links_.loot.unlink ? links_.loot.unlink(index) : nullptr);
    if (taken && taken->kind == kItemNone) taken.reset();
    return taken;
  }
  if (index >= kItemBoxSlots || !links_.loot.remove) return nullptr;
  // In the slot form the view makes its own record and has it filled in. If its kind is still none
  // afterwards, the slot gave nothing and the record is dropped.
  auto taken = std::make_unique<ItemRecord>();
  links_.loot.remove(taken.get(), index);
  if (taken->kind == kItemNone) taken.reset();
  return taken;
}

// On success `item` is empty afterwards; on failure it still holds the record, so callers can
// leave it in the hand or try another place. Weight is not checked here.
bool CHudView::AppendToBox(std::unique_ptr<ItemRecord>& item) {
  if (!item || !links_.loot.add) return false;
  if (variant_.itemBox == HudItemBox::kChain) {
    // The chain keeps the record itself: the view lets go of it before the
    // call, which repaints the view.
    links_.loot.add(item.release());
    return true;
  }
  // The slots take a copy into their first free slot; a full box takes nothing.
  bool free = false;
  // The scan only finds out whether there is room, because the add call reports nothing back;
  // without a box no slot counts as free.
  for (int i = 0; items_.box && i < kItemBoxSlots && !free; ++i) free = items_.box[i].kind == kItemNone;
  if (!free) return false;
  links_.loot.add(item.get());
  // The slot holds its own copy, so the view's record is destroyed here.
  item.reset();
  return true;
}

// ---- The strip ------------------------------------------------------------------------------

void CHudView::RepaintItemBox() {
  // Paints into the strip's own surface and not onto the screen, which is why the cells come from
  // itemCellsRelative while the mouse tests use itemCells.
  SpriteRecord& strip = pictures_.itemBox;
  if (!links_.blit.copy || strip.GetSurface() == 0) return;
  // Skips pictures that are absent or have no surface, so one missing picture doesn't stop the
  // rest of the strip.
  auto paint = [&](SpriteRecord* picture, RECT at, RECT source, DWORD flags) {
    if (picture && picture->GetSurface() != 0) links_.blit.copy(&strip, picture, at, source, 0, flags);
  };
  auto whole = [](const SpriteRecord& r) { return RECT{0, 0, r.GetWidth(), r.GetHeight()}; };
  for (int c = 0; c < layout_.cells; ++c) {
    const int i = items_.scroll + c;
    const RECT cell = layout_.itemCellsRelative[static_cast<std::size_t>(c)];
    // The painting order builds the layers: board, selection frame, item picture, digit. The board
    // goes first because it also wipes what the cell showed before.
    paint(&pictures_.itemBoxBoard, cell, whole(pictures_.itemBoxBoard), 0);
    const ItemRecord* entry = BoxEntry(i);
    // Where only used cells can be selected, the frame is left out on an empty cell even if
    // `selected` still points at it.
    if (i == items_.selected && (entry || !variant_.selectsUsedCellsOnly))
      paint(&pictures_.itemSelected, cell, whole(pictures_.itemSelected), kBlitKeySource);
    if (entry) paint(GetItemPicture(entry), cell, layout_.itemPictureSource, kBlitKeySource);
    // The digit belongs to the entry and not to the cell: at scroll 2 the first cell shows picture
    // 2. Empty cells get their digit too.
    if (variant_.shortcutDigits && i >= 0 && i < kShortcutDigits) {
      SpriteRecord& digit = pictures_.shortKeyNumber[static_cast<std::size_t>(i)];
      const int x = cell.left + (i == 0 ? 3 : 0), y = cell.top + 21;
      paint(&digit, RECT{x, y, x + digit.GetWidth(), y + digit.GetHeight()}, whole(digit), kBlitKeySource);
    }
  }
}

void CHudView::ScrollItemBoxUp() {
  // Scrolling moves only the view of the box; `selected` keeps its entry index, so the frame moves
  // with the entry or out of sight.
  if (items_.scroll > 0) --items_.scroll;
  RepaintItemBox();
}

void CHudView::ScrollItemBoxDown() {
  // scrollStop is the highest scroll position itself, not a count of entries: with a stop of 6,
  // scroll runs from 0 to 6.
  if (items_.scroll < variant_.panel.scrollStop) ++items_.scroll;
  RepaintItemBox();
}

// ---- Checks ---------------------------------------------------------------------------------

BYTE CHudView::CheckBagWeight(ItemRecord* item) { return item && BagTakes(*this, *item, 0) ? 1 : 0; }

// Asks whether the legs can carry the equipment once `item` is on, and writes a system line if
// not. It changes no equipment, so callers run it before they move anything.
bool CHudView::CheckLegWeight(const ItemRecord* item) {
  if (!item || !context_) return false;
  if (variant_.legCheck == HudLegCheck::kNever) return true;
  ItemRecord* const* parts = context_->equippedParts;
  // The weight field of the legs is read as their carrying capacity, so the legs are left out of
  // the load below. With no legs the capacity is 0.
  const std::int32_t capacity = WeightOf(parts[kSlotLegs]);
  const bool withSpecial = variant_.legCheck != HudLegCheck::kEquippedButSpecial;
  std::int32_t load = 0;
  // The kEquippedButSpecial variant leaves the special weapon out of the load; the other checking
  // variants count it.
  for (int slot = 0; slot < kEquippedSlotCount; ++slot)
    if (slot != kSlotLegs && (withSpecial || slot != kSlotSpecialWeapon)) load += WeightOf(parts[slot]);
  const int exchanged =
      item->kind >= kItemRightWeapon && item->kind <= kItemShoulderWeapon ? WeaponSlotOf(item->kind) : -1;
  // The part now in the slot comes off in the exchange. With capacity 500, a load of 450 including
  // an old weapon of 80, and a new one of 120, 450 - 80 + 120 = 490 passes; without this step 570
  // would be refused.
  if (exchanged >= 0) load -= WeightOf(parts[exchanged]);
  if (capacity < load + item->Weight()) {
    AddSystemLine(
        LineText(variant_.texts.legsOverloaded, kTextLegsOverloaded, load, capacity, item->Weight()).c_str());
    return false;
  }
  return true;
}

// Needs a body part even in the variant that checks nothing else. Otherwise it works out the
// generator reserve as it would be after the exchange and refuses a negative one.
bool CHudView::CheckGenerator(const ItemRecord* item) {
  if (!item || !context_) return false;
  const ItemRecord* body = context_->equippedParts[kSlotBody];
  if (!body) return false;
  if (variant_.generatorCheck == HudGeneratorCheck::kBodyOnly) return true;
  std::int32_t reserve = context_->generatorReserve;
  // The slot is used as an index at once, so each kind inside this range must have a slot in
  // WeaponSlotOf. Kinds outside it are judged by the present reserve alone.
  if (item->kind >= kItemRightWeapon && item->kind <= kItemShoulderWeapon)
    reserve += GeneratorNeedOf(context_->equippedParts[WeaponSlotOf(item->kind)]) - GeneratorNeedOf(item);
  if (reserve < 0) {
    const std::int32_t supply = GeneratorNeedOf(body);
    // The first number is the total need: supply minus a negative reserve. With reserve 10, old
    // need 30 and new need 50 the reserve becomes -10, and a supply of 200 is reported against a
    // need of 210.
    AddSystemLine(LineText(variant_.texts.generatorShort, kTextGeneratorShort, supply - reserve, supply,
                           GeneratorNeedOf(item))
                      .c_str());
    return false;
  }
  return true;
}

// ---- Exchanges ------------------------------------------------------------------------------

namespace {

// The own record's part fields after `item` (or nothing) went on `kind`'s slot.
void ShowOnOwnRecord(UserRecord* own, BYTE kind, const ItemRecord* item, bool fullUpdate) {
  if (!own) return;
  // An empty slot is shown as kNoPart for the id and -1 for the picture.
  const WORD id = item ? item->itemId : kNoPart;
  const std::int16_t picture = item ? item->part.I16(part_field::kPictureId) : -1;
  switch (kind) {
    case kItemRightWeapon:
      own->rightWeaponId = id;
      if (fullUpdate) own->rightWeaponPicture = picture;
      // Read from the part itself, so taking the weapon off leaves the last weaponKind in place.
      if (item) own->weaponKind = item->part.U8(part_field::kFireKind);
      break;
    case kItemShield:
      own->leftWeaponId = id;
      if (fullUpdate) own->leftWeaponPicture = picture;
      break;
    case kItemShoulderWeapon:
      if (fullUpdate) own->shoulderWeaponId = id;
      break;
    default: break;
  }
}

// 0 means that the selection stays as it is, as after equipping a shield.
BYTE SelectedSlotFor(BYTE kind) {
  switch (kind) {
    case kItemRightWeapon: return kWeaponSlotRight;
    case kItemShoulderWeapon: return kWeaponSlotShoulder;
    case kItemSpecialWeapon: return kWeaponSlotSpecial;
    default: return 0;
  }
}

}  // namespace

// Equips a box entry directly, without passing through the hand. The checks come first and return
// before anything has moved, so a refused entry stays in the box and the old part stays on.
void CHudView::UseBoxItem(int index) {
  if ((variant_.gates & kGateItemUse) && !gates_.itemUse.IsElapsed()) return;
  const ItemRecord* entry = context_ ? BoxEntry(index) : nullptr;
  if (!entry) return;
  // Only the four exchangeable kinds can be used from the box; other entries are ignored without a
  // message.
  const int slot = WeaponSlotOf(entry->kind);
  if (slot < 0) return;
  ItemRecord* old = context_->equippedParts[slot];
  // The entry leaves the bag as the old part goes in.
  if (old && !BagTakes(*this, *old, entry->Weight())) return;
  if (!CheckLegWeight(entry)) return;
  // A special weapon skips the generator check but not the leg check.
  if (entry->kind != kItemSpecialWeapon && !CheckGenerator(entry)) return;
  const bool exchange = variant_.itemBox == HudItemBox::kSlotsExchange;
  // A box that cannot take the old part back is not touched.
  if (!exchange && old && !links_.loot.add) return;

  // From here on `entry` may point at a record or slot that has changed, so the code below reads
  // only from `taken` and `equipped`.
  std::unique_ptr<ItemRecord> taken = TakeBoxEntry(index);
  if (!taken) return;
  if (old && exchange) {
    ItemRecord previous{};
    // The old part goes into the very slot the entry came from. The box keeps a copy, so the old
    // record is deleted afterwards; `previous` only receives what was in the slot.
    if (links_.loot.trunkAdd) links_.loot.trunkAdd(&previous, old, index);
    delete old;
  }
  const BYTE kind = taken->kind;
  // equippedParts holds plain pointers that own their records, so the unique_ptr has to let go
  // before the slot takes the record.
  ItemRecord* equipped = taken.release();
  context_->equippedParts[slot] = equipped;
  if (old && !exchange) {
    // Into the first free place; the entry just taken out left one.
    std::unique_ptr<ItemRecord> back(old);
    AppendToBox(back);
  }
  if (const BYTE selected = SelectedSlotFor(kind)) context_->selectedWeaponSlot = selected;
  ShowOnOwnRecord(own_, kind, equipped, false);

  PlaySound(kSoundItem);
  // SendProtocol is given only the message kind, so the details of the change have to stand in
  // items_ before the call.
  items_.changeKind = kind;
  items_.changeItemId = equipped->itemId;
  items_.changeValue = ValueOf(*equipped);
  SendProtocol(kMsgEquipChange);
  RepaintItemBox();
  RepaintWeaponSlots();
  // Called after the new part and the selected slot are both set, so the abilities follow the
  // finished exchange.
  if (links_.robot.setAbilities) links_.robot.setAbilities();
  if (links_.loot.bagWeight) links_.loot.bagWeight();
}

// The press half of the item box: it scrolls at once and claims presses on cells, while taking and
// dropping items wait for ClickItemBox on release.
BYTE CHudView::HitItemBox(POINT p) {
  const HudLayout& l = layout_;
  if (rightPanelMode_ == kPanelClosed) return InRect(l.radarButtonRectRadar, p) ? 1 : 0;
  if (rightPanelMode_ != kPanelOpen) return 0;
  if (InRect(l.radarButtonRectItemBox, p)) return 1;
  // The scroll buttons are recognised by the hover state that DrawHoverInfo last set, not by
  // testing `p` again.
  if (hover_ == kHoverScrollUp) {
    ScrollItemBoxUp();
    return 1;
  }
  if (hover_ == kHoverScrollDown) {
    ScrollItemBoxDown();
    return 1;
  }
  for (const RECT& cell : l.itemCells)
    if (InRect(cell, p)) return 1;
  return 0;
}

BYTE CHudView::ClickItemBox(POINT p) {
  const HudLayout& l = layout_;
  if (rightPanelMode_ == kPanelClosed && InRect(l.radarButtonRectRadar, p)) {
    // A click only starts the movement. Until the mode reaches kPanelOpen, further clicks are
    // turned away by the test below.
    rightPanelMode_ = kPanelOpening;
    PlaySound(kSoundPanelOpen);
    return 1;
  }
  if (rightPanelMode_ != kPanelOpen) return 0;
  if (InRect(l.radarButtonRectItemBox, p)) {
    rightPanelMode_ = kPanelClosing;
    PlaySound(kSoundPanelClose);
    return 1;
  }
  // Stays -1 when the cursor is in the panel but on no cell.
  int cellUnder = -1;
  for (int c = 0; c < l.cells; ++c)
    if (InRect(l.itemCells[static_cast<std::size_t>(c)], p)) cellUnder = c;

  if (items_.held && variant_.itemBox != HudItemBox::kSlotsExchange) {
    // The held item goes to the box's first free place; nothing is exchanged.
    if (!CheckBagWeight(items_.held.get())) return 1;
    if (!AppendToBox(items_.held)) return 1;
    if (links_.loot.bagWeight) links_.loot.bagWeight();
    PlaySound(kSoundItem);
    return 1;
  }
  if (items_.held) {
    // With no cell selected the drop goes to the cell under the cursor, or
    // the item stays held.
    int target = items_.selected;
    if (target < 0 && cellUnder >= 0) target = items_.scroll + cellUnder;
    if (target < 0 || target >= kItemBoxSlots || !links_.loot.trunkAdd) return 1;
    const ItemRecord* there = items_.box ? &items_.box[target] : nullptr;
    // Only a used slot gives up weight, so a drop on an empty one is checked with the item's full
    // weight.
    const std::int32_t leaving = there && there->kind != kItemNone ? there->Weight() : 0;
    if (!BagTakes(*this, *items_.held, leaving)) return 1;
    auto previous = std::make_unique<ItemRecord>();
    // Swaps by copy: the slot takes the held item's data and `previous` receives what lay there.
    links_.loot.trunkAdd(previous.get(), items_.held.get(), target);
    // What lay in the slot becomes the new held item, and either branch destroys the old held
    // record, whose data is now in the box.
    if (previous->kind != kItemNone) items_.held = std::move(previous);
    else items_.held.reset();
    if (links_.loot.bagWeight) links_.loot.bagWeight();
    PlaySound(kSoundItem);
    return 1;
  }
  // An empty-handed click between the cells is taken by the panel but moves nothing.
  if (cellUnder < 0) return 1;
  RepaintItemBox();
  // The entry comes from the selection that hovering set and not from cellUnder, which only
  // confirms that the click was on a cell.
  const int index = items_.selected;
  std::unique_ptr<ItemRecord> taken = TakeBoxEntry(index);
  if (!taken) return 1;
  items_.held = std::move(taken);
  items_.selected = index - 1;  // -1 after entry 0: no selection until a cell is pointed at
  if (links_.loot.bagWeight) links_.loot.bagWeight();
  PlaySound(kSoundItem);
  return 1;
}

// The release half of the equipment panel, also called by the state panel key with a point inside
// a button. The buttons are tested first, so a click on them never equips or removes a part.
BYTE CHudView::ClickEquipmentPanel(POINT p) {
  const HudLayout& l = layout_;
  if (statePanelMode_ == kPanelClosed && InRect(l.stateOpenButton, p)) {
    statePanelMode_ = kPanelOpening;
    PlaySound(kSoundPanelOpen);
    return 1;
  }
  if (statePanelMode_ == kPanelOpen && InRect(l.stateCloseButton, p)) {
    statePanelMode_ = kPanelClosing;
    PlaySound(kSoundPanelClose);
    return 1;
  }
  if (statePanelMode_ == kPanelOpen && InRect(l.helpButton, p)) {
    if (context_) {
      // Toggles by dialogKind, whereas the help key toggles by dialogActive.
      const bool shown = context_->dialogKind == kHelpPrompt;
      context_->dialogKind = shown ? 0 : kHelpPrompt;
      context_->dialogActive = shown ? 0 : 1;
    }
    return 1;
  }
  // While the panel moves, the slot positions match neither layout, so the click is passed on.
  if ((statePanelMode_ != kPanelClosed && statePanelMode_ != kPanelOpen) || !context_) return 0;

  if (items_.held) {
    ItemRecord* held = items_.held.get();
    // The held item goes on wherever in the panel the click falls, as its kind decides the slot. A
    // refused item stays in the hand and the click still counts as taken.
    if (!CheckLegWeight(held) || !CheckGenerator(held)) return 1;
    const int slot = WeaponSlotOf(held->kind);
    if (slot >= 0) {
      const BYTE kind = held->kind;
      ItemRecord* old = context_->equippedParts[slot];
      context_->equippedParts[slot] = items_.held.release();
      // Release and reset together swap the owners: the slot gets the held record and the hand
      // gets the old part, or becomes empty if the slot was free.
      items_.held.reset(old);
      const ItemRecord& now = *context_->equippedParts[slot];
      ShowOnOwnRecord(own_, kind, &now, true);
      if (const BYTE selected = SelectedSlotFor(kind)) context_->selectedWeaponSlot = selected;
      items_.changeKind = kind;
      items_.changeItemId = now.itemId;
      items_.changeValue = ValueOf(now);
      SendProtocol(kMsgEquipChange);
      if (links_.robot.setAbilities) links_.robot.setAbilities();
    }
    PlaySound(kSoundItem);
    return 1;
  }

  // The four rectangles are in the same order as kSlotKinds; changing one order without the other
  // would take off the wrong part.
  const std::array<RECT, 4>& slots = statePanelMode_ == kPanelClosed ? l.slotsCollapsed : l.slotsExpanded;
  static constexpr BYTE kSlotKinds[4] = {kItemRightWeapon, kItemShield, kItemShoulderWeapon,
                                         kItemSpecialWeapon};
  for (int s = 0; s < 4; ++s) {
    if (!InRect(slots[static_cast<std::size_t>(s)], p)) continue;
    const BYTE kind = kSlotKinds[s];
    const int slot = WeaponSlotOf(kind);
    ItemRecord* part = context_->equippedParts[slot];
    // An empty slot has nothing to give, so the click isn't claimed.
    if (!part) return 0;
    // The slot is cleared before the hand takes the record, so the part never has two owners.
    context_->equippedParts[slot] = nullptr;
    items_.held.reset(part);
    items_.changeKind = kind;
    // kNoPart reports an emptied slot, while changeValue still identifies the part that came off.
    items_.changeItemId = kNoPart;
    items_.changeValue = ValueOf(*part);
    SendProtocol(kMsgEquipChange);
    // Taking a part off has no sound but the frame's: a build that sends no
    // frame sounds the change itself.
    if (variant_.messages.equipChangeOut == 0) PlaySound(kSoundItem);
    ShowOnOwnRecord(own_, kind, nullptr, true);
    // Runs after the slot was cleared, so the removed weapon can't be chosen. The choice starts
    // again at the hand weapon, even if another one was selected before; a shield leaves it alone.
    if (kind != kItemShield) context_->selectedWeaponSlot = FirstWeaponSlot(*context_);
    if (links_.robot.setAbilities) links_.robot.setAbilities();
    return 1;
  }
  return 0;
}

// Steps round right, shoulder, special and back to right, passing over empty slots. With a hand
// and a special weapon but no shoulder weapon, right leads to special and special back to right.
// With no other weapon the selection stays.
void CHudView::CycleWeapon() {
  if (!context_) return;
  ItemRecord* const* parts = context_->equippedParts;
  const bool hand = parts[kSlotRightWeapon], back = parts[kSlotShoulderWeapon],
             special = parts[kSlotSpecialWeapon];
  BYTE& selected = context_->selectedWeaponSlot;
  switch (selected) {
    case kWeaponSlotRight:
      selected = back ? kWeaponSlotShoulder : special ? kWeaponSlotSpecial : kWeaponSlotRight;
      break;
    case kWeaponSlotShoulder:
      selected = special ? kWeaponSlotSpecial : hand ? kWeaponSlotRight : kWeaponSlotShoulder;
      break;
    case kWeaponSlotSpecial:
      selected = hand ? kWeaponSlotRight : back ? kWeaponSlotShoulder : kWeaponSlotSpecial;
      break;
    // With nothing selected yet, the first weapon found is taken, or none.
    default: selected = FirstWeaponSlot(*context_); break;
  }
  if (links_.robot.setAbilities) links_.robot.setAbilities();
  ItemBoxRepaint();
}

// ---- The held item ----------------------------------------------------------------------------

void CHudView::TrashHeldItem() {
  // Without the link the item stays in the hand, as nobody would take the record over.
  if (!items_.held || !links_.loot.trashBoxList) return;
  const POINT cursor = CursorPosition();
  const std::int32_t ownX = own_ ? own_->x : 0, ownY = own_ ? own_->y : 0;
  // Turns the screen position into a map position, with the own robot at the screen's centre. On a
  // screen 800 wide, cursor x 500 and own x 1000 give 500 - 400 + 1000 = 1100.
  const int x = cursor.x - screenWidth_ / 2 + ownX, y = cursor.y - screenHeight_ / 2 + ownY;
  // The map items take the record over.
  links_.loot.trashBoxList(items_.held.release(), x, y);
}

// Empties the hand without a weight check, since the item has to go somewhere: first to the box,
// then to the ground.
void CHudView::ReturnHeldItem() {
  if (!items_.held) return;
  // If AppendToBox fails it leaves the item in held, so the code below can still place it.
  if (variant_.itemBox != HudItemBox::kSlotsExchange && AppendToBox(items_.held)) {
    if (links_.loot.bagWeight) links_.loot.bagWeight();
    return;
  }
  if (items_.box && links_.loot.trunkAdd) {
    for (int i = 0; i < kItemBoxSlots; ++i) {
      // Only a free slot is used, so nothing is pushed out and `previous` can be ignored.
      if (items_.box[i].kind != kItemNone) continue;
      ItemRecord previous{};
      links_.loot.trunkAdd(&previous, items_.held.get(), i);
      items_.held.reset();
      if (links_.loot.bagWeight) links_.loot.bagWeight();
      return;
    }
  }
  // A full box: the item goes down where the robot stands.
  if (links_.loot.trashBoxList)
    links_.loot.trashBoxList(items_.held.release(), own_ ? own_->x : 0, own_ ? own_->y : 0);
}

// Shows the held item as the mouse pointer. Kinds not listed here, or without a picture, leave the
// pointer as it is.
void CHudView::DrawHeldItem() {
  const ItemRecord* held = items_.held.get();
  if (!held || !links_.pointer.setCustom) return;
  switch (held->kind) {
    case kItemHead:
    case kItemBody:
    case kItemArms:
    case kItemRightWeapon:
    case kItemShield:
    case kItemShoulderWeapon:
    case kItemSpecialWeapon:
    case kItemBooster:
      if (SpriteRecord* picture = GetItemPicture(held)) links_.pointer.setCustom(picture, 2);
      break;
    default: break;
  }
}

// ---- Hover and tooltips -------------------------------------------------------------------------

namespace {

std::string TooltipText(const ItemRecord* item) {
  // An empty equipment slot reaches this as a null item and shows "None" in the panel's tooltip.
  if (!item || item->kind == kItemNone) return "None";
  const std::string name = ItemName(*item);
  const ItemPartEntry& part = item->part;
  char text[160];
  switch (item->kind) {
    case kItemHead:
      std::snprintf(text, sizeof text, "[%s]\nRadar:%d\nSear:%d", name.c_str(),
                    part.U8(part_field::kHeadRange), part.U8(part_field::kHeadLevel));
      break;
    case kItemRightWeapon:
    case kItemShoulderWeapon:
      std::snprintf(text, sizeof text, "[%s]\nAttack:%d\nEnergy:%d", name.c_str(),
                    part.U16(part_field::kAttack), part.I32(part_field::kEnergy));
      break;
    case kItemShield:
      std::snprintf(text, sizeof text, "[%s]\nEnergy:%d\nDefense:%d", name.c_str(),
                    part.I32(part_field::kEnergy), part.U16(part_field::kDefence));
      break;
    case kItemBooster:
      std::snprintf(text, sizeof text, "[%s]\nPower:%d\nEnergy:%d", name.c_str(),
                    part.U8(part_field::kAcceleration), part.I32(part_field::kEnergy));
      break;
    case kItemBag:
      std::snprintf(text, sizeof text, "[%s]\nCapacity:%d", name.c_str(), part.I32(part_field::kBagCapacity));
      break;
    // Minerals and money are shown by amount and carry no part values, so their name isn't used.
    case kItemMinerals: std::snprintf(text, sizeof text, "Minerals:%u", item->Amount()); break;
    case kItemMoney: std::snprintf(text, sizeof text, "Money:%u", item->Amount()); break;
    default: std::snprintf(text, sizeof text, "[%s]", name.c_str()); break;
  }
  return text;
}

}  // namespace

// Works out afresh what the cursor points at and draws its tooltip. The result outlives the call:
// HitItemBox scrolls by hover_, and ClickItemBox takes the entry selected here.
void CHudView::DrawHoverInfo() {
  const BYTE before = hover_;
  hover_ = 0;
  chat_.listBoxHover = 0;
  const POINT p = CursorPosition();
  const HudLayout& l = layout_;
  auto tooltip = [&](RECT rect, const ItemRecord* item) {
    if (links_.blit.textEx)
      links_.blit.textEx(rect, TooltipText(item).c_str(), kTooltipColour, kTextSize, 0, 0);
  };

  // The areas form one else-if chain, so the cursor counts for the first that contains it, even if
  // nothing inside is hit.
  if (InRect(l.rightHover, p)) {
    if (rightPanelMode_ == kPanelClosed) {
      if (InRect(l.radarButtonRectRadar, p)) hover_ = 1;
    } else if (rightPanelMode_ == kPanelOpen) {
      if (InRect(l.radarButtonRectItemBox, p)) hover_ = 1;
      else if (InRect(l.scrollUp, p)) hover_ = kHoverScrollUp;
      else if (InRect(l.scrollDown, p)) hover_ = kHoverScrollDown;
      else {
        for (int c = 0; c < l.cells; ++c) {
          const RECT cell = l.itemCells[static_cast<std::size_t>(c)];
          if (!InRect(cell, p)) continue;
          Print(pictures_.explainBox, cell.left - 120, cell.top);
          const int i = items_.scroll + c;
          const ItemRecord* entry = BoxEntry(i);
          // Pointing is enough to select. Where only used cells count, an empty cell leaves the
          // earlier selection standing.
          if (entry || !variant_.selectsUsedCellsOnly) items_.selected = i;
          // The text area starts 3 pixels inside the explain box and is 86 wide and 42 high, the
          // same size as for the equipment slots below.
          if (entry) tooltip(RECT{cell.left - 117, cell.top, cell.left - 31, cell.top + 42}, entry);
          // Painted after the selection changed, so the frame follows the cursor.
          RepaintItemBox();
          break;
        }
      }
    }
  } else if (InRect(l.stateHover, p)) {
    if (statePanelMode_ == kPanelClosed && InRect(l.stateOpenButton, p)) hover_ = 2;
    if (statePanelMode_ == kPanelOpen) {
      if (InRect(l.stateCloseButton, p)) hover_ = 2;
      if (InRect(l.helpButton, p)) {
        Print(pictures_.helpButton[1]);
        hover_ = 2;
      }
    }
    if (statePanelMode_ == kPanelClosed || statePanelMode_ == kPanelOpen) {
      const std::array<RECT, 4>& slots = statePanelMode_ == kPanelClosed ? l.slotsCollapsed : l.slotsExpanded;
      // Same order as the rectangles in the layout, so index s names both the place on screen and
      // the equipped slot.
      static constexpr int kSlots[4] = {kSlotRightWeapon, kSlotLeftWeapon, kSlotShoulderWeapon,
                                        kSlotSpecialWeapon};
      for (int s = 0; s < 4; ++s) {
        const RECT r = slots[static_cast<std::size_t>(s)];
        if (!InRect(r, p)) continue;
        // These tooltips open to the right of the slot, those of the item box to the left of the
        // cell.
        Print(pictures_.explainBox, r.right + 10, r.top - 10);
        tooltip(RECT{r.right + 11, r.top - 10, r.right + 97, r.top + 32},
                context_ ? context_->equippedParts[kSlots[s]] : nullptr);
        break;
      }
    }
  } else if (variant_.userList != HudUserList::kNone && InRect(l.userListClick, p)) {
    if (users_.mode == 0 && InRect(l.userListMenu, p)) hover_ = 2;
    if (users_.mode == 2 && InRect(RECT{46, 24, 98, 39}, p)) hover_ = 6;
    if (users_.mode == 1) hover_ = 2;
  } else if (chat_.listBoxShown) {
    if (InRect(l.chatListScrollRelease, p)) {
      hover_ = 2;
      if (InRect(l.chatListUp, p)) chat_.listBoxHover = 2;
      else if (InRect(l.chatListDown, p)) chat_.listBoxHover = 3;
    } else if (InRect(l.chatListClose, p)) {
      chat_.listBoxHover = 1;
      hover_ = 2;
    }
  }
  users_.hover = hover_;

  // Sound and pointer react only to a change, or the sound would start again on each call while
  // the cursor rests. Going from one target to another with a different code sounds again; leaving
  // for nothing is silent and restores pointer kind 1.
  if (hover_ != before) {
    if (hover_ != 0) PlaySound(kSoundHover);
    if (links_.pointer.setKind) links_.pointer.setKind(hover_ != 0 ? 2 : 1);
  }
}

}  // namespace hudview

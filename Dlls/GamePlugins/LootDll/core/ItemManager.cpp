/*
 * Keeps the items lying on the map, enters them in the map's per-cell lists and draws them with an
 * outline and label under the cursor. Initialize binds the exports of the sibling components and
 * loads the pictures, InitializeAfter fetches the player's record, and SetMapInfo must supply the
 * cells before an added item can be listed in one. Each item owns the node that its cell's list
 * points to, so adding and removing must keep item and list in step. Drawing turns map positions
 * into screen positions around the player's robot and takes the picture from a clock shared by the
 * whole library. The derived managers build their box, drop and pick-up rules on these helpers.
 */
#include "ItemManager.h"

#include <cstdio>
#include <cstring>

#include "LootDll/ItemBlock.h"
#include "WorldSprites/FrameLoader.h"
#include "gamehost/HostEntries.h"
#include "platform/system.h"
#include "tervalune/SharedGameContext.h"

namespace loot {

namespace {

constexpr const char* kPictureIndex = ".\\Picdata\\GameData\\Etc\\Dropitem.min";
constexpr const char* kPicturePixels = ".\\Picdata\\GameData\\Etc\\Dropitem.bit";
constexpr DWORD kStepMs = 100;
constexpr int kCellSize = 32;
constexpr int kOutlinePaletteIndex = 19;
constexpr COLORREF kLabelColour = 0x91F3FF;

// The animations of the drop pictures, in the order of the picture arrays.
enum Picture {
  kPicHead,
  kPicBody,
  kPicArms,
  kPicGun,
  kPicShield,
  kPicBackWeapon,
  kPicLeg,
  kPicBooster,
  kPicBox,
  kPicMineral,
  kPicMoney,
  kPicSword,
  kPicSpecial,
  kPictureCount
};
// Indexed by Picture, so both lists must keep the same order. A value added to the enum without a
// name here would leave a null pointer at the end of the array.
constexpr const char* kAnimations[kPictureCount] = {
    "DropItemHead",       "DropItemBody",  "DropItemArms",    "DropItemGun", "DropItemShield",
    "DropItemBackWeapon", "DropItemLeg",   "DropItemBooster", "DropItemBox", "DropItemMineral",
    "DropItemMoney",      "DropItemSword", "DropItemSpw"};

// The pictures' animation clock, shared by every manager of the library.
DWORD g_lastStep = 0;
std::uint32_t g_step = 0;

// The right and bottom edges lie outside: with left 10 and right 42, x = 41 is inside and x = 42
// is not.
bool Inside(POINT p, const RECT& r) {
  return p.x >= r.left && p.y >= r.top && p.x < r.right && p.y < r.bottom;
}

}  // namespace

CItemManager::~CItemManager() {
  // The map outlives this manager (the host destroys it later): leave no
  // node of ours in its cell lists, where the other components walk.
  for (MapItem& item : items_) Unlist(item);
  // release_ points into the blit module, which therefore must still be loaded when the manager is
  // destroyed.
  for (Pictures& p : pictures_) world::ReleaseFrames(p.frames, release_);
}

void CItemManager::Initialize(SharedGameContext* context, HWND mainWindow, HINSTANCE hostModule) {
  context_ = context;
  mainWindow_ = mainWindow;
  host_ = hostModule;
  HMODULE blit = context ? context->hBlitDll : nullptr;
  upload_ = BIND_EXPORT(blit, BlitDllBitToSurfaceGxBmp);
  release_ = BIND_EXPORT(blit, BlitDllReleaseSprite);
  print_ = BIND_EXPORT(blit, BlitDllPreviousPrintSprite);
  drawText_ = BIND_EXPORT(blit, BlitDllDrawTextEx);
  initOutline_ = BIND_EXPORT(blit, BlitDllInitOutLine);
  addOutline_ = BIND_EXPORT(blit, BlitDllGetOutLineObjects);
  drawOutline_ = BIND_EXPORT(blit, BlitDllDrawOutLineObjects);
  releaseOutline_ = BIND_EXPORT(blit, BlitDllReleaseOutLine);
  playSetting_ = BIND_EXPORT(context ? context->hAudioDll : nullptr, SoundMDllPlaySetting);
  auto robotHandle = BIND_EXPORT(hostModule, GamesDllGetMyTypeHandle);
  auto screenHandle = BIND_EXPORT(hostModule, GamesDllGetScrViewHandle);
  // The robot and screen view modules come from the host's getters, so they have to be fetched
  // before the exports below can be looked up in them.
  robot_ = robotHandle ? robotHandle() : nullptr;
  screenView_ = screenHandle ? screenHandle() : nullptr;
  ownRecord_ = BIND_EXPORT(robot_, RobotDllGetMytypeData);
  anchorOf_ = BIND_EXPORT(robot_, RobotDllGetAbsoluteMytypeLoc);
  locationOf_ = BIND_EXPORT(robot_, RobotDllGetLocation);
  repaint_ = BIND_EXPORT(screenView_, ScrDllItemBoxRepaint);
  checkBagWeight_ = BIND_EXPORT(screenView_, ScrDllCheckBagWeight);
  if (anchorOf_) anchorOf_(&anchor_);
  // Has to follow the blit bindings, because the loader is handed upload_.
  LoadPictures();
  // Draw tests an item's top left corner against this rectangle. The margin of 96 keeps a picture
  // that starts at x = -40 in view while its right part may still reach the screen.
  visible_ = RECT{-96, -96, context ? context->screenWidth : 0, context ? context->screenHeight : 0};
}

void CItemManager::LoadPictures() {
  pictures_.assign(kPictureCount, {});
  CSpriteSet set;
  const bool loaded = set.LoadSprite(kPictureIndex, kPicturePixels);
  for (int i = 0; i < kPictureCount; ++i) {
    if (loaded)
      pictures_[i].frames =
          world::LoadFrames(set, kAnimations[i], 0, kPictureFrames, upload_, kUploadSystemMemory);
    // Guarantees kPictureFrames records per picture even if the file did not load or an animation
    // is shorter. DrawItem indexes with g_step % kPictureFrames and makes no further check.
    pictures_[i].frames.resize(kPictureFrames);
  }
}

void CItemManager::InitializeAfter() { own_ = ownRecord_ ? ownRecord_() : nullptr; }

void CItemManager::SetMapInfo(MapHeader* header, MapCell* /*cells*/, MapCellState* states) {
  // The items listed in the previous map's cells belong to a zone that is
  // gone, and so are the cell lists themselves: drop the items unlisted.
  items_.clear();
  // Without a header there are no cells, and AddMapItem then keeps its items unlisted. The serial
  // counter is not reset here, so object ids go on rising from one map to the next.
  states_ = header ? states : nullptr;
  mapWidth_ = header ? header->MainSize().width : 0;
  mapHeight_ = header ? header->MainSize().height : 0;
}

MapItem& CItemManager::AddMapItem(const ItemRecord& item, std::int32_t x, std::int32_t y) {
  // The cell lists keep a pointer to the node inside this element. std::list never moves its
  // elements; a container that does would leave those pointers dangling.
  MapItem& added = items_.emplace_back();
  added.item = item;
  // The source record may be part of a chain, and the copy must not point into it.
  added.item.next = nullptr;
  added.serial = ++serialCounter_;
  added.x = x;
  added.y = y;
  added.node = MapCellNode{added.ObjectId(), nullptr};
  // A position outside the map is listed in no cell.
  if (states_ && x >= 0 && y >= 0 && x / kCellSize < mapWidth_ && y / kCellSize < mapHeight_) {
    // Cells are stored row by row: with a map 100 cells wide, (70, 40) is column 2 of row 1, index
    // 102. Negative positions are refused before the division, because -5 / 32 is 0 and would pass
    // for the first cell.
    MapCellState& cell = states_[static_cast<std::size_t>(y / kCellSize) * mapWidth_ + x / kCellSize];
    // Walks to the final link and appends there, so nodes already in the cell stay in front.
    // Starting from the address of first makes an empty cell work without a special case.
    MapCellNode** link = &cell.first;
    while (*link) link = &(*link)->next;
    *link = &added.node;
    added.cell = &cell;
  }
  return added;
}

void CItemManager::Unlist(MapItem& item) {
  if (!item.cell) return;
  // Following the links rather than the nodes lets the first entry be taken out in the same way as
  // a later one. Other nodes in the cell stay linked.
  for (MapCellNode** link = &item.cell->first; *link; link = &(*link)->next)
    if (*link == &item.node) {
      *link = item.node.next;
      break;
    }
  // A null cell marks the item as unlisted, so another call returns at once.
  item.cell = nullptr;
}

void CItemManager::RemoveMapItem(std::list<MapItem>::iterator it) {
  // Must come before the erase, which destroys the node that the cell's list still points to.
  Unlist(*it);
  items_.erase(it);
}

std::list<MapItem>::iterator CItemManager::FindByObjectId(DWORD objectId) {
  // Reverses MapItem::ObjectId: kMapItemIdBase + 7 gives serial 7. An id below the base wraps
  // round to a very large serial instead of going negative.
  const DWORD serial = objectId - kMapItemIdBase;
  for (auto it = items_.begin(); it != items_.end(); ++it)
    if (it->serial == serial) return it;
  return items_.end();
}

std::list<MapItem>::iterator CItemManager::FindMatch(std::int32_t x, std::int32_t y, BYTE kind,
                                                     DWORD amountOrId) {
  for (auto it = items_.begin(); it != items_.end(); ++it) {
    const ItemRecord& item = it->item;
    if (it->x != x || it->y != y || item.kind != kind) continue;
    // With two piles of minerals of 50 and 80 on one spot, asking for 80 skips the first. For the
    // other kinds the same argument is compared with the item id.
    if ((IsAmountKind(kind) ? item.Amount() : item.itemId) == amountOrId) return it;
  }
  return items_.end();
}

bool CItemManager::BagEquipped() const { return context_ && context_->equippedParts[kSlotBag] != nullptr; }

bool CItemManager::TrunkTakes(BYTE kind, WORD itemId) {
  // The check gets a temporary record filled from the tables, so no item has to exist yet. If the
  // screen view's entry is missing, the answer is no.
  ItemRecord scratch{};
  FillFromStore(&scratch, kind, itemId);
  return checkBagWeight_ && checkBagWeight_(&scratch) != 0;
}

// Without a context only the kind and item id are set, so callers should pass a cleared record, as
// TrunkTakes does.
void CItemManager::FillFromStore(ItemRecord* out, BYTE kind, WORD itemId) const {
  out->kind = kind;
  out->itemId = itemId;
  if (!context_) return;
  if (kind != kItemSpecialWeapon) {
    LoadPartEntry(context_->characterData, kind, itemId, out);
    return;
  }
  // Special weapons come from the gadget table, not the part tables, and carry their name in the
  // image bytes. An unknown id leaves the weight and image as they were.
  if (GadgetEntry* entry = context_->gadgets.GetEntry(itemId)) {
    if (entry->params) out->part.SetU32(part_field::kWeight, entry->params->U32(gadget_field::kWeight));
    std::memset(out->image.bytes, 0, sizeof out->image.bytes);
    // Copies at most one byte less than the cleared buffer holds, so even a name that is cut short
    // ends in a zero.
    std::strncpy(reinterpret_cast<char*>(out->image.bytes), entry->name, sizeof out->image.bytes - 1);
  }
}

void CItemManager::PlaySound(int soundId, POINT at) const {
  const std::int32_t block[2] = {at.x, at.y};
  if (playSetting_) playSetting_(block, soundId);
}

POINT CItemManager::OwnLocation() const {
  POINT p{0, 0};
  if (locationOf_) locationOf_(&p);
  return p;
}

int CItemManager::PictureOf(const ItemRecord& item) const {
  switch (item.kind) {
    case kItemHead: return kPicHead;
    case kItemBody: return kPicBody;
    case kItemArms: return kPicArms;
    case kItemLegs: return kPicLeg;
    case kItemRightWeapon: {
      RWPartRecord entry;
      if (context_) context_->characterData.GetRWData(item.itemId, &entry, nullptr);
      // Guns and swords share one item kind, so the fire kind in the weapon table tells them
      // apart.
      return entry.U8(part_field::kFireKind) == kFireOncePerSecond ? kPicSword : kPicGun;
    }
    case kItemShield: return kPicShield;
    case kItemShoulderWeapon: return kPicBackWeapon;
    case kItemSpecialWeapon: return kPicSpecial;
    case kItemBooster: return kPicBooster;
    case kItemBag: return kPicBox;
    case kItemMinerals: return kPicMineral;
    case kItemMoney: return kPicMoney;
    default: return -1;
  }
}

std::string CItemManager::Label(const ItemRecord& item) const {
  char text[64];
  switch (item.kind) {
    case kItemHead: return "Head";
    case kItemBody: return "Body";
    case kItemArms: return "Arms";
    case kItemLegs: return "Leg";
    // Asks PictureOf so that the label always agrees with the picture shown.
    case kItemRightWeapon: return PictureOf(item) == kPicSword ? "Sword" : "Gun";
    case kItemShield: return "Shield";
    case kItemShoulderWeapon: return "Back weapon";
    case kItemSpecialWeapon: {
      const GadgetEntry* entry = context_ ? context_->gadgets.GetEntry(item.itemId) : nullptr;
      // The length is bounded by kNameSize because a name may fill its field without a closing
      // zero.
      return entry ? std::string(entry->name, strnlen(entry->name, GadgetEntry::kNameSize)) : std::string();
    }
    case kItemBooster: return "Booster";
    case kItemBag: return "Trunk";
    case kItemMinerals:
      std::snprintf(text, sizeof text, "Mineral(%d)", static_cast<int>(item.Amount()));
      return text;
    case kItemMoney:
      std::snprintf(text, sizeof text, "Money(%d)", static_cast<int>(item.Amount()));
      return text;
    default: return {};
  }
}

void CItemManager::Draw() {
  const POINT robot = OwnLocation();
  // The robot is drawn at a fixed anchor while the map scrolls beneath it. With the robot at x =
  // 1000 and the anchor at 400 the scroll is 600, so an item at 650 appears at 50.
  const POINT scroll{robot.x - anchor_.x, robot.y - anchor_.y};
  POINT mouse{0, 0};
  plat::GetCursorPos(&mouse);
  for (MapItem& item : items_) {
    const POINT at{item.x - scroll.x, item.y - scroll.y};
    if (Inside(at, visible_)) DrawItem(item, at, mouse);
  }
}

void CItemManager::DrawItem(MapItem& item, POINT at, POINT mouse) {
  const int picture = PictureOf(item.item);
  if (picture < 0) return;
  const DWORD now = plat::GetTickCount();
  // The clock moves by one step at most per call, so a long pause does not skip frames. The
  // unsigned difference stays right when the tick count wraps round.
  if (now - g_lastStep > kStepMs) {
    g_lastStep = now;
    ++g_step;
  }
  SpriteRecord& frame = pictures_[picture].frames[g_step % kPictureFrames];
  const RECT box{at.x, at.y, at.x + frame.GetWidth(), at.y + frame.GetHeight()};
  if (!Inside(mouse, box)) {
    world::DrawAt(frame, at.x, at.y, print_);
    return;
  }
  // The outline call receives only the record, so the position has to be stored in it first.
  frame.SetPosition(at.x, at.y);
  // The four entries are tested together before the first is called, so an outline that has been
  // started is also drawn and released.
  if (initOutline_ && addOutline_ && drawOutline_ && releaseOutline_ &&
      initOutline_(frame.GetWidth(), frame.GetHeight())) {
    addOutline_(&frame);
    drawOutline_(&at, kOutlinePaletteIndex);
    releaseOutline_();
  }
  // The label's box starts 6 pixels below the picture, is 20 high and reaches 60 beyond either
  // side: a picture 32 wide at x = 100 gets a box from 40 to 192.
  const std::string label = Label(item.item);
  if (drawText_)
    drawText_(RECT{at.x - 60, box.bottom + 6, box.right + 60, box.bottom + 26}, label.c_str(), kLabelColour,
              1, 1, 0);
}

}  // namespace loot

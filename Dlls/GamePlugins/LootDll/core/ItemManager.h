// The map items and the item box. The base class holds what both builds
// share: the bindings, the items lying on the map with their cell entries,
// the drop pictures and the drawing with hover labels. The builds differ in
// how the box is kept and whether drops and pick-ups go through the server.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <list>
#include <string>
#include <vector>

#include "AudioDll/AudioDll.h"
#include "BlitDll/BlitDll.h"
#include "HudViewDll/HudViewEntries.h"
#include "LootDll/LootEntries.h"
#include "RobotDll/RobotEntries.h"

namespace loot {

// One item lying on the map. `item` holds its kind, item id and, for
// minerals and money, the amount (part bytes 0-3); the solo build keeps the
// whole record there.
struct MapItem {
  ItemRecord item{};
  DWORD serial = 0;
  std::int32_t x = 0, y = 0;
  MapCellNode node{};            // its entry in a cell list
  MapCellState* cell = nullptr;  // the cell it is listed in; null outside the map

  DWORD ObjectId() const { return kMapItemIdBase + serial; }
};

// A sum of item weights (the server's values) held within the bag weight's range.
inline std::int32_t ClampWeight(std::int64_t sum) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// Adds an amount the server names to a count the player holds; the count
// stops at its largest value instead of wrapping round to a small one.
inline void AddAmount(std::uint32_t& count, std::uint32_t amount) {
  constexpr std::uint32_t kMost = std::numeric_limits<std::uint32_t>::max();
  count = amount > kMost - count ? kMost : count + amount;
}

inline constexpr int kPictureFrames = 20;
inline constexpr int kMineralDropSound = 402;
inline constexpr int kPickupSound = 403;

class CItemManager {
 public:
  CItemManager() = default;
  virtual ~CItemManager();
  CItemManager(const CItemManager&) = delete;
  CItemManager& operator=(const CItemManager&) = delete;

  void Initialize(SharedGameContext* context, HWND mainWindow, HINSTANCE hostModule);
  void InitializeAfter();
  void SetMapInfo(MapHeader* header, MapCell* cells, MapCellState* states);
  void Draw();

  virtual void OnFrame(const BYTE* frame) = 0;
  virtual ItemRecord* BoxList() = 0;
  virtual ItemRecord* BoxItem(int index) = 0;
  virtual void AddToBox(ItemRecord* record) = 0;
  virtual void RemoveAll() = 0;
  virtual void CalculateBagWeight() = 0;
  virtual void Trash(int index, int x, int y) = 0;
  virtual void TrashRecord(ItemRecord* record, int x, int y) = 0;
  virtual void PickUp(DWORD objectId) = 0;

  const std::list<MapItem>& MapItems() const { return items_; }

 protected:
  // Appends a map item (next serial) and lists it in its cell.
  MapItem& AddMapItem(const ItemRecord& item, std::int32_t x, std::int32_t y);
  void RemoveMapItem(std::list<MapItem>::iterator it);
  std::list<MapItem>::iterator FindByObjectId(DWORD objectId);
  // The first item in list order at (x, y) of `kind` with that amount
  // (minerals, money) or item id.
  std::list<MapItem>::iterator FindMatch(std::int32_t x, std::int32_t y, BYTE kind, DWORD amountOrId);

  bool BagEquipped() const;
  // Asks the screen view whether the trunk takes an item of `kind` and `itemId`.
  bool TrunkTakes(BYTE kind, WORD itemId);
  // Kind, item id, table entry and picture record of the kind's part table.
  void FillFromStore(ItemRecord* out, BYTE kind, WORD itemId) const;
  void PlaySound(int soundId, POINT at) const;
  POINT OwnLocation() const;
  void RepaintBox() const {
    if (repaint_) repaint_();
  }

  SharedGameContext* context_ = nullptr;
  HWND mainWindow_ = nullptr;
  UserRecord* own_ = nullptr;

 private:
  struct Pictures {
    std::vector<SpriteRecord> frames;
  };
  void LoadPictures();
  // Index of the picture array an item shows; -1 for a kind outside 1 to 12.
  int PictureOf(const ItemRecord& item) const;
  std::string Label(const ItemRecord& item) const;
  void Unlist(MapItem& item);
  void DrawItem(MapItem& item, POINT at, POINT mouse);

  HINSTANCE host_ = nullptr;
  HINSTANCE robot_ = nullptr;
  HINSTANCE screenView_ = nullptr;
  BlitDllBitToSurfaceGxBmpFn upload_ = nullptr;
  BlitDllReleaseSpriteFn release_ = nullptr;
  BlitDllPreviousPrintSpriteFn print_ = nullptr;
  BlitDllDrawTextExFn drawText_ = nullptr;
  BlitDllInitOutLineFn initOutline_ = nullptr;
  BlitDllGetOutLineObjectsFn addOutline_ = nullptr;
  BlitDllDrawOutLineObjectsFn drawOutline_ = nullptr;
  BlitDllReleaseOutLineFn releaseOutline_ = nullptr;
  SoundMDllPlaySettingFn playSetting_ = nullptr;
  RobotDllGetMytypeDataFn ownRecord_ = nullptr;
  RobotDllGetAbsoluteMytypeLocFn anchorOf_ = nullptr;
  RobotDllGetLocationFn locationOf_ = nullptr;
  ScrDllItemBoxRepaintFn repaint_ = nullptr;
  ScrDllCheckBagWeightFn checkBagWeight_ = nullptr;

  std::list<MapItem> items_;
  DWORD serialCounter_ = 0;
  POINT anchor_{0, 0};
  RECT visible_{};
  MapCellState* states_ = nullptr;
  std::int32_t mapWidth_ = 0, mapHeight_ = 0;
  std::vector<Pictures> pictures_;
};

// The manager of the normal build: a 100-slot box, drops and pick-ups
// answered by the server.
class CServerItemManager : public CItemManager {
 public:
  ~CServerItemManager() override;
  void OnFrame(const BYTE* frame) override;
  ItemRecord* BoxList() override { return box_; }
  ItemRecord* BoxItem(int index) override;
  void AddToBox(ItemRecord* record) override;
  void RemoveAll() override;
  void CalculateBagWeight() override;
  void Trash(int index, int x, int y) override;
  void TrashRecord(ItemRecord* record, int x, int y) override;
  void PickUp(DWORD objectId) override;

  void RemoveBoxItem(ItemRecord* out, int index);
  void SetTrunkItem(ItemRecord* out, const ItemRecord* in, int index);

 private:
  int FreeSlot() const;
  // Free slots that no answer awaited from the server may still claim: an
  // accepted pick-up and a refused drop each come back into a slot.
  int UnclaimedSlots() const;
  void OnDropAck(const BYTE* frame, int length);
  void OnPickupResult(const BYTE* frame, int length);
  // Adds or removes the map item whose fields start at frame[at].
  void OnMapItem(const BYTE* frame, int length, int at, bool add);
  // Starts a MsgUserAction frame of `action` with the own position; returns
  // the index of the next byte.
  int BeginUserAction(BYTE action);
  void Send(int length);

  ItemRecord box_[kItemBoxSlots] = {};
  ItemRecord pending_{};    // `next` starts the queue of drops awaiting an answer
  int pendingPickups_ = 0;  // pick-up requests of items (not amounts) awaiting an answer
  BYTE out_[500] = {};
};

// The manager of the solo missions: an unbounded chain as the box, drops and
// pick-ups take effect at once and nothing is sent.
class CLocalItemManager : public CItemManager {
 public:
  ~CLocalItemManager() override;
  void OnFrame(const BYTE*) override {}
  ItemRecord* BoxList() override { return &anchor_; }
  ItemRecord* BoxItem(int position) override;
  void AddToBox(ItemRecord* record) override;
  void RemoveAll() override;
  void CalculateBagWeight() override;
  void Trash(int position, int x, int y) override;
  void TrashRecord(ItemRecord* record, int x, int y) override;
  void PickUp(DWORD objectId) override;

  ItemRecord* Unlink(int position);

 private:
  ItemRecord anchor_{};
};

}  // namespace loot

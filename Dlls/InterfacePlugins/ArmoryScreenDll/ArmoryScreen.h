// The weapon store: the items the shop sells on the left, the player's own
// items (which the shop buys back) on the right, seven to a page, the large
// picture and the attributes of the selected item, the money, and buy and
// sell buttons whose results the message box shows.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "EconomyKit/PartItemNode.h"
#include "ScreenKit/FrameReader.h"
#include "ScreenKit/Screen.h"
#include "ScreenKit/SpriteLoader.h"
#include "common/GadgetCatalogue.h"

namespace armory {

enum ArmoryHotspot : BYTE {
  kHotNone = 0,
  kHotExit,
  kHotBuy,
  kHotSell,
  kHotShopUp,
  kHotShopDown,
  kHotOwnUp,
  kHotOwnDown,
  kHotShopList,
  kHotOwnList,
};

inline constexpr BYTE kIdAccount = 21, kIdList = 3, kIdBuy = 4, kIdSell = 5, kIdMoney = 27;
inline constexpr int kNoSelection = 0xFFFF;
inline constexpr int kRowsPerPage = 7;
inline constexpr int kRowPitch = 31;
inline constexpr int kListTop = 131;
inline constexpr POINT kLargePictureAt{185, 113};

using ItemList = std::vector<std::unique_ptr<CPartItemNode>>;

// One list of the screen: its nodes in arrival order, page and selection.
struct ItemColumn {
  ItemList nodes;
  int selection = kNoSelection;
  BYTE page = 0;
  int left = 0;  // x of the rows

  CPartItemNode* Selected() const {
    return selection != kNoSelection && selection >= 0 && static_cast<std::size_t>(selection) < nodes.size()
               ? nodes[static_cast<std::size_t>(selection)].get()
               : nullptr;
  }
  int Count() const { return static_cast<int>(nodes.size()); }
};

class CArmoryScreen : public screenkit::CScreen {
 public:
  CArmoryScreen();
  ~CArmoryScreen() override;

  void OnProtocol(const BYTE* frame) override;

 protected:
  void Initialize() override;
  void Play() override;
  void OnMouseMove(POINT point) override;
  void OnLButtonDown(POINT point) override;
  void OnLButtonUp(POINT point) override;
  void ClearHover() override { hovered_ = kHotNone; }
  // The release that closed the box also ends the press.
  void OnDialogClick(BYTE button) override {
    pressed_ = false;
    CScreen::OnDialogClick(button);
  }
  bool IsPressed() const override { return pressed_; }
  bool IsCursorOverActiveArea() const override { return hovered_ >= kHotExit && hovered_ <= kHotOwnDown; }

 private:
  // ---- Lists (ArmoryLists.cpp) ----
  void RequestLists();
  void RequestList(ItemColumn& column, BYTE listByte);
  void EmptyList(ItemColumn& column);
  void OnListEntry(const screenkit::FrameReader& frame);
  void LoadSmallPicture(CPartItemNode& node);
  void ShowLargePicture(const CPartItemNode& node);
  void ReleaseLargePicture();
  void Select(ItemColumn& column, int index);

  // ---- Trades ----
  void Buy();
  void Sell();
  void OnBuyResult(const screenkit::FrameReader& frame);
  void OnSellResult(const screenkit::FrameReader& frame);
  void ShowResult(const std::string& text);

  // ---- Drawing ----
  void DrawScreen();
  void DrawList(const ItemColumn& column);
  void DrawItemInfo();  // ArmoryItemInfo.cpp
  void Print(SpriteRecord* record);
  SpriteRecord* Control(int frame) const;

  ItemColumn own_;
  ItemColumn shop_;
  bool listsReady_ = false;
  std::uint32_t money_ = 0;
  std::unique_ptr<SpriteRecord> large_;
  screenkit::SpriteFrames back_;
  screenkit::SpriteFrames controls_;
  CGadgetCatalogue gadgets_;
  // Item ids of sales sent and not answered yet, oldest first.
  std::deque<WORD> salesInFlight_;
  bool pressed_ = false;
  BYTE hovered_ = kHotNone;
};

}  // namespace armory

// The storage screen: every part the player owns, mounted on the robot,
// carried in the mounted bag or kept in the storage. The player mounts and
// unmounts parts, moves them into and out of the bag, refills and repairs
// them for money and resets the user data; leaving sends the new layout to
// the game server and writes the user-status file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "EconomyKit/PartItemNode.h"
#include "EconomyKit/StatusFile.h"
#include "NoticeBoard/NoticeBoardApi.h"
#include "ScreenKit/FrameReader.h"
#include "ScreenKit/Screen.h"
#include "common/GadgetCatalogue.h"
#include "common/IntervalGate.h"

namespace storage {

// The hovered control; the rectangles exclude their right and bottom edges.
enum StorageControl : BYTE {
  ControlNone = 0,
  ControlExit = 1,
  ControlBagToggle = 2,
  ControlEquipToggle = 3,
  ControlRefill = 4,
  ControlRepair = 5,
  ControlRobotPanel = 6,
  ControlBagGrid = 7,
  ControlPartStrip = 8,
  ControlStripLeft = 9,
  ControlStripRight = 10,
  ControlReset = 11,
};

// Picture slots of the robot panel, one per mounted-part picture.
enum PanelSlot : int {
  SlotHead,
  SlotBody,
  SlotLeftArm,
  SlotRightArm,
  SlotRW,
  SlotLW,
  SlotSW,
  SlotLeg,
  SlotBooster,
  SlotBag,
  kPanelSlotCount
};

// Frame ids of the storage.
enum StorageFrame : BYTE {
  FrameItemList = 1,
  FrameSaveItem = 2,
  FrameAccountStatus = 21,
  FrameRefillPrice = 33,
  FrameRefill = 34,
  FrameRepairPrice = 35,
  FrameRepair = 36,
  FrameResetUserData = 39,
};

using Sprite = std::unique_ptr<SpriteRecord>;

class CStorageScreen : public screenkit::CScreen {
 public:
  CStorageScreen() = default;
  ~CStorageScreen() override;

  void OnProtocol(const BYTE* frame) override;

 protected:
  void Initialize() override;
  void Play() override;
  void OnMouseMove(POINT point) override;
  void OnLButtonDown(POINT point) override;
  void OnLButtonUp(POINT point) override;
  void OnDialogClick(BYTE button) override;
  void ClearHover() override;
  bool IsPressed() const override { return pressed_ != 0; }
  bool IsCursorOverActiveArea() const override {
    return hovered_ >= ControlExit && hovered_ <= ControlRepair;
  }

 private:
  // ---- Screen (StorageScreen.cpp) ----
  void LoadScreenPictures();
  void Send(BYTE id);
  void HitTest(POINT cursor);
  void OnPress(POINT cursor);
  void OnClick();
  void AskReset();
  void OnResetReply(const screenkit::FrameReader& frame);
  void Reset();
  void DrawButtons();
  void DrawStatusText();
  void ShowNotice(UINT stringId);
  void ShowNoticeText(const char* text);
  void Print(SpriteRecord* sprite);
  bool ListEmpty() const { return head_ == nullptr; }

  // ---- Part list (PartList.cpp) ----
  void OnStoredItem(const screenkit::FrameReader& frame);
  CPartItemNode* AddPartNode(const screenkit::FrameReader& frame);
  CPartItemNode* AddSpecialWeaponNode(const screenkit::FrameReader& frame);
  void AppendNode(std::unique_ptr<CPartItemNode> node);
  void LoadSmallPicture(CPartItemNode* node);
  void SaveLayout();
  void ShowLargePicture(const CPartItemNode* node);
  void FreeNodes();
  CPartItemNode* FindEquipped(BYTE category) const;
  CPartItemNode* NodeAt(int index) const;
  int IndexOf(const CPartItemNode* node) const;
  void SelectLine();
  bool CheckEquipment();
  void WriteStatusFile();

  // ---- Mounting and the bag (Mounting.cpp) ----
  void ToggleBag();
  void ToggleEquip();
  void ToggleBagEquip();
  void EmptyBag();
  std::int32_t GetBagLoad() const;
  bool FitsInBag(const CPartItemNode* node) const;
  void DrawBagLoad();

  // ---- Robot panel (RobotPanel.cpp) ----
  void LoadComposeBase();
  void BuildComposePicture(const CPartItemNode* node);
  void ReleaseComposePicture(const CPartItemNode* node);
  void ReleaseSlot(int slot);
  void DrawRobotPanel(POINT cursor);
  void DrawPanelSlot(int slot, BYTE category);
  void SelectHoveredEquipped();
  bool SlotPresent(int slot) const { return mounted_[slot] && mounted_[slot]->surface != 0; }

  // ---- Repair and refill (RepairRefill.cpp) ----
  void SendPartRequest(BYTE id, const CPartItemNode* node);
  void QueryPrices();
  void OnRefillPrice(const screenkit::FrameReader& frame);
  void OnRefill(const screenkit::FrameReader& frame);
  void OnRepairPrice(const screenkit::FrameReader& frame);
  void OnRepair(const screenkit::FrameReader& frame);
  void DrawRefillBar();
  void DrawRepairBar();
  void DrawGauge(int frameY, std::int32_t value, std::int32_t maximum);
  void OnRepairOrRefill();

  // ---- Information panels (InfoPanels.cpp) ----
  void DrawPartLines(const CPartItemNode* node, int x, int y);
  void DrawSelectedInfo();
  void DrawRobotTotals();
  void DrawHoveredPartInfo();
  template <class... Args>
  void Text(int x, int y, COLORREF colour, int size, const char* format, Args... args);

  // ---- Part strip and bag grid (PartStrip.cpp) ----
  void DrawPartStrip();
  void DrawBagGrid();
  void DrawBagHighlight(POINT cursor);
  void OnStripPress(POINT cursor);
  void OnBagPress(POINT cursor);
  int BagCell(POINT cursor) const;
  CPartItemNode* BagNodeAt(int cell) const;

  // Bound entries beyond the screen kit's.
  BlitDllSpriteToSpriteCopyFn spriteCopy_ = nullptr;
  BlitDllInitOutLineFn initOutLine_ = nullptr;
  BlitDllGetOutLineObjectsFn getOutLineObjects_ = nullptr;
  BlitDllDrawOutLineObjects16Fn drawOutLine16_ = nullptr;
  BlitDllReleaseOutLineFn releaseOutLine_ = nullptr;
  SoundMDllPlaySoundFn playSound_ = nullptr;
  NoticeBoardDllRegisterMessageFn registerMessage_ = nullptr;
  NoticeBoardDllReleaseMessageFn releaseMessage_ = nullptr;
  NoticeBoardDllSetUserMessageFn setUserMessage_ = nullptr;
  NoticeBoardDllDrawMessgeFn drawMessages_ = nullptr;
  std::int32_t soundBlock_[2] = {0, 0};

  std::int32_t money_ = 0;
  CPartItemNode* head_ = nullptr;
  CPartItemNode* current_ = nullptr;
  CPartItemNode* equippedBag_ = nullptr;

  // Screen pictures.
  Sprite background_, mountedMark_, bagMark_, repairFrame_, refillFrame_, gaugeFill_;
  static constexpr int kControlFrames = 21;
  Sprite controls_[kControlFrames];
  Sprite resetButton_[3];
  Sprite large_;
  // Robot panel: base pictures (head, body, arms, leg, booster slots),
  // mounted-part pictures and the hit rectangle of each slot.
  Sprite base_[kPanelSlotCount];
  Sprite mounted_[kPanelSlotCount];
  RECT hitRects_[kPanelSlotCount] = {};

  std::int32_t count_ = 0;
  std::int32_t line_ = 0;
  std::int32_t targetLine_ = 0;
  std::int32_t lastPricedLine_ = -1;
  BYTE hoveredEquip_ = 0;
  BYTE lastHoveredEquip_ = 0;
  BYTE refillPossible_ = 0;
  BYTE repairPossible_ = 0;
  char statusText_[economy::kStatusTextSize] = {};
  CGadgetCatalogue gadgets_;
  BYTE hovered_ = ControlNone;
  BYTE lastHovered_ = ControlNone;
  std::int32_t pressed_ = 0;
  std::int32_t resetPending_ = 0;

  // Blinking texts: the status text and the totals' overload lines.
  bool statusShown_ = false;
  DWORD statusChanged_ = 0;
  CIntervalGate totalsGate_;
  bool blinkWeight_ = true;
  bool blinkOutput_ = true;
};

template <class... Args>
void CStorageScreen::Text(int x, int y, COLORREF colour, int size, const char* format, Args... args) {
  if (!gfx_.DrawText) return;
  char text[320];
  std::snprintf(text, sizeof text, format, args...);
  gfx_.DrawText(x, y, text, colour, size, 0);
}

// Whether the point lies in the rectangle, right and bottom edges outside.
inline bool InRect(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace storage

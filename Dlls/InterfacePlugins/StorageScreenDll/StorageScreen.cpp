/*
 * Runs the storage screen: start-up, drawing, mouse input and the traffic with the server.
 * Start-up binds the library calls, loads the pictures and then asks for the money and the item
 * list, whose replies build the part list one by one. Mouse moves set the hovered control, and
 * pressing, releasing and drawing act on that shared state, so the hit test has to come before a
 * click. Selection happens on press, orders on release. Leaving sends the layout of the whole
 * list; a reset confirmed by the server empties the list and asks for it again.
 */
#include "StorageScreen.h"

#include <cstdio>
#include <cstring>

#include "EconomyKit/EquipmentCheck.h"
#include "EconomyKit/PartText.h"
#include "ScreenKit/SpriteLoader.h"
#include "common/SpriteSet.h"
#include "platform/system.h"

namespace storage {

namespace {

constexpr const char* kWarehouseMin = ".\\Picdata\\Interface\\Warehouse.min";
constexpr const char* kWarehouseBit = ".\\Picdata\\Interface\\Warehouse.bit";
constexpr const char* kMenuMin = ".\\Picdata\\Interface\\Menuscreen3.min";
constexpr const char* kMenuBit = ".\\Picdata\\Interface\\Menuscreen3.bit";
constexpr const char* kGadgetFile = ".\\KitCharacter\\Spw.chr";

constexpr BYTE kNoticeId = 1;
constexpr DWORD kNoticeMs = 1000;
constexpr DWORD kTotalsBlinkMs = 300;
// The status text blinks unevenly, 1000 ms on and 200 ms off.
constexpr DWORD kStatusHiddenMs = 200;
constexpr DWORD kStatusShownMs = 1000;

enum : UINT {
  kTextResetQuestion = 47,
  kTextResetWaiting = 132,
  kTextResetDone = 133,
  kTextResetFailed = 134,
};

// The order of the table matters because areas overlap: the mount button (x 507 to 535) and the
// right end of the repair button reach into the robot panel's area, so they must come before it to
// be hit.
struct ControlRect {
  BYTE control;
  RECT rect;
};

// In the order of the hit test.
constexpr ControlRect kControls[] = {
    {ControlExit, {594, 535, 798, 569}},        {ControlBagToggle, {265, 235, 293, 328}},
    {ControlEquipToggle, {507, 235, 535, 328}}, {ControlRefill, {275, 138, 398, 160}},
    {ControlRepair, {404, 138, 527, 160}},      {ControlRobotPanel, {475, 139, 796, 455}},
    {ControlBagGrid, {40, 212, 248, 397}},      {ControlStripLeft, {142, 83, 169, 121}},
    {ControlStripRight, {634, 83, 660, 122}},   {ControlPartStrip, {168, 79, 634, 126}},
    {ControlReset, {613, 496, 723, 518}},
};

// Frames of "WH_Control" that the screen draws.
enum ControlFrame : int {
  kExitLit = 0,
  kIntoBag = 2,
  kOutOfBag = 4,
  kOutOfBagLit = 5,
  kUnmount = 7,
  kUnmountLit = 8,
  kMount = 10,
  kStripLeftLit = 12,
  kStripRightLit = 14,
  kRefillLit = 16,
  kRepairLit = 18,
};

// Where each frame of "WH_Control" sits (the bag cell highlight moves).
POINT ControlFramePosition(int frame) {
  // Lit and unlit versions of a button share one position, so frames go by range; the ranges must
  // follow the frame numbers of the enum above.
  if (frame <= 1) return {594, 535};
  if (frame <= 6) return {265, 235};
  if (frame <= 11) return {507, 235};
  if (frame <= 13) return {142, 83};
  if (frame <= 15) return {634, 83};
  if (frame <= 17) return {275, 138};
  if (frame <= 19) return {404, 138};
  return {0, 0};
}

POINT CursorPosition() {
  POINT p{};
  plat::GetCursorPos(&p);
  return p;
}

}  // namespace

CStorageScreen::~CStorageScreen() {
  if (releaseMessage_) releaseMessage_(kNoticeId);
  auto release = [this](Sprite& sprite) { screenkit::ReleaseSpriteRecord(sprite, gfx_.ReleaseSprite); };
  for (Sprite* sprite :
       {&background_, &mountedMark_, &bagMark_, &repairFrame_, &refillFrame_, &gaugeFill_, &large_})
    release(*sprite);
  for (Sprite& sprite : controls_) release(sprite);
  for (Sprite& sprite : resetButton_) release(sprite);
  for (Sprite& sprite : base_) release(sprite);
  for (Sprite& sprite : mounted_) release(sprite);
  FreeNodes();
}

// ---- Start-up -----------------------------------------------------------------------

void CStorageScreen::Initialize() {
  totalsGate_.Start(kTotalsBlinkMs);
  // The entries are created before the file is loaded, and both come before the item list is asked
  // for, since AddSpecialWeaponNode uses this catalogue.
  gadgets_.CreateEntries();
  gadgets_.LoadFile(kGadgetFile);

  HMODULE blit = context_->hBlitDll;
  // The users of these pointers test them for null before calling, so a library call that could
  // not be bound costs its feature and not the whole screen.
  spriteCopy_ = BIND_EXPORT(blit, BlitDllSpriteToSpriteCopy);
  initOutLine_ = BIND_EXPORT(blit, BlitDllInitOutLine);
  getOutLineObjects_ = BIND_EXPORT(blit, BlitDllGetOutLineObjects);
  drawOutLine16_ = BIND_EXPORT(blit, BlitDllDrawOutLineObjects16);
  releaseOutLine_ = BIND_EXPORT(blit, BlitDllReleaseOutLine);
  playSound_ = BIND_EXPORT(context_->hAudioDll, SoundMDllPlaySound);
  HMODULE notices = context_->hNoticeBoardDll;
  registerMessage_ = BIND_EXPORT(notices, NoticeBoardDllRegisterMessage);
  releaseMessage_ = BIND_EXPORT(notices, NoticeBoardDllReleaseMessage);
  setUserMessage_ = BIND_EXPORT(notices, NoticeBoardDllSetUserMessage);
  drawMessages_ = BIND_EXPORT(notices, NoticeBoardDllDrawMessge);

  if (registerMessage_) {
    OnScreenMessage layout;
    // The same id registers, fills and releases the message, so the notices of this screen share
    // one registered entry.
    layout.id = kNoticeId;
    layout.x = 295;
    layout.y = 170;
    layout.textSize = 3;
    layout.colour = 0x6E64DC;
    registerMessage_(kNoticeId, &layout);
  }

  LoadScreenPictures();
  LoadComposeBase();
  // Sent last: the replies build nodes that need the catalogue and the graphics set up above.
  Send(FrameAccountStatus);
  Send(FrameItemList);
}

void CStorageScreen::LoadScreenPictures() {
  const auto upload = gfx_.BitToSurfaceGxBmp;
  CSpriteSet set;
  if (set.LoadSprite(kWarehouseMin, kWarehouseBit)) {
    if (set.SetAnimation("WH_Back")) {
      background_ = screenkit::LoadSpriteFrame(set, 0, 0, 0, upload);
      // The two marks and the gauge fill get no place of their own here; they are positioned when
      // drawn.
      mountedMark_ = screenkit::LoadSpriteFrame(set, 1, 0, 0, upload);
      bagMark_ = screenkit::LoadSpriteFrame(set, 2, 0, 0, upload);
      repairFrame_ = screenkit::LoadSpriteFrame(set, 3, 295, 565, upload);
      refillFrame_ = screenkit::LoadSpriteFrame(set, 4, 295, 545, upload);
      gaugeFill_ = screenkit::LoadSpriteFrame(set, 5, 0, 0, upload);
    }
    set.ResetAnimation();
    if (set.SetAnimation("WH_Control")) {
      for (int i = 0; i < kControlFrames; ++i) {
        const POINT at = ControlFramePosition(i);
        controls_[i] = screenkit::LoadSpriteFrame(set, static_cast<DWORD>(i), at.x, at.y, upload);
      }
    }
  }
  CSpriteSet menu;
  // DrawButtons picks among the three frames as idle, hovered and held down.
  if (menu.LoadSprite(kMenuMin, kMenuBit) && menu.SetAnimation("ResetButton")) {
    for (int i = 0; i < 3; ++i)
      resetButton_[i] = screenkit::LoadSpriteFrame(menu, static_cast<DWORD>(i), 613, 496, upload);
  }
}

// ---- Frames -------------------------------------------------------------------------

void CStorageScreen::Print(SpriteRecord* sprite) {
  // Accepts null, so a picture that failed to load is skipped and callers need no test of their
  // own.
  if (sprite && gfx_.PreviousPrintSprite) gfx_.PreviousPrintSprite(sprite, 0);
}

void CStorageScreen::Play() {
  const POINT cursor = CursorPosition();
  Print(background_.get());
  char money[16];
  std::snprintf(money, sizeof money, "%d", money_);
  if (gfx_.DrawTextEx) gfx_.DrawTextEx(RECT{100, 565, 184, 579}, money, 0x5AC8C8, 2, 2, 0);
  if (gfx_.DrawText) gfx_.DrawText(46, 180, "Trunk", 0x14FA14, 5, 0);
  DrawBagLoad();
  // The list is empty until the first part arrives and again after a reset; the money, the bag
  // load and the exit are still drawn then.
  if (ListEmpty()) {
    DrawButtons();  // the exit button keeps its lit look while the list is empty
    if (drawMessages_) drawMessages_();
    return;
  }
  Print(large_.get());
  // May step to the next part after drawing, so for one frame the panels below already describe
  // the new part while the strip and the large picture show the old one.
  DrawPartStrip();
  DrawRobotPanel(cursor);
  // Drawn before the grid, so the highlight lies beneath the small picture.
  DrawBagHighlight(cursor);
  // Reads the refill and repair flags of the previous frame, since the bars that set them are
  // drawn further down.
  DrawButtons();
  DrawBagGrid();
  DrawSelectedInfo();
  DrawRobotTotals();
  DrawHoveredPartInfo();
  DrawRefillBar();
  DrawRepairBar();
  DrawStatusText();
  if (drawMessages_) drawMessages_();
}

void CStorageScreen::DrawButtons() {
  auto draw = [this](int frame) { Print(controls_[frame].get()); };
  if (!ListEmpty()) {
    const int reset = hovered_ != ControlReset ? 0 : pressed_ ? 2 : 1;
    Print(resetButton_[reset].get());
    // The unlit form is drawn for a mounted or bagged part whether hovered or not; the switch
    // below then prints the lit one over it.
    if (current_ && current_->place == PlaceEquipped) draw(kUnmount);
    if (current_ && current_->place == PlaceBag) draw(kOutOfBag);
  }
  const bool inBag = current_ && current_->place == PlaceBag;
  const bool mounted = current_ && current_->place == PlaceEquipped;
  switch (hovered_) {
    case ControlExit: draw(kExitLit); break;
    case ControlBagToggle: draw(inBag ? kOutOfBagLit : kIntoBag); break;
    case ControlEquipToggle: draw(mounted ? kUnmountLit : kMount); break;
    case ControlRefill:
      if (refillPossible_) draw(kRefillLit);
      break;
    case ControlRepair:
      if (repairPossible_) draw(kRepairLit);
      break;
    case ControlStripLeft: draw(kStripLeftLit); break;
    case ControlStripRight: draw(kStripRightLit); break;
    default: break;
  }
}

void CStorageScreen::DrawStatusText() {
  const DWORD now = plat::GetTickCount();
  // Unsigned subtraction stays right when the tick count wraps: a change at 0xFFFFFF38 and a now
  // of 100 give 300.
  const DWORD since = now - statusChanged_;
  if (statusShown_ ? since > kStatusShownMs : since > kStatusHiddenMs) {
    statusShown_ = !statusShown_;
    statusChanged_ = now;
  }
  if (statusShown_ && statusText_[0] != '\0' && gfx_.DrawText)
    gfx_.DrawText(522, 463, statusText_, 0x8264FA, 3, 0);
}

void CStorageScreen::ShowNotice(UINT stringId) { ShowNoticeText(economy::Label(stringId)); }

void CStorageScreen::ShowNoticeText(const char* text) {
  if (!setUserMessage_) return;
  OnScreenText block{};
  // The text goes in as an argument, not as the format, so a percent sign in it is printed as it
  // is; snprintf cuts a long text to the size of the block.
  std::snprintf(block.text, sizeof block.text, "%s", text);
  block.duration = static_cast<std::int32_t>(kNoticeMs);
  block.startTick = plat::GetTickCount();
  setUserMessage_(kNoticeId, &block);
}

// ---- Input --------------------------------------------------------------------------

void CStorageScreen::OnMouseMove(POINT point) { HitTest(point); }

void CStorageScreen::HitTest(POINT cursor) {
  BYTE hit = ControlNone;
  for (const ControlRect& c : kControls) {
    if (!InRect(c.rect, cursor)) continue;
    // With an empty list only the exit button answers, so the screen can
    // always be left.
    if (ListEmpty() && c.control != ControlExit) break;
    if (c.control == ControlEquipToggle && (!current_ || current_->category == PartSpecialWeapon)) {
      hit = hovered_;  // the mount button is not offered: the hover stays
      break;
    }
    hit = c.control;
    break;
  }
  hovered_ = hit;
  // The sound marks a change of control, not each mouse move; leaving a control for empty ground
  // counts as a change as well.
  if (hovered_ != lastHovered_) {
    lastHovered_ = hovered_;
    PlaySound(kSoundButtonOn);
  }
}

void CStorageScreen::OnLButtonDown(POINT point) { OnPress(point); }

void CStorageScreen::OnPress(POINT cursor) {
  pressed_ = 1;
  // Selection acts on the press, while most buttons wait for the release in OnClick. The strip
  // arrows are the exception: they step here.
  if (!ListEmpty()) {
    switch (hovered_) {
      case ControlRobotPanel: SelectHoveredEquipped(); break;
      case ControlBagGrid: OnBagPress(cursor); break;
      case ControlPartStrip:
      case ControlStripLeft:
      case ControlStripRight: OnStripPress(cursor); break;
      default: break;
    }
  }
  switch (hovered_) {
    case ControlExit:
    case ControlBagToggle:
    case ControlEquipToggle:
    case ControlStripLeft:
    case ControlStripRight: PlaySound(kSoundPushButton); break;
    default: break;
  }
  if (playSound_) playSound_(soundBlock_);
}

void CStorageScreen::OnLButtonUp(POINT /*point*/) {
  // Must come before Leave: on the exit button it writes the status file and sends the layout,
  // both of which need the part list.
  OnClick();
  if (hovered_ == ControlExit) Leave(ScreenMenu);
}

void CStorageScreen::OnClick() {
  pressed_ = 0;
  if (ListEmpty()) return;  // leaving with nothing listed writes nothing and sends nothing
  switch (hovered_) {
    case ControlExit:
      WriteStatusFile();
      Send(FrameSaveItem);
      break;
    case ControlBagToggle: ToggleBag(); break;
    case ControlEquipToggle: ToggleEquip(); break;
    case ControlRefill:
    case ControlRepair: OnRepairOrRefill(); break;
    case ControlReset: AskReset(); break;
    default: break;
  }
}

// Forgets hover and press together, so that a release without a new hit test finds no control to
// act on.
void CStorageScreen::ClearHover() {
  pressed_ = 0;
  hovered_ = ControlNone;
}

void CStorageScreen::OnDialogClick(BYTE button) {
  if (button == kDialogButtonOk) {
    // Hidden before Send, which reuses the same box for the waiting text; hiding it afterwards
    // would take that text away.
    box_.Hide();
    // The box with the result closes with OK too; the flag is 0 by then, so no second reset is
    // sent.
    if (resetPending_) Send(FrameResetUserData);
    resetPending_ = 0;
  } else if (button == kDialogButtonCancel) {
    box_.Hide();
    resetPending_ = 0;
  }
}

// ---- Frames to and from the server ----------------------------------------------------

void CStorageScreen::Send(BYTE id) {
  switch (id) {
    case FrameItemList:
    case FrameAccountStatus: SendFrame(id, nullptr, 0); break;
    case FrameSaveItem: SaveLayout(); break;
    case FrameResetUserData:
      SendFrame(id, nullptr, 0);
      box_.ShowWaiting(economy::Label(kTextResetWaiting));
      break;
    default: break;
  }
}

void CStorageScreen::OnProtocol(const BYTE* bytes) {
  const screenkit::FrameReader frame(bytes);
  if (!frame.IsValid()) return;
  switch (frame.Id()) {
    case FrameItemList: OnStoredItem(frame); break;
    case FrameAccountStatus:
      // Balance, money on hand and ore count follow the id.
      if (frame.Has(7, 4)) money_ = frame.I32(7);
      break;
    case FrameRefillPrice: OnRefillPrice(frame); break;
    case FrameRefill: OnRefill(frame); break;
    case FrameRepairPrice: OnRepairPrice(frame); break;
    case FrameRepair: OnRepair(frame); break;
    case FrameResetUserData: OnResetReply(frame); break;
    default: break;
  }
}

// ---- Reset of the user data -----------------------------------------------------------

void CStorageScreen::AskReset() {
  box_.Show(kDialogBoxOkCancel);
  box_.SetText(economy::Label(kTextResetQuestion));
  resetPending_ = 1;
}

void CStorageScreen::OnResetReply(const screenkit::FrameReader& frame) {
  if (!frame.Has(3, 1)) return;
  box_.Hide();
  box_.Show(kDialogBoxOk);
  // Any result but 1 is a failure: the list, the selection and the status text stay as they were.
  if (frame.U8(3) != 1) {
    box_.SetText(economy::Label(kTextResetFailed));
    return;
  }
  box_.SetText(economy::Label(kTextResetDone));
  // The server has reset the parts: the list is stale whether or not the
  // status file could be emptied, and leaving with it would send the old
  // layout back.
  economy::EmptyStatusFile();
  statusText_[0] = '\0';
  Reset();
}

void CStorageScreen::Reset() {
  // Deletes the nodes, so current_ and equippedBag_ must be cleared before anything draws or
  // clicks again.
  FreeNodes();
  // OnStoredItem selects the first part when the count reaches 1, so the count has to start from 0
  // again.
  count_ = 0;
  current_ = nullptr;
  equippedBag_ = nullptr;
  hoveredEquip_ = 0;
  statusText_[0] = '\0';
  resetPending_ = 0;
  pressed_ = 0;
  hovered_ = ControlNone;
  line_ = 0;
  targetLine_ = 0;
  lastPricedLine_ = -1;
  screenkit::ReleaseSpriteRecord(large_, gfx_.ReleaseSprite);
  // Only the mounted pictures go; the base pictures stay loaded for the new list.
  for (int slot = 0; slot < kPanelSlotCount; ++slot) ReleaseSlot(slot);
  // Asked for last, when the old list is gone, so the replies build a new list instead of adding
  // to the old one.
  Send(FrameAccountStatus);
  Send(FrameItemList);
}

}  // namespace storage

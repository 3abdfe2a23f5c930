// The screen view's mouse and key dispatch: the own robot hands every press,
// release and key to the view first; the view tests its panels in a fixed
// order and reports whether it took the event.
#include "CHudView.h"
#include "HudText.h"

#include "tervalune/SharedGameContext.h"

namespace hudview {

namespace {

template <std::size_t N>
bool InAny(const std::array<RECT, N>& rects, POINT p) {
  for (const RECT& r : rects)
    if (InRect(r, p)) return true;
  return false;
}

POINT JustInside(const RECT& r) { return POINT{r.left + 1, r.top + 1}; }

// Virtual-key codes of the keys the view acts on.
constexpr WPARAM kKeyTab = 9, kKeyShift = 16, kKeySpace = 32, kKey1 = 49, kKey9 = 57, kKeyF1 = 112,
                 kKeyF2 = 113, kKeyF3 = 114, kKeyF4 = 115, kKeyF5 = 116, kKeyF12 = 123;
constexpr BYTE kHelpPrompt = 2;

}  // namespace

std::int32_t CHudView::LButtonDown() {
  leftDown_ = 1;
  const POINT p = CursorPosition();
  const HudLayout& l = layout_;
  if (InRect(l.rightClick, p)) return HitItemBox(p);
  if (InRect(l.stateClick, p)) return HitEquipmentPanel(p);
  if (InRect(l.userListClick, p)) return ClickUserListScroll(p);
  if (items_.held) {
    TrashHeldItem();
    items_.held.reset();
    return 1;
  }
  // The list box's buttons take the press whether the box shows or not.
  if (InRect(l.chatListClose, p)) return 1;
  if (InRect(l.chatListScrollPress, p)) {
    chat_.scrollDrag = 1;
    return 1;
  }
  return 0;
}

BYTE CHudView::HitEquipmentPanel(POINT p) {
  const HudLayout& l = layout_;
  switch (statePanelMode_) {
    case kPanelClosed: return InRect(l.stateOpenButton, p) || InAny(l.slotsCollapsed, p);
    case kPanelOpen:
      if (InRect(l.stateCloseButton, p)) return 1;
      if (InRect(l.helpButton, p)) {
        Print(pictures_.helpButton[1]);
        return 1;
      }
      return InAny(l.slotsExpanded, p);
    default: return 0;
  }
}

BYTE CHudView::LButtonUp() {
  leftDown_ = 0;
  chat_.scrollDrag = 0;
  const POINT p = CursorPosition();
  const HudLayout& l = layout_;
  if (InRect(l.rightClick, p)) {
    const BYTE taken = ClickItemBox(p);
    RepaintItemBox();
    return taken;
  }
  if (InRect(l.stateClick, p)) {
    const BYTE taken = ClickEquipmentPanel(p);
    RepaintWeaponSlots();
    return taken;
  }
  if (InRect(l.userListClick, p)) {
    ClickUserListTabs(p);
    return 1;
  }
  if (chat_.listBoxShown == 1) {
    if (InRect(l.chatListScrollRelease, p)) {
      if (InRect(l.chatListUp, p)) ScrollChatListBox(1);
      else if (InRect(l.chatListDown, p)) ScrollChatListBox(0);
      return 1;
    }
    if (InRect(l.chatListClose, p)) {
      chat_.listBoxShown = 0;
      return 1;
    }
  }
  return 0;
}

std::int32_t CHudView::RButtonDown() {
  return rightPanelMode_ == kPanelOpen && InAny(layout_.itemCells, CursorPosition()) ? 1 : 0;
}

std::int32_t CHudView::RButtonUp() {
  if (rightPanelMode_ != kPanelOpen) return 0;
  const POINT p = CursorPosition();
  for (int c = 0; c < kItemBoxCells; ++c) {
    if (!InRect(layout_.itemCells[c], p)) continue;
    items_.selected = items_.scroll + c;
    UseBoxItem(items_.selected);
    return 1;
  }
  return 0;
}

void CHudView::ChattingKeyDown(WPARAM key) {
  if (chat_.openingStage >= 2) chat_.lastChatKey = static_cast<std::int32_t>(key);
  if (chat_.chatOpen) return;
  switch (key) {
    case kKeyTab: ToggleTotalMap(); break;
    case kKeyShift: CycleWeapon(); break;
    case kKeySpace: gatewayArrow_ = static_cast<BYTE>(!gatewayArrow_); break;
    case kKeyF1:
      if (!context_) break;
      if (context_->dialogActive == 1) {
        context_->dialogActive = 0;
      } else {
        context_->dialogActive = 1;
        context_->dialogKind = kHelpPrompt;
      }
      break;
    case kKeyF2:
      if (statePanelMode_ == kPanelClosed) ClickEquipmentPanel(JustInside(layout_.stateOpenButton));
      else if (statePanelMode_ == kPanelOpen) ClickEquipmentPanel(JustInside(layout_.stateCloseButton));
      break;
    case kKeyF3:
      if (rightPanelMode_ == kPanelClosed) ClickItemBox(JustInside(layout_.radarButtonRectRadar));
      else if (rightPanelMode_ == kPanelOpen) ClickItemBox(JustInside(layout_.radarButtonRectItemBox));
      break;
    case kKeyF4: ClickUserListTabs(POINT{3, 10}); break;
    case kKeyF5: ClickUserListTabs(POINT{55, 10}); break;
    case kKeyF12:
      if (links_.blit.screenShot) links_.blit.screenShot();
      break;
    default:
      if (key >= kKey1 && key <= kKey9) UseBoxItem(static_cast<int>(key - kKey1));
      break;
  }
}

}  // namespace hudview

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

// Gives a key handler a point one pixel in from the top left corner, so a key can go through the
// same click method as the mouse, which finds its button by position alone.
POINT JustInside(const RECT& r) { return POINT{r.left + 1, r.top + 1}; }

// The dialogKind that the help key sets. ClickEquipmentPanel compares dialogKind with its own
// constant of this name, so the two values must stay equal.
constexpr BYTE kHelpPrompt = 2;

}  // namespace

std::int32_t CHudView::LButtonDown() {
  leftDown_ = 1;
  const POINT p = CursorPosition();
  const HudLayout& l = layout_;
  // The first area holding the cursor decides the result, even when its answer is 0. A held item
  // is therefore thrown only by a press outside these areas.
  if (InRect(l.rightClick, p)) return HitItemBox(p);
  if (InRect(l.stateClick, p)) return HitEquipmentPanel(p);
  if (variant_.userList != HudUserList::kNone && InRect(l.userListClick, p)) return ClickUserListScroll(p);
  if (items_.held && variant_.heldItemThrow) {
    // TrashHeldItem needs the item still in held, so the reset has to come after it.
    TrashHeldItem();
    items_.held.reset();
    return 1;
  }
  if (!variant_.chat) return 0;
  // The list box's buttons take the press whether the box shows or not.
  if (InRect(l.chatListClose, p)) return 1;
  if (InRect(l.chatListScrollPress, p)) {
    chat_.scrollDrag = 1;
    return 1;
  }
  return 0;
}

// Only claims the press; opening, closing and taking parts wait for ClickEquipmentPanel on
// release. While the panel is moving nothing is claimed.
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
  // Cleared before any area is tested, so a scroll drag ends wherever the button is let go.
  chat_.scrollDrag = 0;
  const POINT p = CursorPosition();
  const HudLayout& l = layout_;
  if (InRect(l.rightClick, p)) {
    const BYTE taken = ClickItemBox(p);
    // The click may have moved an entry in or out, so the strip is painted after it and the answer
    // is kept in a local meanwhile.
    RepaintItemBox();
    return taken;
  }
  if (InRect(l.stateClick, p)) {
    const BYTE taken = ClickEquipmentPanel(p);
    RepaintWeaponSlots();
    return taken;
  }
  if (variant_.userList != HudUserList::kNone && InRect(l.userListClick, p)) {
    ClickUserListTabs(p);
    return 1;
  }
  if (variant_.chat && chat_.listBoxShown == 1) {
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
  for (int c = 0; c < layout_.cells; ++c) {
    if (!InRect(layout_.itemCells[c], p)) continue;
    // Cells count from the scroll position: with scroll 2, the second cell (c = 1) uses entry 3.
    // The click counts as taken even if UseBoxItem refuses the entry.
    items_.selected = items_.scroll + c;
    UseBoxItem(items_.selected);
    return 1;
  }
  return 0;
}

void CHudView::ChattingKeyDown(WPARAM key) {
  // Stored before the chatOpen test, since an open chat ends the method there and no shortcut runs
  // while typing.
  if (chat_.openingStage >= 2) chat_.lastChatKey = static_cast<std::int32_t>(key);
  if (chat_.chatOpen) return;
  const HudKey* found = nullptr;
  // The first range that contains the key wins, so the order of overlapping ranges matters.
  for (int i = 0; i < variant_.keyCount && i < kMaxHudKeys && !found; ++i) {
    const HudKey& k = variant_.keys[static_cast<std::size_t>(i)];
    if (key >= k.first && key <= k.last) found = &k;
  }
  if (!found) return;
  switch (found->action) {
    case HudKeyAction::kTotalMap: ToggleTotalMap(); break;
    case HudKeyAction::kCycleWeapon: CycleWeapon(); break;
    case HudKeyAction::kGatewayArrow: gatewayArrow_ = static_cast<BYTE>(!gatewayArrow_); break;
    // The offset in the key range is the box index: in a range starting at 49, key 51 uses entry
    // 2, whatever the scroll position.
    case HudKeyAction::kUseItem: UseBoxItem(static_cast<int>(key - found->first)); break;
    case HudKeyAction::kHelp:
      if (!context_) break;
      if (context_->dialogActive == 1) {
        context_->dialogActive = 0;
      } else {
        context_->dialogActive = 1;
        context_->dialogKind = kHelpPrompt;
      }
      break;
    case HudKeyAction::kStatePanel:
      // A panel that is opening or closing matches neither mode, so the key does nothing until it
      // has settled.
      if (statePanelMode_ == kPanelClosed) ClickEquipmentPanel(JustInside(layout_.stateOpenButton));
      else if (statePanelMode_ == kPanelOpen) ClickEquipmentPanel(JustInside(layout_.stateCloseButton));
      break;
    case HudKeyAction::kItemBox:
      if (rightPanelMode_ == kPanelClosed) ClickItemBox(JustInside(layout_.radarButtonRectRadar));
      else if (rightPanelMode_ == kPanelOpen) ClickItemBox(JustInside(layout_.radarButtonRectItemBox));
      break;
    case HudKeyAction::kPlayerTab: ClickUserListTabs(POINT{3, 10}); break;
    case HudKeyAction::kTeamTab: ClickUserListTabs(POINT{55, 10}); break;
    case HudKeyAction::kScreenShot:
      if (links_.blit.screenShot) links_.blit.screenShot();
      break;
  }
}

}  // namespace hudview

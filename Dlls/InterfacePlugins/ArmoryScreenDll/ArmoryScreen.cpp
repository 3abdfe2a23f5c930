/*
 * Runs the shop as a loop of request, reply and redraw. Initialize loads the pictures and asks for
 * the account and both lists; OnProtocol takes the replies and updates the state that Play draws.
 * OnMouseMove turns the cursor position into a code in hovered_, and the button handlers and the
 * drawing go by that code. A press on a list selects an item, while a release on a button trades
 * or turns a page. The reply to a trade replaces the waiting text and has the own list fetched
 * again.
 */
#include "ArmoryScreen.h"

#include <cstdio>
#include <string>

#include "EconomyKit/PartText.h"
#include "common/SpriteSet.h"
#include "platform/system.h"

namespace armory {

namespace {

struct Hotspot {
  ArmoryHotspot code;
  RECT rect;  // right and bottom edges outside
};
constexpr Hotspot kHotspots[] = {
    {kHotExit, {592, 534, 798, 569}},    {kHotBuy, {287, 355, 396, 379}},
    {kHotSell, {401, 355, 510, 379}},    {kHotShopUp, {71, 104, 177, 126}},
    {kHotShopDown, {71, 348, 177, 374}}, {kHotOwnUp, {621, 104, 727, 127}},
    {kHotOwnDown, {621, 348, 727, 374}}, {kHotShopList, {74, 131, 175, 344}},
    {kHotOwnList, {624, 131, 725, 344}},
};

bool Holds(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// "WS_Back" frames.
constexpr int kBackground = 0, kPartsPanel = 1, kWeaponPanel = 2, kMarker = 3;
// "WS_Control": normal and pressed pictures of each button, by hotspot code.
constexpr int kControlFrames = 14;
// Seven buttons with two pictures each fill the 14 frames: frame + 1 is the pressed picture, so a
// pressed sell button is frame 13.
constexpr struct {
  BYTE code;
  int frame;
  POINT at;
} kControls[] = {
    {kHotExit, 0, {592, 534}},  {kHotShopUp, 2, {71, 104}},   {kHotShopDown, 4, {71, 348}},
    {kHotOwnUp, 6, {621, 104}}, {kHotOwnDown, 8, {621, 348}}, {kHotBuy, 10, {287, 355}},
    {kHotSell, 12, {401, 355}},
};

constexpr COLORREF kMoneyColour = 0x5AC8C8;
constexpr UINT kTextBought = 102, kTextNoMoney = 103, kTextSold = 104, kTextNotSold = 105, kTextNoRoom = 107,
               kTextWait = 108;
// A refused purchase whose reason the screen does not know.
constexpr const char* kTextNotBought = "장비를 살 수 없습니다.";

// The hovered item of the last mouse move; kept while the library is loaded.
BYTE g_lastHovered = kHotNone;

}  // namespace

CArmoryScreen::CArmoryScreen() {
  shop_.left = 74;
  own_.left = 624;
}

CArmoryScreen::~CArmoryScreen() {
  EmptyList(shop_);
  EmptyList(own_);
  ReleaseLargePicture();
  screenkit::ReleaseSpriteFrames(back_, gfx_.ReleaseSprite);
  screenkit::ReleaseSpriteFrames(controls_, gfx_.ReleaseSprite);
}

// If the sprite set does not load, back_ and controls_ stay empty. The drawing code then gets null
// frames and skips them, and the requests at the end still go out.
void CArmoryScreen::Initialize() {
  gadgets_.CreateEntries();
  gadgets_.LoadFile(".\\KitCharacter\\Spw.chr");
  CSpriteSet set;
  if (set.LoadSprite(".\\Picdata\\Interface\\WeaponStore.min", ".\\Picdata\\Interface\\WeaponStore.bit")) {
    back_ = screenkit::LoadAnimationFrames(set, "WS_Back", 4, gfx_.BitToSurfaceGxBmp);
    if (back_[kPartsPanel]) back_[kPartsPanel]->SetPosition(185, 113);
    if (back_[kWeaponPanel]) back_[kWeaponPanel]->SetPosition(185, 113);
    controls_ = screenkit::LoadAnimationFrames(set, "WS_Control", kControlFrames, gfx_.BitToSurfaceGxBmp);
    for (const auto& c : kControls) {
      for (int pressed = 0; pressed < 2; ++pressed) {
        if (SpriteRecord* r = Control(c.frame + pressed)) r->SetPosition(c.at.x, c.at.y);
      }
    }
  }
  SendFrame(kIdAccount, nullptr, 0);
  RequestLists();
}

// ---- Frames ------------------------------------------------------------------------

void CArmoryScreen::OnProtocol(const BYTE* bytes) {
  screenkit::FrameReader frame(bytes);
  if (!frame.IsValid()) return;
  switch (frame.Id()) {
    case kIdList: OnListEntry(frame); break;
    case kIdBuy: OnBuyResult(frame); break;
    case kIdSell: OnSellResult(frame); break;
    case kIdMoney:
      if (frame.Has(3, 4)) money_ = frame.U32(3);
      break;
    case kIdAccount:
      // The account reply carries the money on hand; without it the money
      // would read 0 until the first trade.
      if (frame.Has(7, 4)) money_ = frame.U32(7);
      break;
    default: break;
  }
}

// Byte 0 of the payload is the category and bytes 1 and 2 the item id. The price is not compared
// with money_ here; a refusal comes back through OnBuyResult.
void CArmoryScreen::Buy() {
  const CPartItemNode* node = shop_.Selected();
  if (!node) return;
  BYTE payload[3] = {node->category};
  common::StoreU16(payload + 1, node->itemId);
  SendFrame(kIdBuy, payload, 3);
  box_.ShowWaiting(economy::Label(kTextWait));
}

void CArmoryScreen::Sell() {
  const CPartItemNode* node = own_.Selected();
  if (!node) return;
  BYTE payload[7] = {node->category};
  common::StoreU16(payload + 1, node->itemId);
  common::StoreU32(payload + 3, node->serial);
  SendFrame(kIdSell, payload, 7);
  // The answer carries an item id and the money but no serial, so the id is kept for OnSellResult
  // to look up.
  salesInFlight_.push_back(node->itemId);
  box_.SetText(economy::Label(kTextWait));
  box_.Show(kDialogBoxCancel);
}

// Ends both kinds of trade, accepted or refused. The own list is requested again each time, so the
// column follows the next reply and is not edited locally.
void CArmoryScreen::ShowResult(const std::string& text) {
  box_.Hide();
  box_.SetText(text.c_str());
  box_.Show(kDialogBoxOk);
  RequestList(own_, 2);
}

void CArmoryScreen::OnBuyResult(const screenkit::FrameReader& frame) {
  if (!frame.Has(3, 6)) return;
  const auto result = static_cast<std::int16_t>(frame.U16(3));
  const DWORD value = frame.U32(5);
  std::string text;
  // The value at offset 5 has two meanings. With result -1 (0xFFFF as unsigned) it is the reason,
  // 0 for no money and 1 for no room; otherwise it is the money left. money_ must therefore stay
  // untouched on a refusal, or reason 1 would show as a balance of 1.
  if (result == -1) {
    text = value == 0   ? economy::Label(kTextNoMoney)
           : value == 1 ? economy::Label(kTextNoRoom)
                        : kTextNotBought;
  } else {
    text = economy::Label(kTextBought);
    money_ = value;
  }
  ShowResult(text);
}

void CArmoryScreen::OnSellResult(const screenkit::FrameReader& frame) {
  if (!frame.Has(3, 6)) return;
  const WORD itemId = frame.U16(3);
  // Unlike the buy reply, this one carries the money in both cases, so it is stored before the
  // outcome is known.
  money_ = frame.U32(5);
  // A sale succeeded when the answer names an item of a sale in flight; the
  // selection may be gone by now (the own list is asked for again after
  // every result).
  bool sold = false;
  for (auto it = salesInFlight_.begin(); it != salesInFlight_.end(); ++it) {
    if (*it == itemId) {
      salesInFlight_.erase(it);
      sold = true;
      break;
    }
  }
  // With 12 and 40 in flight, an answer naming 40 removes 40 and keeps 12. An answer naming
  // neither counts as a refusal of the oldest, so 12 is dropped; left in the queue, it could match
  // a later answer.
  if (!sold && !salesInFlight_.empty()) salesInFlight_.pop_front();
  ShowResult(economy::Label(sold ? kTextSold : kTextNotSold));
}

// ---- Mouse -------------------------------------------------------------------------

void CArmoryScreen::OnMouseMove(POINT point) {
  hovered_ = kHotNone;
  for (const Hotspot& h : kHotspots) {
    if (Holds(h.rect, point)) {
      hovered_ = h.code;
      break;
    }
  }
  // Only a change of hotspot passes, so resting on a button sounds once. The code is stored even
  // when no sound follows, so leaving and coming back counts as a new entry.
  if (hovered_ == g_lastHovered) return;
  g_lastHovered = hovered_;
  const bool sounds = hovered_ == kHotExit || (hovered_ >= kHotShopUp && hovered_ <= kHotOwnDown) ||
                      (hovered_ == kHotBuy && shop_.Selected()) || (hovered_ == kHotSell && own_.Selected());
  if (sounds) PlaySound(kSoundButtonOn);
}

void CArmoryScreen::OnLButtonDown(POINT point) {
  pressed_ = true;
  if (hovered_ == kHotExit) PlaySound(kSoundPushButton);
  if (hovered_ == kHotShopList || hovered_ == kHotOwnList) {
    ItemColumn& column = hovered_ == kHotShopList ? shop_ : own_;
    // The list rectangles cover y 131 to 343, which keeps row within 0 to 6. For example, y 200
    // gives 69 / 31 = 2, and on page 1 that is index 9. On an empty row the index is Count() or
    // more, which Selected() treats as no selection.
    const int row = (point.y - kListTop) / kRowPitch;
    Select(column, kRowsPerPage * column.page + row);
    PlaySound(kSoundPushButton);
  }
}

void CArmoryScreen::OnLButtonUp(POINT) {
  pressed_ = false;
  auto pageDown = [](ItemColumn& c) {
    // A page opens only if it holds at least one item: with 14 items, page 0 tests 7 < 14 and
    // advances, while page 1 tests 14 < 14 and stays.
    if (kRowsPerPage * c.page + kRowsPerPage < c.Count()) ++c.page;
  };
  auto pageUp = [](ItemColumn& c) {
    if (c.page > 0) --c.page;
  };
  switch (hovered_) {
    case kHotBuy: Buy(); break;
    case kHotSell: Sell(); break;
    case kHotShopUp: pageUp(shop_); break;
    case kHotShopDown: pageDown(shop_); break;
    case kHotOwnUp: pageUp(own_); break;
    case kHotOwnDown: pageDown(own_); break;
    case kHotExit: Leave(ScreenMenu); break;
    default: break;
  }
}

// ---- Drawing -----------------------------------------------------------------------

SpriteRecord* CArmoryScreen::Control(int frame) const {
  // The cast makes a negative frame a huge index, so one comparison covers both ends.
  return static_cast<std::size_t>(frame) < controls_.size() ? controls_[static_cast<std::size_t>(frame)].get()
                                                            : nullptr;
}

void CArmoryScreen::Print(SpriteRecord* record) {
  if (record && gfx_.PreviousPrintSprite) gfx_.PreviousPrintSprite(record, 0);
}

void CArmoryScreen::Play() { DrawScreen(); }

void CArmoryScreen::DrawScreen() {
  auto back = [this](int frame) {
    return static_cast<std::size_t>(frame) < back_.size() ? back_[static_cast<std::size_t>(frame)].get()
                                                          : nullptr;
  };
  Print(back(kBackground));
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(money_));
  if (gfx_.DrawTextEx) gfx_.DrawTextEx(RECT{648, 410, 730, 424}, text, kMoneyColour, 2, 2, 0);
  if (!listsReady_) return;

  for (const auto& c : kControls) {
    if (c.code != hovered_) continue;
    if (c.code == kHotBuy && !shop_.Selected()) continue;
    if (c.code == kHotSell && !own_.Selected()) continue;
    Print(Control(c.frame + (pressed_ ? 1 : 0)));
  }

  const ItemColumn* marked = shop_.Selected() ? &shop_ : own_.Selected() ? &own_ : nullptr;
  // The selection counts through the whole list, so it is split here: index 9 is page 1, row 2,
  // with the marker at y 131 + 62 - 1 = 192. On another page no marker is drawn.
  if (marked && marked->selection / kRowsPerPage == marked->page) {
    if (SpriteRecord* marker = back(kMarker)) {
      marker->SetPosition(marked->left - 2, kListTop + (marked->selection % kRowsPerPage) * kRowPitch - 1);
      Print(marker);
    }
  }

  if (large_ && large_->GetSurface() != 0) {
    const CPartItemNode* node = own_.Selected() ? own_.Selected() : shop_.Selected();
    if (node) {
      const bool weapon =
          node->category == PartRW || node->category == PartSW || node->category == PartSpecialWeapon;
      // The panel goes first because the picture is printed over it at the same place.
      Print(back(weapon ? kWeaponPanel : kPartsPanel));
    }
    Print(large_.get());
  }
  DrawItemInfo();
  DrawList(shop_);
  DrawList(own_);
}

void CArmoryScreen::DrawList(const ItemColumn& column) {
  for (int r = 0; r < kRowsPerPage; ++r) {
    const int index = kRowsPerPage * column.page + r;
    if (index >= column.Count()) break;
    CPartItemNode& node = *column.nodes[static_cast<std::size_t>(index)];
    const int top = kListTop + kRowPitch * r;
    if (node.smallPicture.GetSurface() != 0) {
      node.smallPicture.SetPosition(column.left, top);
      Print(&node.smallPicture);
    }
    char price[16];
    std::snprintf(price, sizeof price, "%d", node.Price());
    if (gfx_.DrawTextEx)
      gfx_.DrawTextEx(RECT{column.left + 48, top, column.left + 96, top + 31}, price, kMoneyColour, 1, 2, 0);
  }
}

}  // namespace armory

namespace {
screenkit::CScreenModule g_module(&screenkit::Make<armory::CArmoryScreen>,
                                  "WEAPONSTORE가 해지 되지 않았습니다");
}  // namespace

SCREEN_PLUGIN_EXPORTS(g_module);

// The match mode of the mission room: the room list, the new-room form and
// the waiting room, and the frames that carry a match from creation to its
// start.
#include <cstdio>
#include <cstring>

#include "MissionScreen.h"
#include "common/ByteOrder.h"
#include "common/CommonUtil.h"
#include "platform/window.h"
#include "tervalune/Messages.h"

namespace mission {

namespace {

constexpr int kRoomRows = 4;
constexpr int kRowPitch = 26;
constexpr RECT kRoomRow0{312, 173, 618, 193};
constexpr RECT kStakeColumn0{621, 173, 682, 193};
constexpr RECT kKindColumn0{687, 173, 730, 193};
constexpr RECT kTitleEditRect{425, 147, 723, 167};
constexpr int kTitleEditId = 20323;
constexpr int kTitleLimit = 30;

struct ButtonRect {
  Button code;
  RECT rect;
};
// The left and top values of these rectangles are repeated as sprite positions in
// DrawMatchHighlights and DrawMatchPanel; a button that moves has to be changed in both places.
constexpr ButtonRect kRoomListButtons[] = {
    {kButtonRoomUp, {507, 124, 539, 143}},
    {kButtonRoomDown, {507, 274, 539, 293}},
    {kButtonJoin, {392, 307, 500, 337}},
    {kButtonNewRoom, {547, 307, 655, 337}},
};
constexpr ButtonRect kNewRoomButtons[] = {
    {kButtonCancel, {391, 307, 498, 335}},   {kButtonCreate, {546, 307, 653, 335}},
    {kButtonStandard, {424, 221, 498, 243}}, {kButtonFree, {512, 221, 586, 243}},
    {kButtonStakeUp, {498, 184, 513, 192}},  {kButtonStakeDown, {498, 197, 513, 205}},
};
constexpr RECT kLeaveRect{392, 309, 496, 333};
constexpr RECT kBeginRect{547, 309, 651, 333};

// Moves a first-row rectangle down to the given row: row 2 of kRoomRow0 spans 173 + 52 = 225 to
// 245.
RECT Shift(const RECT& r, int row) {
  return RECT{r.left, r.top + kRowPitch * row, r.right, r.bottom + kRowPitch * row};
}
bool Holds(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

// ---- Hit tests and clicks ------------------------------------------------------------

BYTE CMissionScreen::HitTestMatch(POINT p) const {
  switch (subScreen_) {
    case kRoomList:
      // The common buttons are tested first and win where rectangles overlap.
      if (BYTE common = HitTestCommon(p)) return common;
      for (const ButtonRect& b : kRoomListButtons)
        if (Holds(b.rect, p)) return b.code;
      return kButtonNone;
    case kNewRoom:
      for (const ButtonRect& b : kNewRoomButtons) {
        // The free kind is open only to a robot that may go out.
        if (b.code == kButtonFree && status_[0] != '\0') continue;
        if (Holds(b.rect, p)) return b.code;
      }
      return kButtonNone;
    case kWaitingRoom:
      if (Holds(kLeaveRect, p)) return kButtonLeave;
      // The match can be begun by the host alone, once the server has confirmed the room, while it
      // is open and a challenger is in it.
      if (confirmed_ && !closed_ && hosting_ && challenger_[0] != '\0' && Holds(kBeginRect, p))
        return kButtonBegin;
      return kButtonNone;
    default: return kButtonNone;
  }
}

// Buttons are taken from hovered_, which an earlier hit test left behind; the rows of the room
// list are tested against the click point itself.
void CMissionScreen::ClickMatch(POINT p) {
  switch (subScreen_) {
    case kRoomList:
      if (!ClickCommon()) {
        switch (hovered_) {
          case kButtonRoomUp:
            if (roomScroll_ > 0) --roomScroll_;
            break;
          case kButtonRoomDown:
            // Scrolling stops with the last room in the top row: six rooms allow offsets 0 to 5.
            // An empty list gives 0 < -1, so nothing moves.
            if (roomScroll_ < roomCount_ - 1) ++roomScroll_;
            break;
          case kButtonJoin: JoinRoom(); break;
          case kButtonNewRoom:
            subScreen_ = kNewRoom;
            CreateTitleEdit();
            break;
          default: break;
        }
      }
      // A common button may have started leaving the screen; the list is then left alone.
      if (leaving_) return;
      for (int r = 0; r < kRoomRows; ++r) {
        // The second test keeps an empty row below the last room from being selected.
        if (Holds(Shift(kRoomRow0, r), p) && roomScroll_ + r < roomCount_) {
          selectedRoom_ = roomScroll_ + r;
          PlaySound(kSoundPushButton);
        }
      }
      break;
    case kNewRoom:
      switch (hovered_) {
        case kButtonStandard: matchKind_ = kKindStandard; break;
        case kButtonFree: matchKind_ = kKindFree; break;
        case kButtonCancel:
          subScreen_ = kRoomList;
          warning_ = 0;
          DestroyTitleEdit();
          SendPacket(kIdRoomList);
          break;
        case kButtonCreate:
          if (ValidateNewRoom()) {
            // Stays false until the server answers the create frame; the waiting room shows its
            // notice meanwhile. CreateRoom reads the title from the edit window, so it has to run
            // before DestroyTitleEdit.
            confirmed_ = false;
            subScreen_ = kWaitingRoom;
            CreateRoom();
            DestroyTitleEdit();
            CCommonUtil::CopyStringToBuffer(host_, context_->gameId);
          }
          break;
        default: break;
      }
      break;
    case kWaitingRoom:
      if (hovered_ == kButtonLeave) LeaveRoom();
      if (hovered_ == kButtonBegin) SendStart();
      break;
    default: break;
  }
}

void CMissionScreen::JoinRoom() {
  // Nothing may be selected, or the index may lie past the end of the present list.
  if (selectedRoom_ < 0 || selectedRoom_ >= roomCount_) return;
  const MatchRoomEntry& room = rooms_[static_cast<std::size_t>(selectedRoom_)];
  // A stake equal to the player's money is still accepted; a higher one leaves the player in the
  // list.
  if (room.stake > money_) return;
  matchKind_ = room.kind;
  subScreen_ = kWaitingRoom;
  CCommonUtil::CopyStringToBuffer(host_, room.owner);
  CCommonUtil::CopyStringToBuffer(challenger_, context_->gameId);
  hosting_ = false;
  // A new room: its start has not been sent.
  startSent_ = false;
  BYTE payload[5];
  // Sends the number the server gave the room, not its index in the list or the number shown on
  // screen, which is one higher.
  common::StoreU32(payload, room.number);
  payload[4] = room.kind;
  SendFrame(kIdJoin, payload, 5);
}

// The title is tested first, so a form lacking both title and stake gets warning 1. The code
// selects the notice DrawMatchPanel shows, and stays until the next attempt or a cancel.
bool CMissionScreen::ValidateNewRoom() {
  const std::string title = titleEdit_ ? titleEdit_->GetText() : std::string();
  if (title.empty()) {
    warning_ = 1;
    return false;
  }
  if (stake_ == 0) {
    warning_ = 2;
    return false;
  }
  warning_ = 0;
  return true;
}

void CMissionScreen::CreateRoom() {
  // Drops the name left from an earlier room; otherwise the begin button could appear before
  // anyone has joined.
  challenger_[0] = '\0';
  hosting_ = true;
  startSent_ = false;
  CCommonUtil::CopyStringToBuffer(host_, context_->gameId);
  char title[MatchRoomEntry::kTitleSize] = {};
  if (titleEdit_) CCommonUtil::CopyStringToBuffer(title, titleEdit_->GetText());
  const std::size_t length = std::strlen(title);
  // Kind, four bytes of stake, then the title with its terminator: a title of 4 bytes makes a
  // payload of 5 + 4 + 1 = 10.
  BYTE payload[5 + MatchRoomEntry::kTitleSize] = {matchKind_};
  common::StoreU32(payload + 1, static_cast<DWORD>(stake_));
  std::memcpy(payload + 5, title, length + 1);
  SendFrame(kIdCreate, payload, static_cast<int>(5 + length + 1));
}

void CMissionScreen::CreateTitleEdit() {
  if (titleEdit_) return;
  // The chat box is hidden for as long as the title edit exists. The failure path below and
  // DestroyTitleEdit show it again, and the tests of titleEdit_ keep hiding and showing paired.
  plat::SendMessage(mainWindow_, WM_SHOW_CHATBOX, 0, 0);
  titleEdit_ = std::make_unique<CKeyForwardEdit>();
  if (!titleEdit_->Create(mainWindow_, kTitleEditRect, kTitleEditId)) {
    titleEdit_.reset();
    plat::SendMessage(mainWindow_, WM_SHOW_CHATBOX, 1, 0);
    return;
  }
  if (titleFont_) plat::SendMessage(titleEdit_->hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(titleFont_), 0);
  plat::SendMessage(titleEdit_->hwnd(), EM_LIMITTEXT, kTitleLimit, 0);
  plat::SetFocus(titleEdit_->hwnd());
  context_->presentExceptRect = kTitleEditRect;
}

void CMissionScreen::DestroyTitleEdit() {
  if (!titleEdit_) return;
  titleEdit_.reset();
  // Nothing is left to keep out of the presents.
  context_->presentExceptRect.left = 0;
  plat::SendMessage(mainWindow_, WM_SHOW_CHATBOX, 1, 0);
}

void CMissionScreen::LeaveRoom() {
  subScreen_ = kRoomList;
  confirmed_ = true;
  // Neither JoinRoom nor CreateRoom touches refused_ or closed_, so without this reset the next
  // waiting room would open with the notices of this one.
  refused_ = false;
  closed_ = false;
  SendPacket(kIdLeave);
  SendLocation(2);
  SendLocation(5);
  if (resetUserList_) resetUserList_();
  SendPacket(kIdLobby29);
  SendPacket(kIdRoomList);
  // Undoes the 1 set when the server accepted the player into the room.
  context_->matchChat = 0;
}

void CMissionScreen::SendStart() { SendPacket(kIdStart); }

// ---- Frames --------------------------------------------------------------------------

void CMissionScreen::AddRoom(const screenkit::FrameReader& frame) {
  // One frame carries one room. The nine bytes from offset 3 are the number (4), the kind (1) and
  // the stake (4), which is why the owner's name starts at 12. Rooms beyond kMaxRooms are dropped.
  if (!frame.Has(3, 9) || roomCount_ >= kMaxRooms) return;
  MatchRoomEntry& room = rooms_[static_cast<std::size_t>(roomCount_)];
  room.number = frame.U32(3);
  room.kind = frame.U8(7);
  room.stake = frame.I32(8);
  const std::size_t titleAt = frame.Text(12, room.owner, sizeof room.owner);
  // The title has no fixed place: it starts where reading the owner's name ended.
  frame.Text(titleAt, room.title, sizeof room.title);
  ++roomCount_;
}

void CMissionScreen::OnMatchFrame(const screenkit::FrameReader& frame) {
  // Shared by the answers to create and join. A result of 1 admits the player and switches on the
  // match chat; other values mark the room as refused.
  auto confirm = [this](BYTE result) {
    if (result == 1) {
      confirmed_ = true;
      SendPacket(kIdChat30);
      SendLocation(6);
      context_->matchChat = 1;
    } else {
      refused_ = true;
      confirmed_ = false;
    }
  };
  switch (frame.Id()) {
    case kIdRoomList: AddRoom(frame); break;
    case kIdJoin:
      // The same id has two meanings. A host receives the name of the player who joined; a player
      // who asked to join receives the result byte.
      if (hosting_) {
        frame.Text(3, challenger_, sizeof challenger_);
      } else if (frame.Has(3, 1)) {
        confirm(frame.U8(3));
      }
      break;
    case kIdCreate:
      if (frame.Has(3, 1)) confirm(frame.U8(3));
      break;
    case kIdLeave:
      if (subScreen_ != kWaitingRoom) break;
      // If this player is the challenger, the one who left was the host, and the room is closed.
      // Otherwise the challenger has gone, and clearing the name takes the begin button away until
      // another joins.
      if (context_->gameId == challenger_) {
        closed_ = true;
      } else {
        challenger_[0] = '\0';
      }
      break;
    case kIdStart:
      // Only a player waiting in a match room enters the match.
      if (mode_ == kModeMatch && subScreen_ == kWaitingRoom) EnterGame();
      break;
    default: break;
  }
}

// ---- Drawing -------------------------------------------------------------------------

void CMissionScreen::AdjustStake() {
  if (!pressed_) return;
  if (hovered_ == kButtonStakeUp && stake_ < money_) ++stake_;
  if (hovered_ == kButtonStakeDown && stake_ > 0) --stake_;
}

void CMissionScreen::DrawMatchPanel() {
  char text[32];
  switch (subScreen_) {
    case kRoomList: Print(matchList_, 0, 304, 124); break;
    case kNewRoom:
      Print(matchNew_, 0, 329, 145);
      AdjustStake();
      if (gfx_.DrawTextEx) {
        std::snprintf(text, sizeof text, "%d", stake_);
        gfx_.DrawTextEx(RECT{425, 186, 494, 203}, text, 0x00FF00, 3, 2, 0);
        // What the player would have left: 500 with a stake of 120 shows 380.
        std::snprintf(text, sizeof text, "%d", money_ - stake_);
        gfx_.DrawTextEx(RECT{521, 186, 590, 203}, text, 0x009600, 3, 2, 0);
      }
      if (matchKind_ == kKindStandard) {
        Print(matchNew_, 1, 424, 221);
      } else {
        Print(matchNew_, 2, 512, 221);
      }
      if (warning_ == 1) Print(matchNew_, 7, 591, 279);
      if (warning_ == 2) Print(matchNew_, 8, 591, 279);
      break;
    case kWaitingRoom:
      Print(matchWait_, 0, 329, 145);
      if (closed_) Print(matchWait_, 5, 429, 245);
      // One notice serves both for waiting on the server's answer and for a refusal.
      if (!confirmed_ || refused_) Print(matchWait_, 3, 429, 245);
      if (gfx_.DrawTextEx) {
        gfx_.DrawTextEx(RECT{366, 150, 522, 166}, host_, 0x00FF00, 3, 0, 0);
        gfx_.DrawTextEx(RECT{366, 186, 522, 201}, challenger_, 0x00FF00, 3, 0, 0);
      }
      break;
    default: break;
  }
}

void CMissionScreen::DrawMatchHighlights() {
  Print(buttons_, 4, 95, 300);
  switch (hovered_) {
    case kButtonRoomUp: Print(buttons_, 0, 507, 124); break;
    case kButtonRoomDown: Print(buttons_, 1, 507, 274); break;
    case kButtonJoin: Print(matchList_, 1, 392, 307); break;
    case kButtonNewRoom: Print(matchList_, 2, 547, 307); break;
    case kButtonCancel: Print(matchNew_, 3, 391, 307); break;
    case kButtonCreate: Print(matchNew_, 4, 546, 307); break;
    case kButtonStakeUp: Print(matchNew_, 5, 498, 184); break;
    case kButtonStakeDown: Print(matchNew_, 6, 498, 197); break;
    case kButtonBegin: Print(matchWait_, 1, 547, 309); break;
    case kButtonLeave: Print(matchWait_, 2, 392, 309); break;
    default: break;
  }
}

void CMissionScreen::DrawRoomList() {
  if (!gfx_.DrawTextEx) return;
  for (int r = 0; r < kRoomRows && roomScroll_ + r < roomCount_; ++r) {
    const int index = roomScroll_ + r;
    const MatchRoomEntry& room = rooms_[static_cast<std::size_t>(index)];
    const RECT row = Shift(kRoomRow0, r);
    COLORREF colour = 0x00FF00;
    if (index == selectedRoom_) {
      Print(matchList_, 3, row.left, row.top);
      colour = 0xB04F6F;
    }
    // The 24 spare bytes take the punctuation, the terminator and a number of up to ten digits.
    char text[MatchRoomEntry::kTitleSize + MatchRoomEntry::kOwnerSize + 24];
    // Rooms are numbered from 0 on the wire and from 1 on screen.
    std::snprintf(text, sizeof text, "%u.%s(%s)", room.number + 1, room.title, room.owner);
    gfx_.DrawTextEx(RECT{row.left + 4, row.top + 2, row.right, row.bottom}, text, colour, 9, 0, 0);
    const RECT stake = Shift(kStakeColumn0, r);
    std::snprintf(text, sizeof text, "%d", room.stake);
    gfx_.DrawTextEx(RECT{stake.left, stake.top + 2, stake.right - 4, stake.bottom}, text, colour, 9, 2, 0);
    // A kind that is neither of the two leaves the column blank.
    const char* kind = room.kind == kKindStandard ? "ST" : room.kind == kKindFree ? "FREE" : "";
    const RECT kindColumn = Shift(kKindColumn0, r);
    gfx_.DrawTextEx(RECT{kindColumn.left, kindColumn.top + 2, kindColumn.right, kindColumn.bottom}, kind,
                    colour, 9, 1, 0);
  }
}

}  // namespace mission

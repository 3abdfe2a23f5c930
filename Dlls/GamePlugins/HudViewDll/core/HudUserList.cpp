// The screen view's user list board and the player's alliances.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

#include "CHudView.h"
#include "HudText.h"
#include "RivalsDll/UserRecord.h"
#include "common/Saturating.h"
#include "tervalune/SharedGameContext.h"

namespace hudview {

namespace {

// The board shows seven lines. The ally page gives its first line to [All], leaving six for
// robots.
constexpr int kBoardRows = 7;
constexpr int kTextSize = 12;
constexpr COLORREF kOwnColour = 0x0AFAFA;
constexpr COLORREF kValueColour = 0x32C832;
constexpr COLORREF kPlainColour = 0xFFFFFF;
constexpr COLORREF kNegativeColour = 0x0000FF;
constexpr COLORREF kRankedColour = 0x00FA00;
constexpr RECT kUpButton{110, 20, 120, 30};
constexpr RECT kDownButton{110, 116, 120, 125};
constexpr RECT kAllRow{46, 24, 98, 39};
constexpr BYTE kHoverAllRow = 6;
constexpr std::uint16_t kEventSideWhite = 2;  // the body picture of one of an event's two sides

// Rows are 14 pixels apart: row 0 covers y 4 to 17 and row 6, the last, y 88 to 101.
RECT RowRect(int row) { return RECT{3, 4 + 14 * row, 109, 18 + 14 * row}; }

// Strictly ranks below on each tab's order.
bool ScoreBelow(const UserRecord& r, std::int32_t score) { return r.statS < score; }
bool KillsBelow(const UserRecord& r, std::int32_t kills) { return r.statS1 < kills; }
// Names run downwards byte by byte, so "bob" stands above "abe".
bool NameBelow(const UserRecord& r, const std::string& name) { return NameOf(r) < name; }

// Inserts after the records that rank equal or above.
void InsertRanked(UserList& list, UserRecord* record, const std::function<bool(const UserRecord&)>& below) {
  // The list must already be in the order that `below` tests. Inserting 30 into 50, 30, 10 puts it
  // before the 10; when nothing ranks below, find_if gives end() and the record is appended.
  list.insert(std::find_if(list.begin(), list.end(), [&](const UserRecord* r) { return below(*r); }), record);
}
void InsertByScore(UserList& list, UserRecord* r) {
  InsertRanked(list, r, [r](const UserRecord& o) { return ScoreBelow(o, r->statS); });
}
void InsertByKills(UserList& list, UserRecord* r) {
  InsertRanked(list, r, [r](const UserRecord& o) { return KillsBelow(o, r->statS1); });
}
void InsertByName(UserList& list, UserRecord* r) {
  const std::string name = NameOf(*r);
  InsertRanked(list, r, [&name](const UserRecord& o) { return NameBelow(o, name); });
}

// Takes out the first match only, which is enough because SetNewUser never lists a record twice.
bool RemoveFrom(UserList& list, const UserRecord* record) {
  const auto it = std::find(list.begin(), list.end(), record);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

std::string Decimal(std::int32_t value) { return std::to_string(value); }

}  // namespace

// ---- Alliance nodes ----------------------------------------------------------------------

namespace {

// Unlinks the nodes of `holder`'s alliance list that `drop` selects.
void UnlinkAlliances(UserRecord& holder, const std::function<bool(const AllianceNode&)>& drop,
                     std::vector<std::unique_ptr<AllianceNode>>& owned) {
  // The walk starts at the head node inside the record itself, so dropping the first ally needs no
  // special case. `drop` is asked once per node, in list order; OnAllyUnset relies on that.
  for (AllianceNode* prev = &holder.allies; prev->next;) {
    AllianceNode* node = prev->next;
    if (!drop(*node)) {
      prev = node;
      continue;
    }
    // The node is bypassed before the erase frees it. `prev` stays where it is, so the node that
    // moved up is tested next.
    prev->next = node->next;
    owned.erase(std::remove_if(owned.begin(), owned.end(), [node](const auto& n) { return n.get() == node; }),
                owned.end());
  }
}

void UnlinkAll(UserRecord& holder, std::vector<std::unique_ptr<AllianceNode>>& owned) {
  UnlinkAlliances(
      holder, [](const AllianceNode&) { return true; }, owned);
}

}  // namespace

// ---- Robots coming and going -------------------------------------------------------------

void CHudView::SetNewUser(UserRecord* record) {
  if (variant_.userList == HudUserList::kNone) return;  // a build without the board keeps no lists
  HudUserListState& u = users_;
  // Null and already listed records are turned away here, which keeps each record once per list
  // and userCount in step with them.
  if (!record || std::find(u.arrival.begin(), u.arrival.end(), record) != u.arrival.end()) return;
  u.arrival.push_back(record);
  InsertByScore(u.score, record);
  InsertByName(u.name, record);
  InsertByKills(u.kills, record);
  u.allyPage.push_back(record);
  ++u.userCount;
  RebuildUserListPages();
}

void CHudView::ReleaseUser(UserRecord* record) {
  if (variant_.userList == HudUserList::kNone) return;  // a build without the board keeps no lists
  HudUserListState& u = users_;
  if (!record) return;
  // Only a record that was really listed may lower userCount; releasing an unknown one still runs
  // the clean-up below.
  const bool listed = RemoveFrom(u.arrival, record);
  RemoveFrom(u.score, record);
  RemoveFrom(u.name, record);
  RemoveFrom(u.kills, record);
  RemoveFrom(u.allyPage, record);
  // The floor of 1 stands for the own robot, which is counted but is in none of the lists.
  if (listed) u.userCount = std::max(1, u.userCount - 1);
  // Its alliances go with it, in both directions.
  UnlinkAll(*record, u.allianceNodes);
  // The other direction: nodes on the remaining robots and the own one that name this record as
  // ally. Left in place, they would point at a robot that has gone.
  auto toRecord = [record](const AllianceNode& n) { return n.ally == record; };
  if (own_) UnlinkAlliances(*own_, toRecord, u.allianceNodes);
  for (UserRecord* other : u.arrival) UnlinkAlliances(*other, toRecord, u.allianceNodes);
  DropBalloonsOf(record);
  RebuildUserListPages();
}

void CHudView::DeleteUserListData() {
  if (variant_.userList == HudUserList::kNone) return;  // a build without the board keeps no lists
  HudUserListState& u = users_;
  // The robots of the old zone are gone: so are their alliances and balloons.
  if (own_) UnlinkAll(*own_, u.allianceNodes);
  // This has to run before the lists are cleared below, since `arrival` is the way to reach the
  // records whose nodes are about to be freed.
  for (UserRecord* other : u.arrival) {
    UnlinkAll(*other, u.allianceNodes);
    other->allyMark = 0;
  }
  u.allianceNodes.clear();
  for (UserList* list : {&u.arrival, &u.score, &u.name, &u.kills, &u.allyPage}) list->clear();
  // Back to the own robot alone. Mode, tab and scroll are kept; RebuildUserListPages pulls back a
  // scroll that lies beyond the end of the shorter list.
  u.userCount = 1;
  DropBalloonsOf(nullptr);
}

// ---- Alliances ----------------------------------------------------------------------------

void CHudView::Initialize_AllyData() {
  if (!variant_.allyFile) return;
  // The view starts before the server has named the user; the own robot
  // calls again once it has. A second call for the same user keeps the
  // changes made since the file was read.
  const std::uint32_t id = context_ ? context_->ownUserId : 0;
  // While the id is still 0 this test never stops the call, so Init runs; later only a change of
  // user reads the file again.
  if (id != 0 && id == users_.allies.LoadedUserId()) return;
  users_.allies.Init(mainWindow_, links_.rivals.search, id);
}

void CHudView::SaveAndClearAllies() {
  HudUserListState& u = users_;
  // A mass alliance made with [All] is not stored.
  if (!u.allyAll) u.allies.SaveFile();
  u.allies = CAllyList{};  // a second destroy writes nothing
  // The other robots' records are gone by now; only the own one is unlinked.
  if (own_) UnlinkAll(*own_, u.allianceNodes);
  // The nodes are freed last, after the own record has let go of them, so that its list never
  // leads to freed memory.
  u.allianceNodes.clear();
}

namespace {

// `a` is the robot whose alliance list changes and `b` the ally named in it. Both are non-null
// once ReadAllyPair has returned a pair.
struct AllyPair {
  UserRecord* a;
  UserRecord* b;
};

// The two user ids sit at bytes 3 and 7 of the frame. A frame too short for them, a missing search
// function or an id that finds no record gives no pair, and the callers then do nothing.
std::optional<AllyPair> ReadAllyPair(const BYTE* frame, RivalsDllSearchOtherUserInfoFn search) {
  const std::optional<std::uint32_t> first = FrameU32(frame, 3), second = FrameU32(frame, 7);
  if (!first || !second || !search) return std::nullopt;
  UserRecord* a = search(*first);
  UserRecord* b = search(*second);
  if (!a || !b) return std::nullopt;
  return AllyPair{a, b};
}

}  // namespace

// An alliance is one-way: the frame hangs a node for b on a's list and leaves b's list alone.
void CHudView::OnAllySet(const BYTE* frame) {
  const std::optional<AllyPair> pair = ReadAllyPair(frame, links_.rivals.search);
  if (!pair) return;
  UserRecord& a = *pair->a;
  // One node per pair: a repeated answer adds nothing.
  AllianceNode* last = &a.allies;
  // One pass finds both the tail to append to and any existing node for the same ally.
  bool listed = false;
  while (last->next) {
    last = last->next;
    listed = listed || last->ally == pair->b;
  }
  if (!listed) {
    // The vector owns the node and the record's list only borrows it. Growth of the vector moves
    // the owning pointers, not the nodes, so the links stay valid.
    users_.allianceNodes.push_back(std::make_unique<AllianceNode>(AllianceNode{pair->b, nullptr}));
    last->next = users_.allianceNodes.back().get();
  }
  RebuildUserListPages();
  if (own_ && (pair->a == own_ || pair->b == own_))
    AddSystemLine(SystemLine(kTextAllySet, NameOf(a).c_str(), NameOf(*pair->b).c_str()).c_str());
  // allyMark is set on another robot when it has taken the own robot as ally, not when the own
  // robot has taken it.
  if (pair->b == own_) a.allyMark = 1;
}

void CHudView::OnAllyUnset(const BYTE* frame) {
  const std::optional<AllyPair> pair = ReadAllyPair(frame, links_.rivals.search);
  if (!pair) return;
  bool first = true;
  UnlinkAlliances(
      *pair->a,
      [&](const AllianceNode& n) {
        // `first` limits the removal to one node, the earliest that names this ally.
        const bool drop = first && n.ally == pair->b;
        if (drop) first = false;
        return drop;
      },
      users_.allianceNodes);
  RebuildUserListPages();
  if (own_ && (pair->a == own_ || pair->b == own_))
    AddSystemLine(SystemLine(kTextAllyUnset, NameOf(*pair->a).c_str(), NameOf(*pair->b).c_str()).c_str());
  if (pair->b == own_) pair->a->allyMark = 0;
}

// Sides are told apart by the sign of the points, with zero on the positive side: own points of 0
// match a robot with 250 but not one with -10. Robots already allied are skipped.
void CHudView::AllyAllSameSide() {
  const std::int32_t ownPoints = own_ ? own_->points : 0;
  // AddAlly may send a frame that changes nothing here; walk a copy anyway.
  const UserList page = users_.allyPage;
  for (UserRecord* r : page) {
    const bool allied = links_.rivals.allyCheckMytype && links_.rivals.allyCheckMytype(r);
    if (!allied && (r->points < 0) == (ownPoints < 0)) users_.allies.AddAlly(r->id);
  }
  users_.allyAll = 1;
}

// The killer's id is at byte 7 and the score at byte 11. The killer is looked up among the listed
// robots, so an unknown id changes no score.
void CHudView::OnKillScore(const BYTE* frame) {
  const std::optional<std::uint32_t> killer = FrameU32(frame, 7), value = FrameU32(frame, 11);
  if (!killer || !value) return;
  // The value is signed: 0xFFFFFFF6 adds -10.
  const std::int32_t score = static_cast<std::int32_t>(*value);
  HudUserListState& u = users_;
  // The server's score values may be anything: the sums stop at the ends of their range.
  if (own_ && *killer == own_->id) {
    own_->statS = common::AddSaturated(own_->statS, score);
    own_->statS1 = common::AddSaturated(own_->statS1, 1);
  } else {
    const auto it =
        std::find_if(u.score.begin(), u.score.end(), [&](const UserRecord* r) { return r->id == *killer; });
    if (it != u.score.end()) {
      UserRecord* r = *it;
      r->statS = common::AddSaturated(r->statS, score);
      r->statS1 = common::AddSaturated(r->statS1, 1);
      // The new values may have moved the record, so it is taken out and inserted again in both
      // ranked lists. `r` was read beforehand because the erase invalidates the iterator. Arrival
      // and name order do not depend on scores.
      u.score.erase(it);
      InsertByScore(u.score, r);
      if (RemoveFrom(u.kills, r)) InsertByKills(u.kills, r);
    }
  }
  RebuildUserListPages();
}

// ---- The board ----------------------------------------------------------------------------

void CHudView::RebuildUserListPages() {
  HudUserListState& u = users_;
  // The clean background goes over the whole board first, wiping the old text. This happens even
  // when the board is closed, so nothing stale is left on the picture that DrawUserListMenu prints
  // later.
  const int w = u.boardBack.GetWidth(), h = u.boardBack.GetHeight();
  if (links_.blit.copy && u.board.GetSurface() != 0 && u.boardBack.GetSurface() != 0)
    links_.blit.copy(&u.board, &u.boardBack, RECT{0, 0, w, h}, RECT{0, 0, w, h}, 0, 0);
  if (u.mode == 0) return;

  auto text = [&](int row, const std::string& label, COLORREF colour, const std::string& value,
                  COLORREF valueColour) {
    if (!links_.blit.spriteText) return;
    links_.blit.spriteText(&u.board, RowRect(row), label.c_str(), colour, kTextSize, 0, 0);
    if (!value.empty())
      links_.blit.spriteText(&u.board, RowRect(row), value.c_str(), valueColour, kTextSize, 2, 0);
  };
  // Numbers count from the top of the whole list, not of the visible part: scroll 3 and row 2 give
  // "6.".
  auto label = [&](int row, const std::string& name) {
    return std::to_string(u.scroll + row + 1) + "." + name;
  };
  const std::string ownName = context_ ? context_->gameId : std::string();
  const std::int32_t ownScore = own_ ? own_->statS : 0, ownKills = own_ ? own_->statS1 : 0,
                     ownKills2 = own_ ? own_->statS2 : 0;

  if (u.mode == 2) {
    text(0, "[All]", kOwnColour, "", 0);
    // A scroll beyond the end, as after robots have left, is pulled back and the page drawn
    // afresh. With 10 robots a scroll of 12 becomes 3. The new scroll is never above the list's
    // size, so the second call does not come back here.
    if (static_cast<std::size_t>(std::max(0, u.scroll)) > u.allyPage.size()) {
      u.scroll = std::max(0, static_cast<int>(u.allyPage.size()) - kBoardRows);
      RebuildUserListPages();
      return;
    }
    for (int row = 1; row < kBoardRows; ++row) {
      // Row 0 holds [All], so row 1 shows the entry at `scroll`. ClickAllyRow must use the same
      // mapping.
      const std::size_t i = static_cast<std::size_t>(u.scroll + row - 1);
      if (i >= u.allyPage.size()) break;
      UserRecord* r = u.allyPage[i];
      // The two checks add 1 and 2, which makes the sum an index into `boxes`: 0 neither, 1 the
      // first, 2 the second, 3 both.
      int state = 0;
      if (links_.rivals.allyCheckMytype && links_.rivals.allyCheckMytype(r)) state += 1;
      if (links_.rivals.allyCheckOther && links_.rivals.allyCheckOther(r)) state += 2;
      SpriteRecord* boxes[4] = {&u.allyBox, &u.allyBoxCheck, &u.allyBoxOtherCheck, &u.allyBoxAllCheck};
      SpriteRecord& box = *boxes[state];
      const RECT boxRect = row < 6 ? RECT{94, 2 + 14 * row, 108, 14 + 14 * row} : RECT{94, 86, 108, 96};
      if (links_.blit.copy && box.GetSurface() != 0 && u.board.GetSurface() != 0)
        links_.blit.copy(&u.board, &box, boxRect, RECT{0, 0, box.GetWidth(), box.GetHeight()}, 0,
                         kBlitKeySource);
      // An alliance in either direction outranks the side colour.
      const COLORREF colour = state != 0 ? kOwnColour : r->points < 0 ? kNegativeColour : kPlainColour;
      text(row, NameOf(*r), colour, "", 0);
    }
    return;
  }

  if (u.tab == 1) {
    const UserList& list = u.arrival;
    int row = 0;
    // The event boards show each side by its body picture and count points.
    const bool bySide =
        variant_.userList == HudUserList::kArrivalOnly || variant_.userList == HudUserList::kEventTabs;
    const std::int32_t ownValue = bySide ? (own_ ? own_->points : 0) : ownScore;
    if (u.scroll <= 0) text(row++, label(0, ownName), kOwnColour, Decimal(ownValue), kValueColour);
    const std::size_t skip = static_cast<std::size_t>(std::max(0, u.scroll - 1));
    if (skip > list.size()) {
      // The extra 1 is the own line: 10 listed robots make 11 lines, so the last full page starts
      // at 4.
      u.scroll = std::max(0, static_cast<int>(list.size()) + 1 - kBoardRows);
      RebuildUserListPages();
      return;
    }
    for (std::size_t i = skip; i < list.size() && row < kBoardRows; ++i, ++row) {
      const UserRecord& r = *list[i];
      if (bySide)
        text(row, label(row, NameOf(r)), r.bodyPicture == kEventSideWhite ? kPlainColour : kNegativeColour,
             Decimal(r.points), kValueColour);
      else
        text(row, label(row, NameOf(r)), r.points < 0 ? kNegativeColour : kPlainColour, Decimal(r.statS),
             kValueColour);
    }
    return;
  }

  const UserList& list = u.tab == 2 ? u.score : u.tab == 3 ? u.name : u.kills;
  auto below = [&](const UserRecord& r) {
    if (u.tab == 2) return ScoreBelow(r, ownScore);
    if (u.tab == 3) return NameBelow(r, ownName);
    return KillsBelow(r, ownKills);
  };
  // Tab 4 shows both kill counts, such as "(5/2)"; the score and name tabs both show the score.
  auto value = [&](std::int32_t score, std::int32_t kills, std::int32_t kills2) {
    return u.tab == 4 ? "(" + Decimal(kills) + "/" + Decimal(kills2) + ")" : Decimal(score);
  };
  const std::size_t skip = static_cast<std::size_t>(std::max(0, u.scroll));
  if (skip > list.size()) {
    u.scroll = std::max(0, static_cast<int>(list.size()) - kBoardRows);
    RebuildUserListPages();
    return;
  }
  int row = 0;
  bool ownPlaced = false;
  for (std::size_t i = skip; i < list.size() && row < kBoardRows; ++i) {
    const UserRecord& r = *list[i];
    // The own robot is merged in while drawing, just above the first robot that ranks below it.
    // With an own score of 30 and a list of 50, 30, 10 it comes third, after its equal.
    if (!ownPlaced && below(r)) {
      text(row, label(row, ownName), kOwnColour, value(ownScore, ownKills, ownKills2), kValueColour);
      ownPlaced = true;
      // The own line uses up a row too; without this check a robot could be drawn in an eighth
      // row.
      if (++row >= kBoardRows) break;
    }
    text(row, label(row, NameOf(r)), kRankedColour, value(r.statS, r.statS1, r.statS2), kValueColour);
    ++row;
  }
  // No drawn robot ranked below the own one, so its line follows them if a row is free. With an
  // empty list it is the only line.
  if (!ownPlaced && row < kBoardRows)
    text(row, label(row, ownName), kOwnColour, value(ownScore, ownKills, ownKills2), kValueColour);
}

void CHudView::DrawUserListMenu() {
  HudUserListState& u = users_;
  Print(u.menu);
  if (u.mode != 0) Print(u.board);
  if (u.mode == 2) {
    const bool devil = own_ && own_->points < 0;
    // Picks one of four pictures: 2 for the negative side plus 1 while hovered, so a hovered
    // negative side shows picture 3.
    const std::size_t frame = (devil ? 2 : 0) + (u.hover == kHoverAllRow ? 1 : 0);
    Print(u.allyAllPictures[frame]);
  }
  if (u.mode == 1) Print(u.selectPlayer);
  if (u.mode == 2) Print(u.selectTeam);
}

// Returns 1 when the click counts as taken. A closed board takes only clicks on its menu area, an
// open one returns 1 for whatever point it is given.
BYTE CHudView::ClickUserListScroll(POINT p) {
  HudUserListState& u = users_;
  if (u.mode == 0) return InRect(layout_.userListMenu, p) ? 1 : 0;
  if (InRect(kUpButton, p)) {
    u.scroll = std::max(0, u.scroll - 1);
  } else if (InRect(kDownButton, p)) {
    ++u.scroll;
    // userCount includes the own robot, so it equals the number of lines. With 10 lines the scroll
    // stops at 3; with 5 it returns to 0.
    if (u.userCount < u.scroll + kBoardRows) u.scroll = std::max(0, u.userCount - kBoardRows);
  }
  RebuildUserListPages();
  return 1;
}

// The Player button opens the board at the current tab, steps through tabs 1 to 4, then closes it
// and resets the tab to 1. From the ally page it returns to the tab that was left. Only these mode
// and tab changes reach the sound and redraw at the end.
void CHudView::ClickUserListTabs(POINT p) {
  HudUserListState& u = users_;
  if (InRect(layout_.userListPlayerTab, p)) {
    if (u.mode == 1) {
      if (++u.tab > 4) {
        u.tab = 1;
        u.mode = 0;
      }
    } else {
      u.mode = 1;
    }
  } else if (variant_.userList != HudUserList::kFull) {
    // Boards without the ally page: the Team button and the rows take no click.
    return;
  } else if (InRect(layout_.userListTeamTab, p)) {
    u.mode = u.mode == 2 ? 0 : 2;
  } else {
    if (u.mode == 2) ClickAllyRow(p);
    return;
  }
  PlaySound(kSoundItem);
  RebuildUserListPages();
}

void CHudView::ClickAllyRow(POINT p) {
  HudUserListState& u = users_;
  if (InRect(kAllRow, p)) {
    AllyAllSameSide();
    return;
  }
  // k = 0 is the robot drawn in row 1, and scroll + k is the same index the drawing uses.
  for (int k = 0; k < kBoardRows - 1; ++k) {
    const std::size_t i = static_cast<std::size_t>(std::max(0, u.scroll) + k);
    if (i >= u.allyPage.size()) return;
    // Only the check box reacts, not the name. Boxes are 12 pixels high and 14 apart, so a click
    // in the gap between two hits neither.
    if (!InRect(RECT{94, 38 + 14 * k, 108, 50 + 14 * k}, p)) continue;
    UserRecord* r = u.allyPage[i];
    // A click toggles the alliance through the ally list. The nodes on the records are not touched
    // here; they change in OnAllySet and OnAllyUnset.
    if (links_.rivals.allyCheckMytype && links_.rivals.allyCheckMytype(r)) u.allies.RemoveAlly(r->id);
    else u.allies.AddAlly(r->id);
    return;
  }
}

}  // namespace hudview

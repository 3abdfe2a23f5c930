// The screen view's chat: input line, chat log, list box, balloons and the
// operator message, and the server's chat and user messages.
#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CHudView.h"
#include "ChatFrames.h"
#include "ChatText/ChatText.h"
#include "HudText.h"
#include "LootDll/ItemRecord.h"
#include "RivalsDll/UserRecord.h"
#include "common/ByteOrder.h"
#include "platform/system.h"
#include "platform/window.h"
#include "tervalune/Messages.h"
#include "tervalune/SharedGameContext.h"

namespace hudview {

namespace {

// Key releases open and close the input line, and Enter on an open line sends its text to the
// server through the main window. Received frames are sorted by the build's message ids into log
// lines, list box rows, balloons, the operator message or ally changes. The log and the balloons
// are rings in which equal indices mean empty, so a full ring still leaves one slot unused. The
// drawing methods also do the ageing: fades and blinks count down as frames are drawn, and expired
// entries are taken out there. The state is shared through chat_, while variant_ decides which of
// these paths a build uses.
constexpr int kChatLineLimit = 60;   // bytes of the input line
constexpr int kLogFade = 100;        // frames a log line stays
constexpr int kListRows = 6;         // rows of the chat list box
constexpr int kChatListLimit = 500;  // entries the chat list box keeps
constexpr int kBalloonRange = 2001;  // pixels (sum of the axis distances)
constexpr DWORD kBalloonLifeMs = 10000;
constexpr DWORD kMasterLifeMs = 20000;
constexpr int kLogLineSpacing = 13;
constexpr int kTextSize = 12;
constexpr int kTopScoreDrop = 30, kTopScoreSize = 1;
constexpr COLORREF kTopScoreColour = 0xFFEA96;
// Ids from here up mark a killer that is not a player; a defeat by one of them updates the score
// but writes no kill line.
constexpr std::uint32_t kFirstNonPlayerId = 0xFF000000u;
constexpr char kReplacementLine[] = "♥웃으며 삽시다.♥";
constexpr char kUnknownName[] = "?";

// An unknown kind gives 0, which DrawChatLog takes as "do not draw", so a cleared log slot shows
// nothing.
COLORREF LogColour(BYTE kind) {
  switch (kind) {
    case kChatOwn: return 0x00FAFA;
    case kChatOther: return 0x1EFA1E;
    case kChatShout: return 0x96AA96;
    case kChatSystem: return 0xFAFAFA;
    default: return 0;
  }
}

// Unlike LogColour, this has no invisible result: other chat and any unlisted kind share the
// default colour.
COLORREF ListColour(BYTE kind) {
  switch (kind) {
    case kChatOwn: return 0x00FAFA;
    case kChatShout: return 0x96AA96;
    default: return 0x1EFA1E;
  }
}

// The name a kill line shows for `id`.
std::string KillerOrVictimName(const CHudView& view, std::uint32_t id) {
  // The first node is only the list's head, so the search starts at its successor.
  if (view.others_)
    for (const UserRecord* r = view.others_->next; r; r = r->next)
      if (r->id == id) return NameOf(*r);
  // The own robot is looked up apart from the others' list, and its name comes from the shared
  // context.
  if (view.own_ && view.own_->id == id && view.context_) return view.context_->gameId;
  return kUnknownName;
}

}  // namespace

// ---- Shared text helpers -----------------------------------------------------------

namespace {

// Output is cut to 255 bytes and a NUL. The format comes from a table or a string resource, so the
// compiler cannot check it: its placeholders must match the arguments of each caller.
std::string Formatted(const std::string& format, va_list args) {
  char text[256];
  std::vsnprintf(text, sizeof text, format.c_str(), args);
  return text;
}

}  // namespace

std::string SystemText(UINT id, ...) {
  va_list args;
  va_start(args, id);
  std::string text = Formatted(plat::LoadString(plat::GetMainModule(), id), args);
  va_end(args);
  return text;
}

// Prefers the build's own wording and falls back to the string resource. The table is indexed from
// kTextMoneyRefused, so its entries must keep the order of the text ids; a null entry also falls
// back.
std::string CHudView::SystemLine(UINT id, ...) const {
  const auto& own = variant_.texts.systemLines;
  // The subtraction is unsigned and wraps for a smaller id, which is why `held` tests the lower
  // bound as well as the size.
  const std::size_t at = id - kTextMoneyRefused;
  const bool held = id >= kTextMoneyRefused && at < own.size() && own[at];
  va_list args;
  va_start(args, id);
  std::string text = Formatted(held ? own[at] : plat::LoadString(plat::GetMainModule(), id), args);
  va_end(args);
  return text;
}

// A name that fills its whole field has no NUL, so the length is bounded by the field.
std::string NameOf(const UserRecord& record) {
  return std::string(record.name, strnlen(record.name, sizeof record.name));
}

// Reads a 32-bit value only if all four bytes lie before the end byte. A field at offset 3 needs a
// frame length of at least 8: 3 + 4 = 7 is then not greater than 8 - 1.
std::optional<std::uint32_t> FrameU32(const BYTE* frame, int at) {
  // The length counts the whole frame; its last byte is the end byte.
  if (!frame || at + 4 > frame[frame::kLengthAt] - 1) return std::nullopt;
  return common::LoadU32(frame + at);
}

// ---- The input line ------------------------------------------------------------------

void CHudView::ResetChat() {
  // This must come before the next line: it moves an open edit into retiredEdit, which is then
  // freed at once instead of at the next drawn frame.
  CloseChatEdit();
  chat_.retiredEdit.reset();
  chat_.openRequest = 0;
  chat_.openingStage = 0;
  chat_.lastChatKey = 0;
  chat_.shout = 0;
  chat_.listBoxShown = 0;
  chat_.scrollDrag = 0;
  chat_.newLineBlink = 0;
  chat_.outgoing.clear();
  chat_.lastSent.clear();
  for (ChatLogLine& line : chat_.log) line = ChatLogLine{};
  chat_.oldest = chat_.next = 0;
  chat_.lastKill = ChatLogLine{};
  chat_.topScore[0] = '\0';
  chat_.listBox.RemoveAll();
  // An empty text is what marks the operator message as absent, so its expiry need not be cleared.
  chat_.masterText[0] = '\0';
  chat_.masterBlink = chat_.balloonLight = 0;
  chat_.shoutMark = 0;
}

void CHudView::CloseChatEdit() {
  if (chat_.edit) {
    // The release that closes the line comes from the edit control itself:
    // its window goes now, the object once that message has returned.
    chat_.edit->Destroy();
    // Only one closed edit is kept; one still waiting here is freed by the move.
    chat_.retiredEdit = std::move(chat_.edit);
    if (context_) context_->presentExceptRect.left = 0;
  }
  chat_.chatOpen = 0;
}

// Enter on a closed line requests opening, which DrawChatBox carries out over the next frames.
// Enter on an open line sends and closes, Escape closes without sending, and Escape on a closed
// line hides the list box.
void CHudView::ChattingKeyUp(WPARAM key) {
  if (!variant_.chat) return;
  // Taken once at the start, so that the release that opens or closes the line is not judged again
  // by the state it has just changed.
  const bool open = chat_.chatOpen != 0;
  if (!open && key == VK_RETURN) {
    const bool ctrl = (plat::GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
    // With shoutWithCtrl set, Ctrl+Enter opens a shout and plain Enter ordinary chat; without it
    // the two are swapped. The choice is made on opening and holds until the line is opened again.
    chat_.shout = ctrl == variant_.shoutWithCtrl ? 1 : 0;
    chat_.listBoxShown = 1;
  }
  if (!open && key == VK_ESCAPE) chat_.listBoxShown = 0;

  if (key == VK_RETURN && !open) {
    chat_.openRequest = 1;
    chat_.openingStage = 0;
    chat_.lastChatKey = 0;
  } else if ((key == VK_RETURN || key == VK_ESCAPE) && open) {
    if (key == VK_RETURN) {
      // Too soon after the last send, the line stays open with its text untouched, so Enter can be
      // tried again.
      if (!gates_.chatSend.IsElapsed()) return;
      chat_.outgoing = chat_.edit ? chat_.edit->GetText() : std::string();
      if (chat_.edit) chat_.edit->ClearText();
      if (!chat_.outgoing.empty()) {
        // A repeat of the last line is not sent. The edit has already been cleared, so the line
        // stays open and empty.
        if (chat_.outgoing == chat_.lastSent) return;
        // Stored before the word filter runs, so repeats are compared with what was typed and not
        // with the replacement line.
        chat_.lastSent = chat_.outgoing;
        if (chat_.shout) {
          SendProtocol(kMsgChatShout);
        } else {
          std::string copy = chat_.outgoing;
          // A nonzero result means the line was a drop command that has been carried out, so
          // nothing is said in chat.
          if (CheckChatLine(copy.data()) == 0) SendProtocol(kMsgChat);
        }
      }
    }
    CloseChatEdit();
    // The edit held the keyboard focus; without handing it back, further keys would not reach the
    // capture window.
    if (keyCapture_) plat::SetFocus(keyCapture_->hwnd());
    chat_.openRequest = 0;
    chat_.openingStage = 0;
    chat_.lastChatKey = 0;
  }
  // Enter and Escape have closed the line or returned by now, so this repaints the edit after any
  // other key typed into it.
  if (chat_.chatOpen && chat_.edit) plat::InvalidateRect(chat_.edit->hwnd(), nullptr, true);
}

// Returns 0 when chat_.outgoing is to be sent, and 1 or 2 when the line was a money or mineral
// command. The filter comes first, so a line with a filtered word is never read as a command; its
// replacement goes out instead.
int CHudView::CheckChatLine(char* text) {
  if (!text) return 0;
  std::string upper = text;
  hudchat::MakeUpper(upper);
  if (wordFilter_.FindWord(upper)) {
    chat_.outgoing = kReplacementLine;
    return 0;
  }
  const hudchat::ChatCommandLine line = hudchat::ReadChatCommand(upper);
  switch (line.command) {
    case hudchat::ChatCommand::kDropMoney: DropMoney(line.amount); return 1;
    case hudchat::ChatCommand::kDropMinerals: DropMinerals(line.amount); return 2;
    default: return 0;
  }
}

namespace {

// Takes up to `amount` (at most `cap`) from `count`; what was taken.
std::uint32_t TakeFrom(std::uint32_t& count, int amount, int cap) {
  // Rejecting zero and negative amounts here keeps the cast below from turning them into huge
  // counts. With amount 500, cap 300 and count 200, wanted is 300, 200 is taken and count ends at
  // 0.
  if (amount <= 0) return 0;
  const std::uint32_t wanted = static_cast<std::uint32_t>(std::min(amount, cap));
  const std::uint32_t dropped = std::min(wanted, count);
  count -= dropped;
  return dropped;
}

}  // namespace

void CHudView::DropMoney(int amount) {
  if (context_) ThrowAmount(kItemMoney, context_->money, amount, kTextMoneyRefused);
}

void CHudView::DropMinerals(int amount) {
  if (context_) ThrowAmount(kItemMinerals, context_->minerals, amount, kTextMineralsRefused);
}

// Throws part of a counter away as if it were an item: the amount leaves `count`, becomes a
// temporary held item and goes through TrashHeldItem. Beginners get the refusal text and keep
// their amount.
void CHudView::ThrowAmount(BYTE kind, std::uint32_t& count, int amount, UINT refusedText) {
  if (own_ && own_->beginner == 1) {
    AddSystemLine(SystemLine(refusedText).c_str());
    return;
  }
  // The same cap limits both money and minerals.
  const std::uint32_t dropped = TakeFrom(count, amount, variant_.moneyDropCap);
  if (dropped == 0) return;
  // The amount is held only for the throw; an item held before stays held.
  std::unique_ptr<ItemRecord> before = std::move(items_.held);
  // TrashHeldItem works on items_.held, so the amount has to be put there, with its value at
  // offset 0 of the part data.
  items_.held = std::make_unique<ItemRecord>();
  items_.held->kind = kind;
  items_.held->part.SetU32(0, dropped);
  TrashHeldItem();
  items_.held = std::move(before);
}

// Builds one frame: start byte, total length, message id, payload, end byte. The chat payload
// comes from chat_.outgoing and the equipment payload from the items_.change fields, so callers
// must set those first.
void CHudView::SendProtocol(int id) {
  // `id` names the message by the normal build's id; the build's own id goes out.
  const HudMessageIds& ids = variant_.messages;
  const BYTE sent = id == kMsgChat          ? ids.chatOut
                    : id == kMsgChatShout   ? ids.shoutOut
                    : id == kMsgEquipChange ? ids.equipChangeOut
                                            : 0;
  // A build that sends nothing sounds nothing here either: its equipment
  // changes sound once, where they happen.
  if (sent == 0) return;
  std::array<BYTE, 256> out{};
  out[0] = frame::kStart;
  out[2] = sent;
  std::size_t length = 0;
  if (id == kMsgChat || id == kMsgChatShout) {
    std::size_t at = 3;
    if (id == kMsgChatShout) {
      // A shout carries the short string "1" with its NUL before the text, which therefore starts
      // at offset 5 instead of 3.
      out[3] = '1';
      out[4] = 0;
      at = 5;
    }
    // The text, its NUL and the end byte within the largest frame.
    char* text = reinterpret_cast<char*>(out.data() + at);
    hudchat::CopyText(text, out.size() - at - 1, chat_.outgoing);
    // The offset moves past the NUL. For the chat text "hi" it goes from 3 to 6, the end byte
    // lands at 6 and the length is 7.
    at += std::strlen(text) + 1;
    out[at] = frame::kEnd;
    length = at + 1;
  } else if (id == kMsgEquipChange) {
    // Fixed layout: the kind at 3, the item id at 4 to 5, the value at 6 to 9 and the end byte at
    // 10.
    out[3] = items_.changeKind;
    common::StoreU16(out.data() + 4, items_.changeItemId);
    common::StoreU32(out.data() + 6, static_cast<std::uint32_t>(items_.changeValue));
    out[10] = frame::kEnd;
    length = 11;
  } else {
    return;
  }
  // Filled in last, because the length is known only once the payload is written.
  out[1] = static_cast<BYTE>(length);
  // SendMessage returns only after the window has handled the message, so passing the address of a
  // local buffer works; a posted message would outlive it.
  if (mainWindow_)
    plat::SendMessage(mainWindow_, WM_PACKET_SEND, reinterpret_cast<WPARAM>(out.data()),
                      static_cast<LPARAM>(length));
  if (id == kMsgEquipChange) PlaySound(kSoundItem);
}

// ---- The server's messages -------------------------------------------------------------

namespace {

// Appends a line to the chat list box, keeping its newest six rows in view
// and at most kChatListLimit entries.
void AppendToList(HudChatState& chat, const std::string& line, BYTE kind) {
  CListContents& list = chat.listBox;
  list.AddString(line, kind);
  while (list.GetCount() > kChatListLimit) list.RemoveAt(0);
  // The current selection serves as the top visible row. With 20 entries and row 3 on top, 20 >= 9
  // holds and the top moves to 14, so a new line also ends any scrolling back.
  if (list.GetCount() >= list.GetCurSel() + kListRows) list.SetCurSel(list.GetCount() - kListRows);
  chat.newLineBlink = 3;
}

}  // namespace

namespace {

// What a received frame is, by the build's ids.
enum class Incoming { kNone, kChat, kShout, kUserEnter, kUserLeave, kUserDefeat, kAllySet, kAllyUnset };

Incoming IncomingOf(const HudMessageIds& ids, BYTE id) {
  // Id 0 stands for a message the build does not have. Without this test a frame with id 0 would
  // match the first role left at 0.
  if (id == 0) return Incoming::kNone;
  const std::pair<BYTE, Incoming> roles[] = {
      {ids.chatIn, Incoming::kChat},           {ids.shoutIn, Incoming::kShout},
      {ids.userEnter, Incoming::kUserEnter},   {ids.userLeave, Incoming::kUserLeave},
      {ids.userDefeat, Incoming::kUserDefeat}, {ids.allySet, Incoming::kAllySet},
      {ids.allyUnset, Incoming::kAllyUnset}};
  for (const auto& [known, role] : roles)
    if (known == id) return role;
  return Incoming::kNone;
}

}  // namespace

// Frames too short to be valid are dropped at once, and each case leaves before changing anything
// visible if its texts or numbers cannot be read.
void CHudView::SCProtocol(const BYTE* frame) {
  if (!frame || frame[frame::kLengthAt] < frame::kMinLength) return;
  switch (IncomingOf(variant_.messages, frame[frame::kIdAt])) {
    case Incoming::kChat: {
      std::string name, text;
      if (!chatbox::ReadFrameTexts(frame, &name, &text)) return;
      // The server's echo of the player's own line is recognised by name, and only that gives it
      // the own colour.
      const BYTE kind = context_ && name == context_->gameId ? kChatOwn : kChatOther;
      const std::string shown = "[" + name + "]" + text;
      if (!variant_.chatToLog) {
        AddChatBalloon(name.c_str(), text.c_str());
        AppendToList(chat_, shown, kind);
        break;
      }
      // Into the six-line log instead of a balloon.
      ChatLogLine& line = chat_.log[chat_.next];
      line.fade = kLogFade;
      line.kind = kind;
      hudchat::CopyText(line.text, shown);
      AppendToList(chat_, shown, kind);
      AdvanceChatLog();
      break;
    }
    case Incoming::kShout: {
      std::string name, text;
      if (!chatbox::ReadFrameTexts(frame, &name, &text)) return;
      ChatLogLine& line = chat_.log[chat_.next];
      line.fade = kLogFade;
      // A shout under the operator's name becomes the operator message and skips both log and list
      // box. The log slot was not advanced past, so it stays outside the ring.
      if (!operatorTag_.empty() && name == operatorTag_) {
        SetMasterMessage(text.c_str());
        return;
      }
      const std::string shown = "[" + name + "]" + text;
      line.kind = kChatShout;
      hudchat::CopyText(line.text, shown);
      AppendToList(chat_, shown, kChatShout);
      AdvanceChatLog();
      break;
    }
    case Incoming::kUserEnter: {
      std::string name;
      if (!chatbox::ReadFrameTexts(frame, &name)) return;
      // The id follows the name and its NUL: a three-byte name puts it four bytes after the
      // payload's start.
      const std::optional<std::uint32_t> id =
          FrameU32(frame, frame::kPayloadAt + static_cast<int>(name.size()) + 1);
      if (!id) return;
      AddSystemLine(SystemLine(kTextUserEnter, name.c_str()).c_str());
      if (variant_.allyFile) users_.allies.AnnounceIfAlly(*id);
      break;
    }
    case Incoming::kUserLeave: {
      const std::optional<std::uint32_t> id = FrameU32(frame, 3);
      if (!id || !others_) return;
      // The frame carries only an id, so the name must come from the user list; if the record is
      // already gone, no line appears.
      for (const UserRecord* r = others_->next; r; r = r->next)
        if (r->id == *id) AddSystemLine(SystemLine(kTextUserLeave, NameOf(*r).c_str()).c_str());
      break;
    }
    case Incoming::kUserDefeat: {
      const std::optional<std::uint32_t> victim = FrameU32(frame, 3), killer = FrameU32(frame, 7),
                                         score = FrameU32(frame, 11);
      if (!victim || !killer || !score) return;
      // The score is booked before the non-player test, so defeats by non-players still count, and
      // before RebuildTopScore reads the scores.
      OnKillScore(frame);
      if (*killer >= kFirstNonPlayerId) return;
      const std::string victimName = KillerOrVictimName(*this, *victim);
      const std::string line = *killer != *victim
                                   ? SystemLine(kTextKill, KillerOrVictimName(*this, *killer).c_str(),
                                                victimName.c_str(), static_cast<int>(*score))
                                   : SystemLine(kTextSelfDestruction, victimName.c_str());
      ChatLogLine& at = chat_.log[chat_.next];
      at.kind = kChatSystem;
      at.fade = kLogFade;
      hudchat::CopyText(at.text, line);
      // The copy fades by its own gate in DrawLastKillLine, so it can outlast the log line it came
      // from.
      if (variant_.lastKillCopy) chat_.lastKill = at;
      AdvanceChatLog();
      if (variant_.topScoreLine) RebuildTopScore();
      break;
    }
    case Incoming::kAllySet: OnAllySet(frame); break;
    case Incoming::kAllyUnset: OnAllyUnset(frame); break;
    case Incoming::kNone: break;
  }
}

// Writes into the slot at `next`, which is outside the ring until AdvanceChatLog takes it in. A
// null text gives an empty line.
void CHudView::AddSystemLine(const char* text) {
  ChatLogLine& line = chat_.log[chat_.next];
  line.kind = kChatSystem;
  line.fade = kLogFade;
  hudchat::CopyText(line.text, text ? text : "");
  AdvanceChatLog();
}

// Takes the line just written into the ring and drops the oldest when the indices meet. With next
// 5 and oldest 0, next becomes 0 and oldest 1, so at most five of the six slots hold lines.
void CHudView::AdvanceChatLog() {
  chat_.next = static_cast<BYTE>((chat_.next + 1) % kChatLogLines);
  if (chat_.next == chat_.oldest) chat_.oldest = static_cast<BYTE>((chat_.oldest + 1) % kChatLogLines);
}

// ---- Drawing -----------------------------------------------------------------------------

void CHudView::DrawChatLog() {
  // Walks back from the newest line, moving up 13 pixels each time, so the newest stands at the
  // bottom.
  int index = chat_.next;
  int y = layout_.chatLog.y;
  for (int step = 0; step < kChatLogLines; ++step) {
    if (index == chat_.oldest) break;
    index = index == 0 ? kChatLogLines - 1 : index - 1;
    ChatLogLine& line = chat_.log[static_cast<std::size_t>(index)];
    const COLORREF colour = LogColour(line.kind);
    // Only the text is held back while the list box is shown; the lines below keep fading.
    if (!chat_.listBoxShown && colour != 0 && links_.blit.text)
      links_.blit.text(layout_.chatLog.x, y, line.text, colour, kTextSize, 0);
    y -= kLogLineSpacing;
    // Fade drops once per drawn frame. A line found at 0 takes the oldest entry out and ends the
    // walk, so at most one line leaves per frame.
    if (line.fade-- <= 0) {
      line.fade = 0;
      chat_.oldest = static_cast<BYTE>((chat_.oldest + 1) % kChatLogLines);
      break;
    }
  }
}

// Without an own robot or a score list, the line reads 0 with empty brackets.
void CHudView::RebuildTopScore() {
  // The score list keeps the greatest score first; a tie goes to the own robot.
  const UserRecord* best = users_.score.empty() ? nullptr : users_.score.front();
  std::int32_t score = own_ ? own_->statS : 0;
  std::string name = own_ ? NameOf(*own_) : std::string();
  if (best && (!own_ || best->statS > own_->statS)) {
    score = best->statS;
    name = NameOf(*best);
  }
  std::snprintf(chat_.topScore, sizeof chat_.topScore, "Top score : %d(%s)", score, name.c_str());
}

void CHudView::DrawLastKillLine() {
  ChatLogLine& line = chat_.lastKill;
  if (line.fade > 0) {
    // This fade counts gate periods and not frames, unlike the log's.
    if (gates_.lastKillFade.IsElapsed()) --line.fade;
    if (links_.blit.text)
      links_.blit.text(layout_.lastKillLine.x, layout_.lastKillLine.y, line.text, 0x3295EE, kTextSize, 0);
  }
  // The top score stays after the kill line has faded.
  if (variant_.topScoreLine && chat_.topScore[0] != '\0' && links_.blit.text)
    links_.blit.text(layout_.lastKillLine.x, layout_.lastKillLine.y + kTopScoreDrop, chat_.topScore,
                     kTopScoreColour, kTopScoreSize, 0);
}

void CHudView::DrawChatBox() {
  // Frees the edit closed earlier; drawing runs outside that control's own message, so its object
  // is no longer in use.
  chat_.retiredEdit.reset();
  if (!chat_.openRequest) return;
  HudChatState& c = chat_;
  // Stage 0 only lets one frame pass, stage 1 creates the edit and stage 2 draws the box on every
  // later frame.
  if (c.openingStage == 0) {
    c.openingStage = 1;
    return;
  }
  if (c.openingStage == 1) {
    const int x = c.inputBox.x, y = c.inputBox.y;
    const RECT rect{x + 9, y + 10, x + 274, y + 24};
    c.edit = std::make_unique<CKeyForwardEdit>();
    if (mainWindow_ && c.edit->Create(mainWindow_, rect, kChatEditId)) {
      if (font_) plat::SendMessage(c.edit->hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), 1);
      plat::SendMessage(c.edit->hwnd(), EM_LIMITTEXT, kChatLineLimit, 0);
      plat::SetFocus(c.edit->hwnd());
      // Keeps the frame's present from painting over the edit window; CloseChatEdit undoes it.
      if (context_) context_->presentExceptRect = rect;
      c.chatOpen = 1;
    } else {
      c.edit.reset();
    }
    // Set even when creation failed. chatOpen is then still 0, so the next Enter counts as an
    // opening and tries again.
    c.openingStage = 2;
  } else {
    if (c.shout) {
      if (gates_.shoutBlink.IsElapsed()) c.shoutMark ^= 1;
      if (c.shoutMark) Print(c.shoutMarkPicture);
    }
    Print(c.inputBox);
  }
  if (c.lastChatKey == VK_ESCAPE) Print(c.escButton);
  if (c.lastChatKey == VK_RETURN) Print(c.enterButton);
}

void CHudView::DrawChatListBox() {
  HudChatState& c = chat_;
  if (c.listBoxShown != 1) return;
  std::array<SpriteRecord, 6>& p = c.listBoxPictures;
  Print(p[0]);
  if (c.newLineBlink > 0) {
    if (gates_.chatListBlink.IsElapsed()) --c.newLineBlink;
    Print(p[3]);
  }
  if (c.listBoxHover == 1) Print(p[2]);
  if (c.listBoxHover == 2) Print(p[4]);
  if (c.listBoxHover == 3) Print(p[5]);

  CListContents& list = c.listBox;
  const int count = list.GetCount();
  const int top = layout_.chatListTrack.y, height = layout_.chatListTrackHeight;
  if (c.scrollDrag) {
    const int y = CursorPosition().y - p[1].GetHeight() / 2;
    // Outside the track the selection stays as it is. The strict bounds also rule out a division
    // by a zero height.
    if (y > top && y < top + height) {
      // Maps the track position to an entry: with 50 entries, a height of 100 and the thumb 40
      // below the top, row 20 becomes the top row.
      list.SetCurSel(count * (y - top) / height);
      Print(p[1], layout_.chatListTrack.x, y);
    }
  } else if (count > 0) {
    // The inverse mapping: row 20 of 50 on a track of 100 puts the thumb 40 below the top. The
    // count test above prevents a division by zero.
    Print(p[1], layout_.chatListTrack.x, top + list.GetCurSel() * height / count);
  }

  const int ox = p[0].x, oy = p[0].y;
  for (int row = list.GetCurSel(); row < list.GetCurSel() + kListRows && row < count; ++row) {
    // A negative selection would otherwise ask the list for entries before its first.
    if (row < 0) continue;
    const int r = row - list.GetCurSel();
    BYTE kind = 0;
    const std::string text = list.GetString(row, &kind);
    if (links_.blit.textEx)
      links_.blit.textEx(RECT{ox + 15, oy + 13 + 12 * r, ox + 344, oy + 33 + 12 * r}, text.c_str(),
                         ListColour(kind), kTextSize, 0, 0);
  }
}

// Moves the top row by one and stops at the ends; downwards the last entry may become the top row.
void CHudView::ScrollChatListBox(BYTE up) {
  CListContents& list = chat_.listBox;
  if (up) {
    if (list.GetCurSel() > 0) list.SetCurSel(list.GetCurSel() - 1);
  } else if (list.GetCurSel() < list.GetCount() - 1) {
    list.SetCurSel(list.GetCurSel() + 1);
  }
}

// ---- Balloons and the operator message ---------------------------------------------------

void CHudView::AddChatBalloon(const char* name, const char* text) {
  if (!name || !text || !links_.rivals.searchByName) return;
  UserRecord* speaker = links_.rivals.searchByName(name);
  if (!speaker) return;
  const std::int32_t ownX = own_ ? own_->x : 0, ownY = own_ ? own_->y : 0;
  if (std::abs(ownX - speaker->x) + std::abs(ownY - speaker->y) >= kBalloonRange) return;
  // A speaker has one balloon at a time, so a new line replaces the earlier one.
  for (int i = chat_.balloonOldest; i != chat_.balloonNext; i = (i + 1) % kChatBalloons) {
    ChatBalloon& b = chat_.balloons[static_cast<std::size_t>(i)];
    if (b.active && b.speaker == speaker) b.active = 0;
  }
  ChatBalloon& b = chat_.balloons[static_cast<std::size_t>(chat_.balloonNext)];
  const std::string wrapped = hudchat::WrapBalloonText(text, sizeof b.text);
  hudchat::CopyText(b.text, wrapped);
  // Points into the speaker's record, so the balloon follows the robot. It needs y directly after
  // x, and the record must live as long as the balloon is active; DropBalloonsOf ends that use.
  b.position = &speaker->x;
  b.speaker = speaker;
  b.expiry = plat::GetTickCount() + kBalloonLifeMs;
  b.active = 1;
  chat_.balloonNext = (chat_.balloonNext + 1) % kChatBalloons;
  // A full ring gives up its oldest balloon.
  if (chat_.balloonNext == chat_.balloonOldest) {
    chat_.balloons[static_cast<std::size_t>(chat_.balloonOldest)].active = 0;
    chat_.balloonOldest = (chat_.balloonOldest + 1) % kChatBalloons;
  }
}

// A null speaker drops everyone's balloons except the own robot's. Entries are only marked
// inactive; DrawChatBalloons moves the ring index past them.
void CHudView::DropBalloonsOf(const UserRecord* speaker) {
  for (ChatBalloon& b : chat_.balloons)
    if (b.active && (speaker == nullptr ? b.speaker != own_ : b.speaker == speaker)) b.active = 0;
}

void CHudView::DrawChatBalloons() {
  HudChatState& c = chat_;
  if (gates_.balloonLight.IsElapsed()) ++c.balloonLight;
  POINT location{own_ ? own_->x : 0, own_ ? own_->y : 0};
  if (links_.robot.location) links_.robot.location(&location);
  // The map point at the screen's top left corner. A speaker standing at `location` thus appears
  // at ownAnchor_, and the board is shifted from there by 20 left and 30 up.
  const POINT origin{location.x - ownAnchor_.x, location.y - ownAnchor_.y};
  const DWORD now = plat::GetTickCount();
  for (int i = c.balloonOldest; i != c.balloonNext; i = (i + 1) % kChatBalloons) {
    ChatBalloon& b = c.balloons[static_cast<std::size_t>(i)];
    if (!b.active || !b.position) continue;
    const int sx = b.position[0] - origin.x - 20, sy = b.position[1] - origin.y - 30;
    c.balloonBoard.SetPosition(sx, sy);
    if (links_.blit.printEffect && c.balloonBoard.GetSurface() != 0)
      links_.blit.printEffect(&c.balloonBoard, 0, 0);
    if (links_.blit.textEx)
      links_.blit.textEx(
          RECT{sx + 15, sy + 5, sx + c.balloonBoard.GetWidth() - 5, sy + c.balloonBoard.GetHeight() - 5},
          b.text, 0xDCEAFF, kTextSize, 0, 0);
    Print(c.balloonSide, sx - 11, sy - 1);
    if (c.balloonLight & 1) Print(c.balloonLightPicture, sx - 1, sy + 2);
  }
  // Expired balloons go out; the oldest index passes every inactive entry.
  for (int i = c.balloonOldest; i != c.balloonNext; i = (i + 1) % kChatBalloons) {
    ChatBalloon& b = c.balloons[static_cast<std::size_t>(i)];
    // The signed difference survives the wrap of the tick count: now 0xFFFFFFF0 and expiry 0x10
    // give -32, so the balloon stays.
    if (b.active && static_cast<std::int32_t>(now - b.expiry) > 0) b.active = 0;
  }
  while (c.balloonOldest != c.balloonNext && !c.balloons[static_cast<std::size_t>(c.balloonOldest)].active)
    c.balloonOldest = (c.balloonOldest + 1) % kChatBalloons;
}

// A new message replaces the current one and restarts its 20 seconds.
void CHudView::SetMasterMessage(const char* text) {
  hudchat::CopyText(chat_.masterText, text ? text : "");
  chat_.masterExpiry = plat::GetTickCount() + kMasterLifeMs;
  PlaySound(kSoundItem);
}

void CHudView::DrawMasterMessage() {
  HudChatState& c = chat_;
  if (c.masterText[0] == '\0') return;
  // Same wrap-proof comparison as for the balloons; clearing the text ends the message.
  if (static_cast<std::int32_t>(plat::GetTickCount() - c.masterExpiry) > 0) {
    c.masterText[0] = '\0';
    return;
  }
  if (gates_.masterAnimation.IsElapsed()) ++c.masterBlink;
  // One counter drives both effects: its value modulo 4 picks the side pictures, and its lowest
  // bit switches the text colour.
  const std::size_t frame = static_cast<std::size_t>(c.masterBlink % 4);
  Print(c.masterLeft[frame]);
  Print(c.masterRight[frame]);
  Print(c.masterBox);
  if (links_.blit.textEx)
    links_.blit.textEx(layout_.masterText, c.masterText, (c.masterBlink & 1) ? 0x00FF00 : 0xFFFFFF, kTextSize,
                       0, 0);
}

}  // namespace hudview

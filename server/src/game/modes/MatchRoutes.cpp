/*
 * Checks the form of match frames and hands them to Matches, which judges whether they are
 * allowed. The OnMatch functions serve a player still in the screens; the 256-entry table serves
 * one who is in a match, where the same ids mean other things. OnMatchEnter is the passage between
 * the two. IsMatchFrame must be asked before RouteMatchFrame, which calls the table's entry
 * without testing it.
 */
#include "game/modes/MatchRoutes.h"

#include <array>

#include "game/Session.h"
#include "game/World.h"
#include "protocol/Cp949.h"
#include "protocol/Field.h"
#include "protocol/Match.h"
#include "protocol/Messages.h"

namespace server {
namespace {

namespace pf = protocol::field;
namespace pm = protocol::match;
using modes::Matches;
using protocol::FrameView;

using Handler = void (*)(Matches&, Session&, const FrameView&);

void OnAction(Matches& matches, Session& session, const FrameView& frame) {
  auto action = pf::DecodeUserAction(frame);
  if (!action) return session.Refuse("a malformed match action");
  matches.Act(session, *action);
}

void OnChat(Matches& matches, Session& session, const FrameView& frame) {
  // Shouts and chat lines are decoded differently but end in the same call, so both reach the two
  // players as chat.
  auto text = frame.id == pm::id::kShout ? pf::DecodeShout(frame) : pf::DecodeChat(frame);
  if (!text || !protocol::IsCp949Text(*text)) return session.Refuse("a malformed match chat line");
  matches.Chat(session, *text);
}

void OnEquipChange(Matches& matches, Session& session, const FrameView& frame) {
  auto change = pf::DecodeEquipChange(frame);
  if (!change) return session.Refuse("a malformed match equipment change");
  matches.ChangeEquipment(session, *change);
}

void OnDefeat(Matches& matches, Session& session, const FrameView& frame) {
  // The report is decoded only to check its form. Its sender is the loser, and with two seats the
  // winner follows from that.
  if (!pf::DecodeDefeatReport(frame)) return session.Refuse("a malformed match defeat report");
  matches.Defeated(session);
}

// Forfeit ends the match but leaves the seat taken; the seat is freed when the player's location
// changes.
void OnLeave(Matches& matches, Session& session, const FrameView&) { matches.Forfeit(session); }

// What the match's client reports that the match does not use: its parts'
// energies and kills (nothing of a match is kept), the result screens shown,
// the disconnect screen seen, a shot into one of the arena's blocks (the
// arena has no shared blocks to break).
void OnQuiet(Matches&, Session&, const FrameView&) {}

// Built at compile time with a place for every value of the one-byte id, so a lookup needs no
// range check. Ids not set here stay null, which marks them as no match frame; the OnQuiet rows
// make an id known although nothing is done with it.
constexpr std::array<Handler, 256> MakeMatchRoutes() {
  std::array<Handler, 256> routes{};
  routes[pm::id::kAction] = &OnAction;
  routes[pm::id::kChat] = &OnChat;
  routes[pm::id::kShout] = &OnChat;
  routes[pm::id::kPartChange] = &OnEquipChange;
  routes[pm::id::kDefeat] = &OnDefeat;
  routes[pm::id::kUserLeave] = &OnLeave;
  routes[pm::id::kEnd] = &OnQuiet;
  routes[pm::id::kOver] = &OnQuiet;
  routes[pf::id::kItemUsed] = &OnQuiet;
  routes[pf::id::kKillReport] = &OnQuiet;
  routes[pf::id::kBlockDestroy] = &OnQuiet;
  return routes;
}

constexpr std::array<Handler, 256> kMatchRoutes = MakeMatchRoutes();

}  // namespace

void OnMatchRoomList(World& world, Session& session, const FrameView& frame) {
  if (!protocol::DecodeEmpty(frame)) return session.Refuse("a match room list request with a payload");
  world.matches().SendList(session);
}

void OnMatchCreate(World& world, Session& session, const FrameView& frame) {
  auto request = pm::DecodeCreate(frame);
  if (!request || !protocol::IsCp949Text(request->title)) {
    // Refuse records the reason, and the 0 is the same "no" that Matches::Create answers, so a
    // malformed request gets a reply as well.
    session.Refuse("a malformed match room");
    return session.Send(protocol::EncodeByte(pm::id::kCreate, 0));
  }
  world.matches().Create(session, *request);
}

void OnMatchJoin(World& world, Session& session, const FrameView& frame) {
  auto request = pm::DecodeJoin(frame);
  // Answered with 0 too, like a join that Matches::Join turns down.
  if (!request) {
    session.Refuse("a malformed match room join");
    return session.Send(protocol::EncodeByte(pm::id::kJoin, 0));
  }
  world.matches().Join(session, *request);
}

void OnMatchStart(World& world, Session& session, const FrameView& frame) {
  if (!protocol::DecodeEmpty(frame)) return session.Refuse("a match start with a payload");
  world.matches().Start(session);
}

void OnMatchLeave(World& world, Session& session, const FrameView& frame) {
  if (!protocol::DecodeEmpty(frame)) return session.Refuse("a match room leave with a payload");
  world.matches().LeaveRoom(session);
}

void OnMatchRoomConfirmed(World&, Session& session, const FrameView& frame) {
  // Only the form is checked; a well-formed confirmation changes nothing.
  if (!protocol::DecodeEmpty(frame)) session.Refuse("a match room confirmation with a payload");
}

void OnMatchRoomChat(World& world, Session& session, const FrameView& frame) {
  auto text = protocol::DecodeText(frame, protocol::kMaxChatText);
  if (!text || !protocol::IsCp949Text(*text)) return session.Refuse("a malformed match room chat line");
  // Asked here because RoomChat drops a line from outside a room without a word, and would still
  // pass one on in a started match.
  if (!world.matches().InRoom(session)) return session.Refuse("a match room chat line outside a match room");
  world.matches().RoomChat(session, *text);
}

void OnMatchRoomWhisper(World& world, Session& session, const FrameView& frame) {
  // Only the text is checked as CP949: the name is compared with the two seats and is not sent on.
  auto whisper = protocol::DecodeTextPair(frame, protocol::kMaxGameId, protocol::kMaxChatText);
  if (!whisper || !protocol::IsCp949Text(whisper->second))
    return session.Refuse("a malformed match room whisper");
  world.matches().RoomWhisper(session, whisper->first, whisper->second);
}

void OnMatchEnter(World& world, Session& session, const FrameView& frame) {
  // The position must decode but is not used.
  if (!pm::DecodePosition(frame)) return session.Refuse("a malformed match entry");
  world.matches().Enter(session);
  // In a match the player is out of the screens' list until it is back.
  if (world.matches().Playing(session)) world.interface().Leave(session);
}

bool IsMatchFrame(std::uint8_t id) { return kMatchRoutes[id] != nullptr; }

void RouteMatchFrame(World& world, Session& session, const FrameView& frame) {
  // The id must have a row in the table: a null entry would be called here.
  kMatchRoutes[frame.id](world.matches(), session, frame);
}

}  // namespace server

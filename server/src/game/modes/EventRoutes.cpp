/*
 * Reads the frames of a session in the event screens and field and hands each to one action of
 * Events. A table built at compile time maps every possible frame id to a handler or to null;
 * IsEventFrame tells whether an id has one, and RouteEventFrame calls it. Handlers decode first
 * and refuse the session on a bad payload, so Events receives only decoded values. TakeVelkaEntry
 * stands apart: it picks out one kind of entry while the session is still elsewhere.
 */
#include "game/modes/EventRoutes.h"

#include <array>

#include "game/Session.h"
#include "game/World.h"
#include "protocol/Cp949.h"
#include "protocol/Event.h"
#include "protocol/Field.h"
#include "protocol/Messages.h"

namespace server {
namespace {

namespace pe = protocol::event;
namespace pf = protocol::field;
namespace fid = protocol::field::id;
using modes::Events;
using protocol::FrameView;

using Handler = void (*)(Events&, Session&, const FrameView&);

void OnRooms(Events& events, Session& session, const FrameView& frame) {
  if (!protocol::DecodeEmpty(frame)) return session.Refuse("an event room list request with a payload");
  events.SendRooms(session);
}

void OnEnter(Events& events, Session& session, const FrameView& frame) {
  auto entry = pe::DecodeEntry(frame);
  if (!entry) return session.Refuse("a malformed event entry");
  events.Enter(session, *entry);
}

void OnAction(Events& events, Session& session, const FrameView& frame) {
  auto action = pf::DecodeUserAction(frame);
  if (!action) return session.Refuse("a malformed event action");
  events.Act(session, *action);
}

void OnLeave(Events& events, Session& session, const FrameView&) { events.Leave(session); }

// Serves both chat and shout: the id chooses the decoder and is passed on so that Events can tell
// the two apart. The text must also be valid CP949.
void OnChat(Events& events, Session& session, const FrameView& frame) {
  auto text = frame.id == fid::kShout ? pf::DecodeShout(frame) : pf::DecodeChat(frame);
  if (!text || !protocol::IsCp949Text(*text)) return session.Refuse("a malformed event chat line");
  events.Chat(session, frame.id, *text);
}

void OnEquipChange(Events& events, Session& session, const FrameView& frame) {
  auto change = pf::DecodeEquipChange(frame);
  if (!change) return session.Refuse("a malformed event equipment change");
  events.ChangeEquipment(session, *change);
}

void OnDefeat(Events& events, Session& session, const FrameView& frame) {
  auto report = pf::DecodeDefeatReport(frame);
  if (!report) return session.Refuse("a malformed event defeat report");
  events.Defeated(session, *report);
}

// What the event robots report that the events do not use: energies,
// kill reports (the answers to the team results), allies, repairs, the
// start's answer and the robot's result at the end.
void OnQuiet(Events&, Session&, const FrameView&) {}

constexpr std::array<Handler, 256> MakeEventRoutes() {
  // Starts with every entry null, which is what marks an id as not belonging to events.
  std::array<Handler, 256> routes{};
  routes[pe::id::kRoomList] = &OnRooms;
  routes[fid::kZoneEnter] = &OnEnter;
  routes[fid::kUserAction] = &OnAction;
  routes[fid::kLeave] = &OnLeave;
  routes[fid::kChat] = &OnChat;
  routes[fid::kShout] = &OnChat;
  routes[fid::kEquipChange] = &OnEquipChange;
  routes[fid::kDefeat] = &OnDefeat;
  for (std::uint8_t quiet : {fid::kKillReport, fid::kItemUsed, fid::kAllySet, fid::kAllyUnset, fid::kRepair,
                             pe::id::kStart, pe::id::kResult})
    routes[quiet] = &OnQuiet;
  return routes;
}

constexpr std::array<Handler, 256> kEventRoutes = MakeEventRoutes();

}  // namespace

bool IsEventFrame(std::uint8_t id) { return kEventRoutes[id] != nullptr; }

// True means the entry was taken and handled. False leaves the frame to the caller with nothing
// changed, also when it does not decode as an event entry.
bool TakeVelkaEntry(World& world, Session& session, const FrameView& frame) {
  // In the field the same id is an ordinary zone entry, so the location is checked before the
  // payload is read as an event's.
  if (frame.id != fid::kZoneEnter || session.location() == protocol::location::kField) return false;
  auto entry = pe::DecodeEntry(frame);
  if (!entry || entry->kind != pe::Kind::kVelka) return false;
  // The location changes first, so the session already counts as in the event field when it leaves
  // the interface and enters the event.
  session.SetLocation(protocol::location::kEventField);
  world.interface().Leave(session);
  world.events().Enter(session, *entry);
  return true;
}

// Call it only for ids IsEventFrame accepts; the table entry is called without a null check.
void RouteEventFrame(World& world, Session& session, const FrameView& frame) {
  Events& events = world.events();
  // After its event ended the robot's frames go nowhere until it has left.
  const bool entryOrList = frame.id == fid::kZoneEnter || frame.id == pe::id::kRoomList;
  // Leaving must still pass, or a robot whose event has ended could not get out; a new entry and
  // the room list pass as well.
  if (!entryOrList && frame.id != fid::kLeave && events.Finished(session)) return;
  kEventRoutes[frame.id](events, session, frame);
}

}  // namespace server

/*
 * Runs the events as a fixed set of arenas, built once and reused round after round. The first
 * entry into an idle arena starts its round and timers; the end timer tells the members, moves
 * their sessions to finished_ and empties the arena. Robots' reports come in by session, are
 * matched to a member and go out as frames to the arena, so the server relays the fight and keeps
 * only positions, scores and kills. A session in finished_ still counts as in an event until
 * Leave, which has to come before its next entry.
 */
#include "game/modes/Events.h"

#include <algorithm>
#include <string>

#include "Log.h"
#include "game/Session.h"
#include "game/field/Rules.h"
#include "game/field/Shots.h"
#include "game/modes/EventRules.h"
#include "protocol/Messages.h"

namespace server::modes {

namespace pe = protocol::event;
namespace pf = protocol::field;
namespace kind = protocol::field::kind;
using pe::Kind;

namespace {

// Directions run from 0 to 35; Act refuses others before it stores or relays them.
constexpr int kDirections = 36;

const char* NameOf(Kind kind) {
  switch (kind) {
    case Kind::kAugust: return "August-15 event";
    case Kind::kPrivate: return "private combat";
    case Kind::kVelka: return "Velka room";
  }
  return "event";
}

struct PresetPart {
  std::uint8_t kind;
  std::uint16_t itemId;
  bool armed;  // only for an admitted robot
};
// The parts each event's clients fit their robots with.
constexpr PresetPart kAugustPreset[] = {{kind::kBag, 2, false},
                                        {kind::kHead, 0, false},
                                        {kind::kBody, 0, false},
                                        {kind::kArms, 0, false},
                                        {kind::kRightWeapon, pe::kAugustWeapon, false},
                                        {kind::kShoulderWeapon, 3, false},
                                        {kind::kLegs, 0, false},
                                        {kind::kBooster, 0, false}};
// A robot that only watches gets the five unarmed parts here: head, body, arms, legs and booster.
constexpr PresetPart kCombatPreset[] = {
    {kind::kHead, 0, false}, {kind::kBody, 0, false},    {kind::kArms, 0, false},
    {kind::kLegs, 0, false}, {kind::kBooster, 0, false}, {kind::kRightWeapon, pe::kCombatWeapon, true},
    {kind::kBag, 2, true},   {kind::kShield, 1, true},   {kind::kShoulderWeapon, 3, true}};

// The items are made up in memory from the event's table and never read from storage. A part
// missing from the catalogue is still fitted, with the energy a new Item has.
void FitPreset(field::Robot& robot, Kind event, bool admitted) {
  const economy::Catalogue& catalogue = robot.catalogue;
  auto fit = [&](const PresetPart& part) {
    if (part.armed && !admitted) return;
    Item item;
    item.kind = part.kind;
    item.itemId = part.itemId;
    item.place = ItemPlace::kEquipped;
    if (const auto* known = catalogue.Part(part.kind, part.itemId)) item.energy = known->values.durability;
    robot.equipped[part.kind] = item;
  };
  // The private combat and the Velka rooms share the second table.
  if (event == Kind::kAugust) std::for_each(std::begin(kAugustPreset), std::end(kAugustPreset), fit);
  else std::for_each(std::begin(kCombatPreset), std::end(kCombatPreset), fit);
  // Done last, so that the weapon is chosen with the whole preset in place.
  robot.SelectWeapon();
}

// An empty slot, such as the shield the August preset does not fit, is sent as kTakenOff.
std::uint16_t PartId(const field::Robot& robot, std::uint8_t k) {
  const auto& item = robot.Slot(k);
  return item ? static_cast<std::uint16_t>(item->itemId) : pf::kTakenOff;
}

}  // namespace

Events::Events(Clock& clock, const economy::Catalogue& catalogue, int eventSeconds)
    : clock_(clock), catalogue_(catalogue), eventSeconds_(eventSeconds) {
  // Each arena is its own heap object, so its address holds while arenas_ grows; the timer
  // callbacks set in Start rely on that, as they keep a reference to it.
  auto add = [&](Kind kind, std::uint32_t room) {
    auto arena = std::make_unique<Arena>();
    arena->kind = kind;
    arena->room = room;
    arenas_.push_back(std::move(arena));
  };
  add(Kind::kAugust, 0);
  add(Kind::kPrivate, 0);
  for (std::uint32_t room = 0; room < kVelkaRooms; ++room) add(Kind::kVelka, room);
}

Events::~Events() = default;

// Null for a room that was not built: with four Velka rooms, numbers 0 to 3 are found and 4 is
// not.
Events::Arena* Events::FindArena(Kind kind, std::uint32_t room) {
  for (auto& arena : arenas_)
    if (arena->kind == kind && arena->room == room) return arena.get();
  return nullptr;
}

// Sessions are matched by address, not by name or account. The member pointer is set only when one
// is found, and it points into the arena's vector, so it must not be used after an entry or a
// removal there.
Events::Arena* Events::ArenaOf(const Session& session, Member** member) {
  for (auto& arena : arenas_)
    for (Member& m : arena->members)
      if (&m.robot->session == &session) {
        if (member) *member = &m;
        return arena.get();
      }
  return nullptr;
}

// Players of an ended round count too, so Enter refuses them until Leave has cleared them.
bool Events::Contains(const Session& session) const {
  if (Finished(session)) return true;
  return const_cast<Events*>(this)->ArenaOf(session) != nullptr;
}

// Watchers are members as well and are included.
int Events::Players(Kind kind, std::uint32_t room) const {
  for (const auto& arena : arenas_)
    if (arena->kind == kind && arena->room == room) return static_cast<int>(arena->members.size());
  return 0;
}

// With no exception given, `except` is null and matches no member, so the frame goes to everyone,
// watchers included.
void Events::SendAll(Arena& arena, const protocol::Bytes& frame, const Session* except) {
  for (Member& m : arena.members)
    if (&m.robot->session != except) m.robot->session.Send(frame);
}

void Events::SendRooms(Session& asker) const {
  for (const auto& arena : arenas_) {
    if (arena->kind != Kind::kVelka) continue;
    // Rooms count from 0 but their titles from 1: room 0 is listed as "Velka 1".
    asker.Send(pe::EncodeRoomEntry({arena->room, "Velka " + std::to_string(arena->room + 1),
                                    static_cast<std::int32_t>(arena->members.size()), kVelkaCapacity}));
  }
}

// Carries the member's current score, so a newcomer sees what the others have already earned. Only
// the August arena uses the form with teams.
protocol::Bytes Events::Presence(const Arena& arena, const Member& member) const {
  const field::Robot& robot = *member.robot;
  pe::Rival rival;
  rival.name = robot.session.name();
  rival.userId = robot.userId;
  rival.team = member.team;
  rival.points = member.score;
  rival.attack = robot.Attack();
  rival.defence = robot.Defence();
  rival.rightWeapon = PartId(robot, kind::kRightWeapon);
  rival.leftWeapon = PartId(robot, kind::kShield);
  return arena.kind == Kind::kAugust ? pe::EncodeTeamRival(rival) : pe::EncodeRival(rival);
}

// ---- Entering and leaving --------------------------------------------------------

void Events::Enter(Session& session, const pe::Entry& entry) {
  if (Contains(session)) return session.Refuse("an event entry while in an event");
  // The room number of the entry matters for Velka only; the other two events have a single arena,
  // room 0.
  Arena* arena = FindArena(entry.kind, entry.kind == Kind::kVelka ? entry.room : 0);
  if (!arena) return session.Refuse("an entry into Velka room %u, which is not there", entry.room);
  const std::int64_t account = session.account().value;
  // The account number becomes the robot's user id in the frames, so it must be positive and stay
  // below the ids kept for non-players.
  if (account <= 0 || account >= pf::kFirstNonPlayerId)
    return session.Refuse("an event entry past the user ids");

  Member member;
  member.robot = std::make_unique<field::Robot>(session, static_cast<std::uint32_t>(account), catalogue_);
  int admitted = 0, team2 = 0;
  // Counted before the newcomer is added, so that it does not weigh in its own team or admission.
  // Only admitted members take up places: when one leaves, the next to enter gets the place, while
  // those already watching go on watching.
  for (const Member& m : arena->members) {
    admitted += m.admitted ? 1 : 0;
    team2 += m.team == pe::kTeam2 ? 1 : 0;
  }
  switch (arena->kind) {
    // With 5 members of whom 3 are in team 2, the call is TeamFor(3, 2) and the newcomer joins
    // team 3.
    case Kind::kAugust: member.team = TeamFor(team2, static_cast<int>(arena->members.size()) - team2); break;
    case Kind::kPrivate: member.admitted = Admitted(admitted, kPrivateCombatants); break;
    case Kind::kVelka: member.admitted = Admitted(admitted, kVelkaCapacity); break;
  }
  FitPreset(*member.robot, arena->kind, member.admitted);

  const std::uint32_t userId = member.robot->userId;
  if (arena->kind == Kind::kAugust) {
    session.Send(pe::EncodeTeamRobot(userId, member.team, 0));
  } else {
    if (arena->kind == Kind::kVelka) session.Send(pe::EncodeVelkaOwnId(userId));
    session.Send(pe::EncodeRobot(userId, 0, member.admitted));
  }
  // The others it finds, each where it stands; the others learn of it once it is admitted.
  for (const Member& m : arena->members) {
    // Watchers are not shown to anyone, neither here nor when they enter or leave.
    if (!m.admitted) continue;
    session.Send(Presence(*arena, m));
    // The presence is filled without a position, so a move relay gives the last one that Act
    // stored.
    session.Send(pf::EncodeMoveRelay(m.robot->userId, static_cast<std::uint16_t>(m.robot->x),
                                     static_cast<std::uint16_t>(m.robot->y), m.robot->direction));
  }
  // Sent before the newcomer joins the members, or it would be shown itself as a rival.
  if (member.admitted) SendAll(*arena, Presence(*arena, member));
  // `member` is moved from here; the lines below must go through members.back().
  arena->members.push_back(std::move(member));
  Log("%s: entered the %s %u%s", session.Describe().c_str(), NameOf(arena->kind), arena->room,
      arena->members.back().admitted ? "" : " to watch");
  // Start needs the newcomer among the members already, as it sends the Velka start frame to those
  // it finds. The branch below covers a round already running, so the frame goes out once either
  // way.
  if (!arena->running) Start(*arena);
  // A Velka robot admitted into a running round starts with it.
  else if (arena->kind == Kind::kVelka && arena->members.back().admitted)
    session.Send(protocol::EncodeEmpty(pe::id::kStart));
}

void Events::Leave(Session& session) {
  // After End the session is only in finished_ and in no arena, so for such a player this line is
  // the whole leave.
  finished_.erase(&session);
  Member* member = nullptr;
  Arena* arena = ArenaOf(session, &member);
  if (!arena) return;
  // Both values are read before the erase, which destroys the member and its robot.
  const bool seen = member->admitted;
  const std::uint32_t userId = member->robot->userId;
  arena->members.erase(std::find_if(arena->members.begin(), arena->members.end(),
                                    [&](const Member& m) { return &m.robot->session == &session; }));
  // The member is already out, so only those who stay are told. The round itself goes on to its
  // end timer even when the arena is now empty.
  if (seen) SendAll(*arena, pf::EncodeUserLeave(userId));
}

// ---- The round -------------------------------------------------------------------

void Events::Start(Arena& arena) {
  arena.running = true;
  arena.kills[0] = arena.kills[1] = 0;
  // In milliseconds: 600 s give 600000, and the August contest is decided at 592000. A round of 8
  // s or less has no contest.
  const std::int64_t lengthMs = static_cast<std::int64_t>(eventSeconds_) * 1000;
  arena.endTimer = clock_.After(static_cast<int>(lengthMs), [this, &arena] { End(arena); });
  if (arena.kind == Kind::kAugust && lengthMs > kContestLeadMs)
    arena.contestTimer =
        clock_.After(static_cast<int>(lengthMs - kContestLeadMs), [this, &arena] { DecideContest(arena); });
  if (arena.kind == Kind::kVelka)
    for (Member& m : arena.members)
      if (m.admitted) m.robot->session.Send(protocol::EncodeEmpty(pe::id::kStart));
  Log("%s %u: a round of %d s begins", NameOf(arena.kind), arena.room, eventSeconds_);
}

// Clears the arena's kills but not the members' scores. Kills made in the seconds left add up
// again, and Start zeroes them for the next round.
void Events::DecideContest(Arena& arena) {
  arena.contestTimer.reset();
  const ContestResult result = ContestOf(arena.kills[0], arena.kills[1]);
  SendAll(arena, pe::EncodeTeamPoints(result.flag, result.amount));
  Log("%s: the contest ends %d to %d", NameOf(arena.kind), arena.kills[0], arena.kills[1]);
  arena.kills[0] = arena.kills[1] = 0;
}

// The order matters: the end frame needs the members still in place, and their sessions must be
// noted before clear() destroys the robots that refer to them. With `running` false, the next
// entry starts a new round.
void Events::End(Arena& arena) {
  arena.endTimer.reset();
  arena.contestTimer.reset();
  arena.running = false;
  SendAll(arena, protocol::EncodeEmpty(pe::id::kEnd));
  for (Member& m : arena.members) finished_.insert(&m.robot->session);
  arena.members.clear();
  Log("%s %u: the round is over", NameOf(arena.kind), arena.room);
}

// ---- The robots' actions ---------------------------------------------------------

void Events::Act(Session& session, const pf::UserAction& action) {
  Member* member = nullptr;
  Arena* arena = ArenaOf(session, &member);
  if (!arena || !member->admitted) return session.Refuse("an event action of a robot not in play");
  if (action.direction >= kDirections) return session.Refuse("an event action with no direction");
  field::Robot& robot = *member->robot;
  // Kept for later newcomers, whom Enter tells where each robot stands. It is stored before the
  // kind of action is looked at, so a refused shot still updates it.
  robot.x = action.x;
  robot.y = action.y;
  robot.direction = action.direction;
  // The mover knows its own position and is left out; a shot, further down, goes to the shooter as
  // well.
  if (action.action == pf::action::kMove)
    return SendAll(*arena, pf::EncodeMoveRelay(robot.userId, action.x, action.y, action.direction), &session);
  if (action.action != pf::action::kFire) return session.Refuse("a drop or pick-up in an event");
  if (action.weapon == pf::action::kSpecialWeapon) return session.Refuse("a special weapon in an event");
  const auto shot = field::ShotOf(robot, action);
  if (!shot) return session.Refuse("an event shot of weapon %u, which its preset has not", action.partId);
  SendAll(*arena, pf::EncodeShotRelay(*shot));
}

void Events::Chat(Session& session, std::uint8_t id, std::string_view text) {
  // Watchers may talk too: only membership is asked for. The frame id is the caller's and goes out
  // unchanged.
  Arena* arena = ArenaOf(session);
  if (!arena) return session.Refuse("an event chat line outside an event");
  SendAll(*arena, protocol::EncodeTextPair(id, session.name(), text));
}

void Events::ChangeEquipment(Session& session, const pf::EquipChange& change) {
  Member* member = nullptr;
  Arena* arena = ArenaOf(session, &member);
  if (!arena || !member->admitted || !kind::IsPart(change.kind))
    return session.Refuse("an event equipment change of a robot not in play");
  const field::Robot& robot = *member->robot;
  // The change is passed on but not applied to the server's robot, so the attack and defence sent
  // are those of the preset.
  SendAll(*arena,
          pf::EncodePartChange({robot.userId, change.kind, change.itemId, robot.Attack(), robot.Defence()}),
          &session);
}

void Events::Defeated(Session& session, const pf::DefeatReport& report) {
  // The report comes from the robot that was defeated, so the sender is the victim and only the
  // attacker is looked up.
  Member* victim = nullptr;
  Arena* arena = ArenaOf(session, &victim);
  if (!arena || !victim->admitted) return session.Refuse("an event defeat of a robot not in play");
  // The kill counts for the attacker it names when that one plays here; else it blew itself up.
  Member* killer = victim;
  for (Member& m : arena->members)
    if (m.admitted && m.robot->userId == report.attacker && &m != victim) killer = &m;
  // Index 0 holds team 2's kills and index 1 team 3's, the order DecideContest reads. When the
  // victim is its own killer nothing is counted, and the frame below names it twice with 0 in
  // place of 1.
  if (killer != victim) {
    ++killer->score;
    ++arena->kills[killer->team == pe::kTeam2 ? 0 : 1];
  }
  SendAll(*arena,
          pf::EncodeDefeat({victim->robot->userId, killer->robot->userId, killer != victim ? 1 : 0, 0}));
}

}  // namespace server::modes

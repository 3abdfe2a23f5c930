/*
 * Keeps the match rooms from creation to the end of the fight. A room goes through Create, Join
 * and Start; then each player's Enter loads its robot, and the second one makes Meet introduce
 * them. Actions are relayed between the two seats until End marks the room over and moves the
 * stake. A started room stays, with its number in use, until OnLocation has emptied both seats.
 * Most calls begin with RoomOf, so a session may sit in one room only, which Create and Join see
 * to.
 */
#include "game/modes/Matches.h"

#include <algorithm>

#include "Log.h"
#include "game/Session.h"
#include "game/field/Field.h"
#include "game/field/Rules.h"
#include "game/field/Shots.h"
#include "game/modes/MatchRules.h"
#include "protocol/Messages.h"

namespace server::modes {

namespace pf = protocol::field;
namespace pm = protocol::match;
namespace kind = protocol::field::kind;

namespace {

// Indexes into a room's seats; the other player is at 1 - seat, which SendOther and WinnerAgainst
// rely on.
constexpr int kOwner = 0, kChallenger = 1;
// The directions a robot faces (the clients index tables with them).
constexpr int kDirections = 36;

// Clamps where a plain cast would wrap: -5 becomes 0 and 70000 becomes 65535.
std::uint16_t U16(int v) { return static_cast<std::uint16_t>(std::clamp(v, 0, 0xFFFF)); }

protocol::Bytes Answer(std::uint8_t id, bool yes) { return protocol::EncodeByte(id, yes ? 1 : 0); }

}  // namespace

Matches::~Matches() = default;

// `seat` is written only when the session is found, so callers must test the room before they
// trust it.
Matches::Room* Matches::RoomOf(const Session& session, int* seat) const {
  for (const auto& room : rooms_)
    for (int s = 0; s < 2; ++s)
      if (room->seats[s].session == &session) {
        if (seat) *seat = s;
        return room.get();
      }
  return nullptr;
}

Matches::Room* Matches::FindRoom(std::uint32_t number) const {
  for (const auto& room : rooms_)
    if (room->number == number) return room.get();
  return nullptr;
}

// A player without a character has 0, which CanStake turns down for any stake, as a stake is at
// least 1.
std::int64_t Matches::MoneyOf(const Session& session) const {
  std::int64_t money = 0;
  storage_.Transact([&](Transaction& t) {
    auto character = t.LoadCharacter(session.account());
    if (character) money = character->money;
    return true;
  });
  return money;
}

// A seat may be empty, before a challenger joins or after a player has left.
void Matches::SendBoth(Room& room, const protocol::Bytes& frame) const {
  for (Seat& seat : room.seats)
    if (seat.session) seat.session->Send(frame);
}

void Matches::SendOther(Room& room, int seat, const protocol::Bytes& frame) const {
  if (Session* other = room.seats[1 - seat].session) other->Send(frame);
}

// ---- The mission room ------------------------------------------------------------

void Matches::SendList(Session& asker) const {
  for (const auto& room : rooms_) {
    // A started room is hidden but still holds its number. A room with a challenger that has not
    // started is listed all the same; Join refuses it as full.
    if (room->started || !room->seats[kOwner].session) continue;
    asker.Send(pm::EncodeRoomEntry(
        {room->number, room->kind, room->stake, room->seats[kOwner].session->name(), room->title}));
  }
}

void Matches::Create(Session& owner, const pm::CreateRequest& request) {
  const char* refusal = nullptr;
  // Started rooms are counted too, so a number is free again only when its room is erased. With 0,
  // 1 and 3 in use, the new room gets 2.
  std::vector<std::uint32_t> used;
  for (const auto& room : rooms_) used.push_back(room->number);
  const auto number = FreeRoomNumber(used);
  // The first rule that fails gives the reason; nothing has been changed by then.
  if (RoomOf(owner)) refusal = "a second match room";
  else if (!pm::IsKind(request.kind)) refusal = "a match room of no kind";
  else if (!CanStake(request.stake, MoneyOf(owner))) refusal = "a match room with a stake it cannot pay";
  else if (!number) refusal = "a match room past the list's end";
  if (refusal) {
    owner.Refuse("%s", refusal);
    return owner.Send(Answer(pm::id::kCreate, false));
  }
  auto room = std::make_unique<Room>();
  room->number = *number;
  room->kind = request.kind;
  room->stake = request.stake;
  room->title = request.title;
  room->seats[kOwner].session = &owner;
  rooms_.push_back(std::move(room));
  owner.Send(Answer(pm::id::kCreate, true));
}

void Matches::Join(Session& challenger, const pm::JoinRequest& request) {
  Room* room = FindRoom(request.number);
  const char* refusal = nullptr;
  // The order matters: the room must be known to exist before its fields are read, and the stake
  // comes last, so that storage is read only for a join that is otherwise in order.
  if (RoomOf(challenger)) refusal = "a join from a match room";
  else if (!room) refusal = "a join of a match room that is not there";
  else if (room->started) refusal = "a join of a started match";
  else if (room->seats[kChallenger].session) refusal = "a join of a full match room";
  else if (room->kind != request.kind) refusal = "a join of a match room of another kind";
  else if (!CanStake(room->stake, MoneyOf(challenger))) refusal = "a join with a stake it cannot pay";
  if (refusal) {
    challenger.Refuse("%s", refusal);
    return challenger.Send(Answer(pm::id::kJoin, false));
  }
  room->seats[kChallenger].session = &challenger;
  challenger.Send(Answer(pm::id::kJoin, true));
  // The owner gets the same frame id with the challenger's name in it, where the challenger gets a
  // yes or no byte.
  room->seats[kOwner].session->Send(protocol::EncodeText(pm::id::kJoin, challenger.name()));
}

void Matches::Start(Session& owner) {
  int seat = 0;
  Room* room = RoomOf(owner, &seat);
  if (!room || seat != kOwner || room->started) return owner.Refuse("a match start from no room of its own");
  Session* challenger = room->seats[kChallenger].session;
  if (!challenger) return owner.Refuse("a match start without a challenger");
  // Checked again for both, since their money may have changed after the room was made and joined.
  if (!CanStake(room->stake, MoneyOf(owner)) || !CanStake(room->stake, MoneyOf(*challenger)))
    return owner.Refuse("a match start with a stake that a player cannot pay");
  // From here on the room is off the list and InRoom is false; leaving it counts as giving up the
  // match.
  room->started = true;
  SendBoth(*room, protocol::EncodeEmpty(pm::id::kStart));
  Log("match room %u: %s against %s, stake %d", room->number, owner.name().c_str(),
      challenger->name().c_str(), room->stake);
}

void Matches::LeaveRoom(Session& session) {
  int seat = 0;
  Room* room = RoomOf(session, &seat);
  if (!room) return;
  // OnLocation calls back here only for a room that has not started, so the two cannot go round in
  // a circle.
  if (room->started) return OnLocation(session, 0);
  // The other sees the room closed (the challenger) or its challenger gone (the owner).
  SendOther(*room, seat, protocol::EncodeEmpty(pm::id::kLeave));
  // A challenger's leaving frees its seat for another one; an owner's leaving removes the whole
  // room, together with the challenger's seat.
  if (seat == kChallenger) {
    room->seats[kChallenger].session = nullptr;
    return;
  }
  rooms_.erase(std::find_if(rooms_.begin(), rooms_.end(), [&](const auto& r) { return r.get() == room; }));
}

bool Matches::InRoom(const Session& session) const {
  const Room* room = RoomOf(session);
  // False once the match has started, although the session still has its seat.
  return room && !room->started;
}

void Matches::RoomChat(Session& from, std::string_view text) {
  if (Room* room = RoomOf(from))
    SendBoth(*room, protocol::EncodeTextPair(pm::id::kRoomChat, from.name(), text));
}

void Matches::RoomWhisper(Session& from, std::string_view target, std::string_view text) {
  // Both seats are searched, so a whisper to one's own name comes back to the sender. With no room
  // or no such name, control falls through to the refusal.
  if (Room* room = RoomOf(from))
    for (Seat& seat : room->seats)
      if (seat.session && seat.session->name() == target)
        return seat.session->Send(protocol::EncodeTextPair(pm::id::kRoomWhisper, from.name(), text));
  from.Refuse("a match room whisper to a player not in the room");
}

// ---- The match -------------------------------------------------------------------

bool Matches::LoadRobot(field::Robot& robot) const {
  const AccountId account = robot.session.account();
  const bool loaded = storage_.Transact([&](Transaction& t) {
    auto character = t.LoadCharacter(account);
    if (!character) return false;
    robot.character = *character;
    robot.equipped = {};
    for (Item& item : t.ListItems(account, ItemPlace::kEquipped)) {
      // IsPart comes first because the kind is used as an index into `equipped`. Special weapons
      // are left out, and of two items of one kind the first listed stays.
      if (!kind::IsPart(item.kind) || item.kind == kind::kSpecialWeapon || robot.equipped[item.kind])
        continue;
      // The match is fought at full strength: nothing of it is kept.
      const auto* full =
          catalogue_.Part(static_cast<std::uint8_t>(item.kind), static_cast<std::uint16_t>(item.itemId));
      // Only the loaded copy is filled up. A part that is unknown or has no durability in the
      // catalogue keeps its stored energy.
      if (full && full->values.durability > 0) item.energy = full->values.durability;
      robot.equipped[item.kind] = item;
    }
    return true;
  });
  if (!loaded) return false;
  // Waits until the parts are loaded, as the weapon is chosen from this robot's equipment.
  robot.SelectWeapon();
  return true;
}

void Matches::Enter(Session& session) {
  int seat = 0;
  Room* room = RoomOf(session, &seat);
  if (!room || !room->started) return session.Refuse("a match entry without a started match room");
  Seat& own = room->seats[seat];
  if (own.robot) return session.Refuse("a second match entry");
  const std::int64_t account = session.account().value;
  // The account number serves as the user id in the frames, so it must be positive and below the
  // ids of non-players.
  if (account <= 0 || account >= pf::kFirstNonPlayerId)
    return session.Refuse("a match entry past the user ids");
  auto robot = std::make_unique<field::Robot>(session, static_cast<std::uint32_t>(account), catalogue_);
  // The seat gets its robot only after loading has worked; a failed entry leaves it empty, so
  // Playing stays false and the player may enter again.
  if (!LoadRobot(*robot)) return session.Refuse("a match entry of a player with no character");
  own.robot = std::move(robot);
  session.Send(pm::EncodeOwnId(own.robot->userId));
  field::Field::SendRobotData(*own.robot);
  // The other may have left, or the match been decided, before this player came in. End sends kEnd
  // only to a winner whose robot is there, so a late one gets it here.
  if (room->over) return session.Send(protocol::EncodeEmpty(pm::id::kEnd));
  Meet(*room);
}

bool Matches::Playing(const Session& session) const {
  int seat = 0;
  const Room* room = RoomOf(session, &seat);
  return room && room->seats[seat].robot;
}

void Matches::Meet(Room& room) {
  const field::Robot* a = room.seats[kOwner].robot.get();
  const field::Robot* b = room.seats[kChallenger].robot.get();
  // Called after each entry: the first finds the other seat without a robot and stops here, the
  // second introduces both.
  if (!a || !b) return;
  // Runs twice with the roles swapped, so each player is sent the other one.
  for (auto [to, of] : {std::pair{a, b}, std::pair{b, a}}) {
    const pf::UserEnter seen = of->Presence();
    to->session.Send(
        pm::EncodeOpponent({seen.name, seen.userId, seen.body, seen.rightWeapon, seen.leftWeapon, seen.score,
                            seen.kills, seen.deaths, seen.points, seen.attack, seen.defence}));
    // The opponent frame is filled without a position, so a move relay follows, under the match's
    // own action id.
    to->session.Send(
        pm::Rekeyed(pf::EncodeMoveRelay(of->userId, U16(of->x), U16(of->y), of->direction), pm::id::kAction));
  }
}

void Matches::Act(Session& session, const pf::UserAction& action) {
  int seat = 0;
  Room* room = RoomOf(session, &seat);
  field::Robot* robot = room ? room->seats[seat].robot.get() : nullptr;
  if (!robot) return session.Refuse("a match action outside a match");
  // Until its client has left, a robot of an ended match still reports.
  if (room->over) return;
  if (action.direction >= kDirections) return session.Refuse("a match action with no direction");
  // Kept so that Meet can place a robot that moved before its opponent came in.
  robot->x = action.x;
  robot->y = action.y;
  robot->direction = action.direction;
  switch (action.action) {
    case pf::action::kMove:
      // The mover already knows its move; shots below go to both players, the shooter included.
      return SendOther(*room, seat,
                       pm::Rekeyed(pf::EncodeMoveRelay(robot->userId, action.x, action.y, action.direction),
                                   pm::id::kAction));
    case pf::action::kFire: {
      // LoadRobot fits no special weapon, so this shot is built from the report alone and does not
      // go through ShotOf.
      if (action.weapon == pf::action::kSpecialWeapon)
        return SendBoth(*room, pm::Rekeyed(pf::EncodeSpecialRelay(robot->userId, action), pm::id::kAction));
      const auto shot = field::ShotOf(*robot, action);
      if (!shot) return session.Refuse("a match shot of weapon %u, which it has not equipped", action.partId);
      return SendBoth(*room, pm::Rekeyed(pf::EncodeShotRelay(*shot), pm::id::kAction));
    }
    default: return session.Refuse("a drop or pick-up in a match, which has no items");
  }
}

void Matches::Chat(Session& session, std::string_view text) {
  int seat = 0;
  Room* room = RoomOf(session, &seat);
  // `over` is not asked for, so the players can still talk after the match is decided.
  if (!room || !room->seats[seat].robot) return session.Refuse("a match chat line outside a match");
  SendBoth(*room, protocol::EncodeTextPair(pm::id::kChat, session.name(), text));
}

void Matches::ChangeEquipment(Session& session, const pf::EquipChange& change) {
  int seat = 0;
  Room* room = RoomOf(session, &seat);
  field::Robot* robot = room ? room->seats[seat].robot.get() : nullptr;
  if (!robot || !kind::IsPart(change.kind)) return session.Refuse("a match equipment change outside a match");
  if (room->over) return;
  // Passed on without changing the server's robot: attack and defence are still those of the
  // equipment loaded at entry.
  SendOther(*room, seat,
            pm::Rekeyed(pf::EncodePartChange(
                            {robot->userId, change.kind, change.itemId, robot->Attack(), robot->Defence()}),
                        pm::id::kPartChange));
}

void Matches::Defeated(Session& session) {
  int seat = 0;
  Room* room = RoomOf(session, &seat);
  if (!room || !room->seats[seat].robot) return session.Refuse("a match defeat outside a match");
  // The other's report after the first one's ends nothing.
  if (!room->over) End(*room, seat, false);
}

void Matches::Forfeit(Session& session) {
  int seat = 0;
  Room* room = RoomOf(session, &seat);
  // Does nothing for a player without a robot in a match or after the end, so a leave that follows
  // a defeat costs no second stake.
  if (room && room->seats[seat].robot && !room->over) End(*room, seat, true);
}

void Matches::End(Room& room, int loser, bool departed) {
  // Set before anything else; Defeated, Forfeit and OnLocation test it, so the stake is paid once.
  room.over = true;
  const int winner = WinnerAgainst(loser);
  Session* lost = room.seats[loser].session;
  Session* won = room.seats[winner].session;
  const auto userIdOf = [](const Session* s) {
    return s ? static_cast<std::uint32_t>(s->account().value) : 0u;
  };
  std::int64_t paid = 0;
  // Needs both sessions still in their seats, which is why OnLocation calls End before it clears
  // the seat.
  if (lost && won) {
    const bool kept = storage_.Transact([&](Transaction& t) {
      auto loserCharacter = t.LoadCharacter(lost->account());
      auto winnerCharacter = t.LoadCharacter(won->account());
      if (!loserCharacter || !winnerCharacter) return false;
      // Worked out from the money in this same transaction, not from what was checked at the
      // start: a loser who has 300 left of a stake of 500 pays 300.
      paid = StakePaid(room.stake, loserCharacter->money, winnerCharacter->money);
      return t.AddMoney(lost->account(), Money::kMoney, -paid) &&
             t.AddMoney(won->account(), Money::kMoney, paid);
    });
    // The transaction may fail after `paid` was set, and then no money has moved.
    if (!kept) paid = 0;
    Log("match room %u: %s won against %s%s, %lld paid", room.number, won->name().c_str(),
        lost->name().c_str(), departed ? ", who left" : "", static_cast<long long>(paid));
  }
  // The one who left gets no frame, and there is no defeat to show. A winner who has not entered
  // yet gets its end frame from Enter.
  if (departed) {
    if (won && room.seats[winner].robot) won->Send(protocol::EncodeEmpty(pm::id::kEnd));
    return;
  }
  // A loser without a robot counts as having 0 points.
  const field::Robot* victim = room.seats[loser].robot.get();
  const auto score = field::ScoreOfKill(victim ? victim->character.points : 0);
  SendBoth(room, pm::Rekeyed(pf::EncodeDefeat({userIdOf(lost), userIdOf(won), score.value, score.points}),
                             pm::id::kDefeat));
}

void Matches::OnLocation(Session& session, std::uint8_t place) {
  // Any other location means the player has left: a room not yet started is closed or freed, a
  // started match is lost unless it is already over.
  if (place == protocol::location::kMatchRoom) return;
  int seat = 0;
  Room* room = RoomOf(session, &seat);
  if (!room) return;
  if (!room->started) return LeaveRoom(session);
  if (!room->over) End(*room, seat, true);
  // Destroys the player's robot and frees the session for another room. The room remains for the
  // other player and goes when both seats are empty.
  room->seats[seat] = Seat{};
  if (!room->seats[0].session && !room->seats[1].session)
    rooms_.erase(std::find_if(rooms_.begin(), rooms_.end(), [&](const auto& r) { return r.get() == room; }));
}

// Handled as a move to location 0, so it leaves the room or forfeits the match, and no seat keeps
// a pointer to the session.
void Matches::Gone(Session& session) { OnLocation(session, 0); }

}  // namespace server::modes

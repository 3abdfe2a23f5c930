/*
 * Takes an incoming frame to the code that serves it. RouteFrame first offers it to the field,
 * match and event code, depending on where the player is, then looks its id up in kRoutes, checks
 * that the player is where the frame belongs and that chat keeps its pace, and calls the handler.
 * A handler decodes the payload, refuses a malformed one and passes the rest to the room in World
 * that does the work. Location frames steer all this: they set the session's location and move it
 * in and out of rooms, which decides how later frames are read.
 */
#include "game/Routes.h"

#include <array>

#include "game/Session.h"
#include "game/World.h"
#include "game/field/FieldRoutes.h"
#include "game/modes/EventRoutes.h"
#include "game/modes/MatchRoutes.h"
#include "protocol/Cp949.h"
#include "protocol/Economy.h"
#include "protocol/Match.h"
#include "protocol/Messages.h"
#include "protocol/Missions.h"

namespace server {
namespace {

namespace id = protocol::id;
namespace location = protocol::location;
using protocol::FrameView;

// Where a player must be for a frame to be taken.
enum class Where {
  kAnywhere,
  kScreens,       // listed in the screens (not in a game)
  kStrategyRoom,  // a member of the strategy room
};

using Handler = void (*)(World&, Session&, const FrameView&);

struct Route {
  Where where = Where::kAnywhere;
  Handler handle = nullptr;
  Pace pace = Pace::kFrame;
};

// The two places outside the screens: OnLocation takes a player who goes to either off the
// screens' list, and puts one who goes elsewhere on it.
bool IsGamePlace(std::uint8_t place) { return place == location::kField || place == location::kEventField; }

// A chat text the clients can show: CP949 text within the chat line's limit.
bool IsChatText(const std::string& text) { return protocol::IsCp949Text(text); }

// ---- Where the player is -------------------------------------------------------

void OnLocation(World& world, Session& session, const FrameView& frame) {
  auto place = protocol::DecodeByte(frame);
  // Checked before anything changes, so the code below sees only places from 1 to kLast.
  if (!place || *place == 0 || *place > location::kLast)
    return session.Refuse("a location frame with no place");
  // RouteFrame reads this location to choose a table, so it can change how the very next frame is
  // understood.
  session.SetLocation(*place);
  // The Leave calls here and below are made without asking whether the player was there, so each
  // has to accept a session that is not a member.
  if (*place != location::kField) {
    world.field().Leave(session);
    world.modes().Leave(session);
  }
  if (*place != location::kStrategyRoom) world.strategyRoom().Leave(session);
  world.matches().OnLocation(session, *place);
  if (*place != location::kEventField) world.events().Leave(session);
  // Once off this list, a player fails the Where::kScreens check until a later location frame
  // calls Enter.
  if (IsGamePlace(*place)) world.interface().Leave(session);
  else world.interface().Enter(session);
}

void OnUserList(World& world, Session& session, const FrameView& frame) {
  if (!protocol::DecodeEmpty(frame)) return session.Refuse("a user list request with a payload");
  world.interface().SendUserList(session);
}

// ---- The lobby -------------------------------------------------------------------

// Id 1 in the screens: the lobby's entry (one byte) or the storage's list request (none).
void OnLobbyEnterOrStorageList(World& world, Session& session, const FrameView& frame) {
  // The payload alone tells the two apart: none asks for the storage's list, one byte is the
  // lobby's entry, which gets no answer, and anything else is refused.
  if (protocol::DecodeEmpty(frame)) return world.warehouse().SendList(session);
  if (!protocol::DecodeByte(frame)) session.Refuse("a lobby entry without its byte");
}

void OnLobbyBoardRefresh(World&, Session& session, const FrameView& frame) {
  if (!protocol::DecodeEmpty(frame)) return session.Refuse("a board request with a payload");
  session.Send(protocol::EncodeEmpty(id::kLobbyBoardRefresh));
}

void OnLobbyBoardClose(World&, Session& session, const FrameView& frame) {
  if (!protocol::DecodeEmpty(frame)) session.Refuse("a board close with a payload");
}

void OnLobbyEventState(World& world, Session& session, const FrameView& frame) {
  if (!protocol::DecodeEmpty(frame)) return session.Refuse("an event state request with a payload");
  session.Send(protocol::EncodeByte(id::kLobbyEventState, world.eventState()));
}

// The resident-number check leads to the lobby without an answer; nothing
// of the number is kept or logged.
void OnIdCheck(World&, Session& session, const FrameView& frame) {
  if (!protocol::DecodeTextPair(frame, protocol::kResidentPartMax, protocol::kResidentPartMax))
    session.Refuse("a malformed resident-number check");
}

// ---- Chat ------------------------------------------------------------------------

void OnChatLine(World& world, Session& session, const FrameView& frame) {
  auto text = protocol::DecodeText(frame, protocol::kMaxChatText);
  if (!text || !IsChatText(*text)) return session.Refuse("a malformed chat line");
  // A player joins the strategy room while on the screens' list, since its entry is a kScreens
  // frame. The strategy room is therefore asked first, or its talk would go to the screens' chat.
  if (world.strategyRoom().Contains(session)) world.strategyRoom().Chat(session, *text);
  else if (world.interface().Contains(session)) world.interface().Chat(session, *text);
  else session.Refuse("a chat line in a game");
}

void OnWhisper(World& world, Session& session, const FrameView& frame) {
  auto whisper = protocol::DecodeTextPair(frame, protocol::kMaxGameId, protocol::kMaxChatText);
  if (!whisper || !IsChatText(whisper->second)) return session.Refuse("a malformed whisper");
  world.interface().Whisper(session, whisper->first, whisper->second);
}

// ---- The trading screens: storage, weapon store, bank, mission room ------------

void OnAccountStatus(World& world, Session& session, const FrameView& frame) {
  if (!protocol::DecodeEmpty(frame)) return session.Refuse("an account request with a payload");
  world.bank().SendAccount(session);
}

void OnBankTrade(World& world, Session& session, const FrameView& frame) {
  std::optional<std::int32_t> amount = protocol::DecodeAmount(frame);
  if (!amount) return session.Refuse("a malformed bank trade");
  // Three ids share this handler, and what the amount means comes from the id alone. kRoutes sends
  // only deposits, withdrawals and ore sales here, so the last branch is the sale; a fourth id
  // routed here would sell ore.
  if (frame.id == id::kBankDeposit) world.bank().Deposit(session, *amount);
  else if (frame.id == id::kBankWithdrawal) world.bank().Withdraw(session, *amount);
  else world.bank().SellOre(session, *amount);
}

void OnStoreList(World& world, Session& session, const FrameView& frame) {
  auto request = protocol::DecodeListRequest(frame);
  if (!request) return session.Refuse("a malformed store list request");
  world.armory().SendList(session, *request);
}

void OnStoreBuy(World& world, Session& session, const FrameView& frame) {
  auto request = protocol::DecodeItemKind(frame);
  if (!request) return session.Refuse("a malformed purchase");
  world.armory().Buy(session, *request);
}

void OnStoreSell(World& world, Session& session, const FrameView& frame) {
  auto request = protocol::DecodeSellRequest(frame);
  if (!request) return session.Refuse("a malformed sale");
  world.armory().Sell(session, *request);
}

void OnStorageLayout(World& world, Session& session, const FrameView& frame) {
  auto entry = protocol::DecodeLayoutEntry(frame);
  if (!entry) return session.Refuse("a malformed storage layout");
  // One frame carries one part, and any other frame that gets as far as kRoutes ends the layout:
  // RouteFrame calls Flush before its handler. Two layout frames and a sale give TakeLayout,
  // TakeLayout, Flush, Sell, so the sale comes after the layout sent ahead of it.
  world.warehouse().TakeLayout(session, *entry);
}

void OnRepairPrice(World& world, Session& session, const FrameView& frame) {
  auto c = protocol::DecodeRepairPriceRequest(frame);
  if (!c) return session.Refuse("a malformed repair price request");
  world.warehouse().SendRepairPrice(session, *c);
}

void OnRepair(World& world, Session& session, const FrameView& frame) {
  auto request = protocol::DecodeRepairRequest(frame);
  if (!request) return session.Refuse("a malformed repair");
  world.warehouse().Repair(session, *request);
}

void OnRefillPrice(World& world, Session& session, const FrameView& frame) {
  auto request = protocol::DecodeItemKind(frame);
  if (!request) return session.Refuse("a malformed refill price request");
  world.warehouse().SendRefillPrice(session, *request);
}

void OnRefill(World& world, Session& session, const FrameView& frame) {
  auto request = protocol::DecodeRefillRequest(frame);
  if (!request) return session.Refuse("a malformed refill");
  world.warehouse().Refill(session, *request);
}

void OnResetUserData(World& world, Session& session, const FrameView& frame) {
  if (!protocol::DecodeEmpty(frame)) return session.Refuse("a reset with a payload");
  world.warehouse().Reset(session);
}

// The mission room's entry: its lists are asked for by their own frames.
void OnMissionRoomEnter(World&, Session& session, const FrameView& frame) {
  if (!protocol::DecodeEmpty(frame)) session.Refuse("a mission room entry with a payload");
}

// ---- The solo missions ------------------------------------------------------------

void OnSoloReward(World& world, Session& session, const FrameView& frame) {
  auto reward = protocol::mission::DecodeSoloReward(frame);
  if (!reward) return session.Refuse("a malformed solo mission reward");
  world.modes().solo().Reward(session, *reward);
}

void OnSoloLeave(World& world, Session& session, const FrameView& frame) {
  if (!protocol::DecodeEmpty(frame)) return session.Refuse("a solo mission leave with a payload");
  world.modes().solo().Leave(session);
}

// ---- The strategy room -----------------------------------------------------------

void OnTacticsEnter(World& world, Session& session, const FrameView& frame) {
  if (!protocol::DecodeEmpty(frame)) return session.Refuse("a strategy room entry with a payload");
  // kRoutes lets this frame through from any screen, so the location is tested here as well. The
  // order is therefore a location frame for the strategy room, then this one, and only then the
  // pen and the strokes.
  if (session.location() != location::kStrategyRoom)
    return session.Refuse("a strategy room entry from elsewhere");
  world.strategyRoom().Join(session);
}

void OnTacticsOwner(World& world, Session& session, const FrameView& frame) {
  if (!protocol::DecodeEmpty(frame)) return session.Refuse("a pen request with a payload");
  world.strategyRoom().TakePen(session);
}

void OnStroke(World& world, Session& session, const FrameView& frame) {
  // The erase, brush and segment ids all come here. DecodeStroke gets the whole frame, so it has
  // the id at hand to tell them apart.
  auto stroke = protocol::DecodeStroke(frame);
  if (!stroke) return session.Refuse("a malformed stroke");
  world.strategyRoom().Stroke(session, *stroke);
}

constexpr std::array<Route, 256> MakeRoutes() {
  // One entry per value of a one-byte id, all without a handler at first. A new screen frame is
  // served only once it has a line here, and a second line for the same id would quietly replace
  // the first.
  std::array<Route, 256> routes{};
  routes[id::kLocation] = {Where::kAnywhere, &OnLocation};
  routes[id::kUserList] = {Where::kAnywhere, &OnUserList};
  routes[id::kLobbyEnter] = {Where::kScreens, &OnLobbyEnterOrStorageList};
  routes[id::kLobbyBoardRefresh] = {Where::kScreens, &OnLobbyBoardRefresh};
  routes[id::kLobbyBoardClose] = {Where::kScreens, &OnLobbyBoardClose};
  routes[id::kLobbyEventState] = {Where::kScreens, &OnLobbyEventState};
  routes[id::kIdCheck] = {Where::kScreens, &OnIdCheck};
  // Open anywhere because OnChatLine itself finds the room a line belongs to and refuses one sent
  // from neither.
  routes[id::kChatLine] = {Where::kAnywhere, &OnChatLine, Pace::kChat};
  routes[id::kWhisper] = {Where::kScreens, &OnWhisper, Pace::kChat};
  routes[id::kTacticsEnter] = {Where::kScreens, &OnTacticsEnter};
  // These four need membership and not just the location, so they are refused until OnTacticsEnter
  // has joined the player.
  routes[id::kTacticsOwner] = {Where::kStrategyRoom, &OnTacticsOwner};
  routes[id::kWhiteboardErase] = {Where::kStrategyRoom, &OnStroke};
  routes[id::kWhiteboardBrush] = {Where::kStrategyRoom, &OnStroke};
  routes[id::kWhiteboardSegment] = {Where::kStrategyRoom, &OnStroke};
  // The trading screens.
  routes[id::kAccountStatus] = {Where::kScreens, &OnAccountStatus};
  routes[id::kBankDeposit] = {Where::kScreens, &OnBankTrade};
  routes[id::kBankOreSale] = {Where::kScreens, &OnBankTrade};
  routes[id::kBankWithdrawal] = {Where::kScreens, &OnBankTrade};
  routes[id::kStoreList] = {Where::kScreens, &OnStoreList};
  routes[id::kStoreBuy] = {Where::kScreens, &OnStoreBuy};
  routes[id::kStoreSell] = {Where::kScreens, &OnStoreSell};
  routes[id::kStorageLayout] = {Where::kScreens, &OnStorageLayout};
  routes[id::kRepairPrice] = {Where::kScreens, &OnRepairPrice};
  routes[id::kRepair] = {Where::kScreens, &OnRepair};
  routes[id::kRefillPrice] = {Where::kScreens, &OnRefillPrice};
  routes[id::kRefill] = {Where::kScreens, &OnRefill};
  routes[id::kResetUserData] = {Where::kScreens, &OnResetUserData};
  routes[id::kMissionRoomEnter] = {Where::kScreens, &OnMissionRoomEnter};
  // The match rooms and the match's entry (modes/MatchRoutes.cpp).
  routes[id::kMatchRoomList] = {Where::kScreens, &OnMatchRoomList};
  routes[id::kMatchCreate] = {Where::kScreens, &OnMatchCreate};
  routes[id::kMatchJoin] = {Where::kScreens, &OnMatchJoin};
  routes[id::kMatchStart] = {Where::kScreens, &OnMatchStart};
  routes[id::kMatchLeave] = {Where::kScreens, &OnMatchLeave};
  routes[protocol::match::id::kRoomConfirmed] = {Where::kScreens, &OnMatchRoomConfirmed};
  routes[protocol::match::id::kRoomChat] = {Where::kScreens, &OnMatchRoomChat, Pace::kChat};
  routes[protocol::match::id::kRoomWhisper] = {Where::kScreens, &OnMatchRoomWhisper, Pace::kChat};
  routes[protocol::match::id::kPosition] = {Where::kAnywhere, &OnMatchEnter};
  // The solo missions (played on the client, in the screens as far as the server sees).
  routes[protocol::mission::id::kSoloReward] = {Where::kScreens, &OnSoloReward};
  routes[protocol::mission::id::kSoloLeave] = {Where::kScreens, &OnSoloLeave};
  return routes;
}

constexpr std::array<Route, 256> kRoutes = MakeRoutes();

bool IsWhereItMayBe(World& world, const Session& session, Where where) {
  switch (where) {
    case Where::kAnywhere: return true;
    case Where::kScreens: return world.interface().Contains(session);
    case Where::kStrategyRoom: return world.strategyRoom().Contains(session);
  }
  return false;
}

}  // namespace

// The order of the tests matters. The first table that claims a frame returns at once, so that
// frame skips the place check, the chat pace and the layout's flush further down.
void RouteFrame(World& world, Session& session, const FrameView& frame) {
  // In the field the same ids mean other things: its own table reads them
  // (the frames it does not read are the ones sent anywhere).
  if (session.location() == location::kField && IsFieldFrame(frame.id))
    return RouteFieldFrame(world, session, frame);
  // The id is not enough: a match frame from a player who is not playing goes on down, where
  // kRoutes may still have an entry for it.
  if (IsMatchFrame(frame.id) && world.matches().Playing(session))
    return RouteMatchFrame(world, session, frame);
  // True means the frame has been dealt with and must not be routed again.
  if (TakeVelkaEntry(world, session, frame)) return;
  if (session.location() == location::kEventField && IsEventFrame(frame.id))
    return RouteEventFrame(world, session, frame);
  // The storage's layout comes as one frame per part; any other frame means it is whole.
  if (frame.id != id::kStorageLayout) world.warehouse().Flush(session);
  const Route& route = kRoutes[frame.id];
  // Comes before the place check, since an empty Route says kAnywhere and would pass it, and the
  // call at the end would then go through a null pointer.
  if (!route.handle) return session.Refuse("frame id 0x%02X, which the server does not serve", frame.id);
  if (!IsWhereItMayBe(world, session, route.where))
    return session.Refuse("frame id 0x%02X where the player is not (location %d)", frame.id,
                          session.location());
  // Tested last, so a chat line from the wrong place does not reach TakeChatLine. A line that
  // TakeChatLine turns down is dropped here without a refusal.
  if (route.pace == Pace::kChat && !session.TakeChatLine()) return;
  route.handle(world, session, frame);
}

}  // namespace server

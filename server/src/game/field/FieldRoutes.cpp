/*
 * Turns a session's field frames into calls on the field that session plays in. Each frame first
 * finds its field, a mode's own or the common one; entries and monster hits are dealt with there,
 * before a robot is looked up. Other frames go through a table indexed by frame id, whose handlers
 * decode the payload, refuse it if malformed and pass it on. Between lookup and handler, a shield
 * report that failed to come is settled and chat is held to its pace, so the order of these steps
 * matters.
 */
#include "game/field/FieldRoutes.h"

#include <array>

#include "game/Session.h"
#include "game/Routes.h"
#include "game/World.h"
#include "protocol/Cp949.h"
#include "protocol/Field.h"
#include "protocol/Messages.h"
#include "protocol/Missions.h"

namespace server {
namespace {

namespace pf = protocol::field;
namespace fid = protocol::field::id;
using field::Field;
using field::Robot;
using protocol::FrameView;

using Handler = void (*)(Field&, Robot&, const FrameView&);

// A null handler marks an id that the table does not serve; the pace is the ordinary one unless an
// entry names another.
struct FieldRoute {
  Handler handle = nullptr;
  Pace pace = Pace::kFrame;
};

// One frame id carries four actions, told apart by a field in the payload. An action outside the
// four cases has no effect.
void OnAction(Field& field, Robot& robot, const FrameView& frame) {
  auto action = pf::DecodeUserAction(frame);
  if (!action) return robot.session.Refuse("a malformed player action");
  switch (action->action) {
    case pf::action::kMove: return field.Move(robot, *action);
    case pf::action::kFire: return field.Fire(robot, *action);
    case pf::action::kDrop: return field.Drop(robot, *action);
    case pf::action::kPickUp: return field.PickUp(robot, *action);
  }
}

void OnLeave(Field& field, Robot& robot, const FrameView& frame) {
  if (!protocol::DecodeEmpty(frame)) return robot.session.Refuse("a leave frame with a payload");
  field.Leave(robot.session);
}

void OnChat(Field& field, Robot& robot, const FrameView& frame) {
  auto text = pf::DecodeChat(frame);
  // The text is checked as CP949 before it goes on, so malformed text is refused here and never
  // reaches the field's Chat.
  if (!text || !protocol::IsCp949Text(*text)) return robot.session.Refuse("a malformed chat line");
  field.Chat(robot, *text);
}

void OnShout(Field& field, Robot& robot, const FrameView& frame) {
  auto text = pf::DecodeShout(frame);
  if (!text || !protocol::IsCp949Text(*text)) return robot.session.Refuse("a malformed shout");
  field.Shout(robot, *text);
}

void OnEquipChange(Field& field, Robot& robot, const FrameView& frame) {
  auto change = pf::DecodeEquipChange(frame);
  if (!change) return robot.session.Refuse("a malformed equipment change");
  field.ChangeEquipment(robot, *change);
}

void OnDefeat(Field& field, Robot& robot, const FrameView& frame) {
  auto report = pf::DecodeDefeatReport(frame);
  if (!report) return robot.session.Refuse("a malformed defeat report");
  field.Defeated(robot, *report);
}

// The killer's client reports the kill it was told of; the server counted it.
void OnKillReport(Field&, Robot& robot, const FrameView& frame) {
  // Decoded only to refuse a malformed one; the record was already changed in Field::Defeated, so
  // counting here would count a kill twice.
  if (!pf::DecodeKillReport(frame)) robot.session.Refuse("a malformed kill report");
}

void OnBlockDestroy(Field& field, Robot& robot, const FrameView& frame) {
  auto block = pf::DecodeBlockDestroy(frame);
  if (!block) return robot.session.Refuse("a malformed block report");
  field.DestroyBlock(robot, *block);
}

void OnZoneMove(Field& field, Robot& robot, const FrameView& frame) {
  auto move = pf::DecodeZoneMove(frame);
  if (!move) return robot.session.Refuse("a malformed zone move");
  field.MoveZone(robot, *move);
}

void OnZoneChange(Field& field, Robot& robot, const FrameView& frame) {
  auto change = pf::DecodeZoneChange(frame);
  if (!change) return robot.session.Refuse("a malformed zone change");
  field.AskZoneChange(robot, *change);
}

void OnItemUsed(Field& field, Robot& robot, const FrameView& frame) {
  auto used = pf::DecodeItemUsed(frame);
  if (!used) return robot.session.Refuse("a malformed use report");
  field.ReportUse(robot, *used);
}

// Setting and unsetting an alliance share one payload. The flag is a template parameter so that
// each version is a plain function whose address fits the table.
template <bool kSet>
void OnAlly(Field& field, Robot& robot, const FrameView& frame) {
  auto other = pf::DecodeAllyRequest(frame);
  if (!other) return robot.session.Refuse("a malformed alliance");
  field.Ally(robot, *other, kSet);
}

void OnRepair(Field& field, Robot& robot, const FrameView& frame) {
  auto repair = pf::DecodeRepair(frame);
  if (!repair) return robot.session.Refuse("a malformed repair");
  field.Repair(robot, *repair);
}

// With 256 entries, every 8-bit id is a valid index. Ids not assigned here keep the null handler
// that RouteFieldFrame and IsFieldFrame test for.
constexpr std::array<FieldRoute, 256> MakeFieldRoutes() {
  std::array<FieldRoute, 256> routes{};
  routes[fid::kUserAction] = {&OnAction};
  routes[fid::kLeave] = {&OnLeave};
  routes[fid::kChat] = {&OnChat, Pace::kChat};
  routes[fid::kShout] = {&OnShout, Pace::kChat};
  routes[fid::kEquipChange] = {&OnEquipChange};
  routes[fid::kDefeat] = {&OnDefeat};
  routes[fid::kKillReport] = {&OnKillReport};
  routes[fid::kBlockDestroy] = {&OnBlockDestroy};
  routes[fid::kZoneMove] = {&OnZoneMove};
  routes[fid::kZoneChange] = {&OnZoneChange};
  routes[fid::kItemUsed] = {&OnItemUsed};
  routes[fid::kAllySet] = {&OnAlly<true>};
  routes[fid::kAllyUnset] = {&OnAlly<false>};
  routes[fid::kRepair] = {&OnRepair};
  return routes;
}

constexpr std::array<FieldRoute, 256> kFieldRoutes = MakeFieldRoutes();

// Whether the frame is a use report of the shield.
bool IsShieldReport(const FrameView& frame) {
  auto used = pf::DecodeItemUsed(frame);
  // A use report of another part, or one that cannot be decoded, does not count as the shield's.
  return frame.id == fid::kItemUsed && used && used->kind == pf::kind::kShield;
}

}  // namespace

bool IsFieldFrame(std::uint8_t id) {
  // Entry and monster hit have no table entry because RouteFieldFrame handles them itself, so they
  // must be named here.
  return id == fid::kZoneEnter || id == protocol::monster::id::kHit || kFieldRoutes[id].handle != nullptr;
}

void RouteFieldFrame(World& world, Session& session, const FrameView& frame) {
  // The beginner zone and the multi mission are fields of their own.
  Field* modeField = world.modes().FieldOf(session);
  // A session that is in no mode's field falls back to the world's common one.
  Field& field = modeField ? *modeField : world.field();
  if (frame.id == fid::kZoneEnter) {
    auto request = pf::DecodeZoneEnter(frame);
    if (!request) return session.Refuse("a malformed field entry");
    // Checked before either kind of entry, so a robot already in this field is not entered a
    // second time.
    if (field.Contains(session)) return session.Refuse("a field entry while in the field");
    // The modes are asked first; the common field takes the entry only when they return false.
    if (world.modes().Enter(session, *request)) return;
    return field.Enter(session, *request);
  }
  if (frame.id == protocol::monster::id::kHit) {
    auto hit = protocol::monster::DecodeHit(frame);
    if (!hit) return session.Refuse("a malformed monster hit");
    // Also refuses a session without a mode, since a null `modeField` never equals the mission's
    // address.
    if (modeField != &world.modes().multiMission().field())
      return session.Refuse("a monster hit outside the multi mission");
    return world.modes().multiMission().Hit(session, *hit);
  }
  const FieldRoute& route = kFieldRoutes[frame.id];
  if (!route.handle) return session.Refuse("frame id 0x%02X, which the field does not serve", frame.id);
  // The handlers take a robot by reference, so a session that has not entered stops here.
  Robot* robot = field.Find(session);
  if (!robot) return session.Refuse("frame id 0x%02X before the field entry", frame.id);
  // Its client reports a shield's damage right after the legs', while the
  // shield lasts: any other frame there means the shield broke.
  if (robot->shieldReportDue && !IsShieldReport(frame)) field.ShieldBroke(*robot);
  // This comes after the shield check, so even a chat line that is then dropped for its pace shows
  // that the shield broke. The drop is silent, without a refusal.
  if (route.pace == Pace::kChat && !session.TakeChatLine()) return;
  route.handle(field, *robot, frame);
}

}  // namespace server

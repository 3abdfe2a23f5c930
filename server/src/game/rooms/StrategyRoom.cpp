/*
 * Shares chat and a whiteboard among the room's members. The pen is a pointer to one session, or
 * null while anyone may draw; TakePen sets it, Stroke checks it and Leave clears it. Members are
 * not owned, so a session must leave before it is destroyed.
 */
#include "game/rooms/StrategyRoom.h"

#include <algorithm>

#include "game/Session.h"

namespace server {
namespace {

bool OnBoard(int x, int y) { return x < StrategyRoom::kBoardWidth && y < StrategyRoom::kBoardHeight; }

}  // namespace

bool StrategyRoom::Contains(const Session& session) const {
  return std::find(members_.begin(), members_.end(), &session) != members_.end();
}

void StrategyRoom::Join(Session& session) {
  if (Contains(session)) return;
  // The newcomer is added after this loop, so it gets its own name once, from the announcement
  // below.
  for (Session* member : members_)
    session.Send(protocol::EncodeText(protocol::id::kTacticsEnter, member->name()));
  if (pen_) session.Send(protocol::EncodeText(protocol::id::kTacticsOwner, pen_->name()));
  members_.push_back(&session);
  const protocol::Bytes came = protocol::EncodeText(protocol::id::kTacticsEnter, session.name());
  for (Session* member : members_) member->Send(came);
}

void StrategyRoom::Leave(Session& session) {
  auto found = std::find(members_.begin(), members_.end(), &session);
  if (found == members_.end()) return;
  members_.erase(found);
  // With the holder gone everybody may draw again; a pen left pointing at the departed session
  // would block the others.
  if (pen_ == &session) pen_ = nullptr;
}

void StrategyRoom::Chat(Session& from, std::string_view text) {
  const protocol::Bytes line = protocol::EncodeTextPair(protocol::id::kChatLine, from.name(), text);
  for (Session* member : members_) member->Send(line);
}

void StrategyRoom::TakePen(Session& session) {
  pen_ = &session;
  const protocol::Bytes holder = protocol::EncodeText(protocol::id::kTacticsOwner, session.name());
  for (Session* member : members_) member->Send(holder);
}

bool StrategyRoom::Stroke(Session& from, const protocol::Stroke& stroke) {
  if (pen_ && pen_ != &from) {
    from.Refuse("a stroke without the pen");
    return false;
  }
  const bool segment = stroke.id == protocol::id::kWhiteboardSegment;
  // The second point counts for segments alone. Coordinates start at 0, so x = 367 is the last
  // column accepted and 368 is refused; colours run up to 15.
  if (!OnBoard(stroke.x1, stroke.y1) || (segment && !OnBoard(stroke.x2, stroke.y2)) ||
      stroke.colour >= kColours) {
    from.Refuse("a stroke off the whiteboard");
    return false;
  }
  const protocol::Bytes frame = protocol::EncodeStroke(stroke);
  for (Session* member : members_)
    if (member != &from) member->Send(frame);
  return true;
}

}  // namespace server

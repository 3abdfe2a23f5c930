/*
 * Keeps the list of players in the screens and passes their comings, goings, chat and whispers
 * among them. Sessions are held as plain pointers and are not owned, so a session must go through
 * Leave before it is destroyed.
 */
#include "game/rooms/Interface.h"

#include <algorithm>

#include "game/Session.h"
#include "protocol/Messages.h"

namespace server {

bool Interface::Contains(const Session& session) const {
  return std::find(members_.begin(), members_.end(), &session) != members_.end();
}

void Interface::Enter(Session& session) {
  if (Contains(session)) return;
  const protocol::Bytes came = protocol::EncodeText(protocol::id::kUserEnter, session.name());
  // Sent before the newcomer is added, so it does not hear of itself; a repeated Enter has already
  // returned and announces nothing.
  for (Session* member : members_) member->Send(came);
  members_.push_back(&session);
}

void Interface::Leave(Session& session) {
  auto found = std::find(members_.begin(), members_.end(), &session);
  if (found == members_.end()) return;
  // Removed first, so the leaver gets no frame about its own going.
  members_.erase(found);
  const protocol::Bytes left = protocol::EncodeText(protocol::id::kUserLeave, session.name());
  for (Session* member : members_) member->Send(left);
}

void Interface::SendUserList(Session& asker) const {
  if (!Contains(asker)) return;
  for (Session* member : members_) asker.Send(protocol::EncodeText(protocol::id::kUserList, member->name()));
}

void Interface::Chat(Session& from, std::string_view text) {
  const protocol::Bytes line = protocol::EncodeTextPair(protocol::id::kChatLine, from.name(), text);
  for (Session* member : members_)
    if (member->location() != protocol::location::kStrategyRoom) member->Send(line);
}

void Interface::Whisper(Session& from, std::string_view target, std::string_view text) {
  for (Session* member : members_) {
    // The name must match exactly, and the search stops at the first match; without one the sender
    // is refused.
    if (member->name() == target) {
      member->Send(protocol::EncodeTextPair(protocol::id::kWhisper, from.name(), text));
      return;
    }
  }
  from.Refuse("a whisper to a player not in the screens");
}

}  // namespace server

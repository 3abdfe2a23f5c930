/*
 * Keeps track of which session plays under which game id.
 */
#include "game/World.h"

#include "game/Session.h"

namespace server {

Session* World::FindOnline(std::string_view name) {
  auto found = online_.find(name);
  return found == online_.end() ? nullptr : found->second;
}

void World::AddOnline(Session& session) { online_[session.name()] = &session; }

void World::RemoveOnline(Session& session) {
  auto found = online_.find(session.name());
  // The name may belong to a later session by now, whose entry must stay.
  if (found != online_.end() && found->second == &session) online_.erase(found);
}

}  // namespace server

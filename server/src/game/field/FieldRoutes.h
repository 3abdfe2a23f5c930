// Where each frame of a player in the field goes: the same ids mean other
// things in the screens, so a player's frames come here while its client
// said it is in the field (location 3). One handler per id reads the frame
// with the protocol library and hands it to one action of the Field; the
// robot acting is always the connection's own.
#pragma once

#include <cstdint>

#include "protocol/Frame.h"

namespace server {

class Session;
class World;

// Whether the field reads frames of `id` (the others are the screens' table's).
bool IsFieldFrame(std::uint8_t id);
void RouteFieldFrame(World& world, Session& session, const protocol::FrameView& frame);

}  // namespace server

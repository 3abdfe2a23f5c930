// The frames of a player in an event (after location 7): the event room
// list, the entry, and the robot's frames, whose ids mean other things in
// the screens.
#pragma once

#include <cstdint>

#include "protocol/Frame.h"

namespace server {

class Session;
class World;

bool IsEventFrame(std::uint8_t id);
void RouteEventFrame(World& world, Session& session, const protocol::FrameView& frame);

}  // namespace server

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
// The Velka host's entry, which comes after the room list has said it left
// (location 5) and says no location of its own: the player is in the event
// from then on. False for any other frame.
bool TakeVelkaEntry(World& world, Session& session, const protocol::FrameView& frame);
void RouteEventFrame(World& world, Session& session, const protocol::FrameView& frame);

}  // namespace server

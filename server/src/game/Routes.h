// Where each frame of a logged-in player goes. One row per frame id: where
// the player must be for it (checked here, before any handler), the
// handler, which reads the payload with the protocol library and hands it
// to its room, and the rate it counts against (chat lines have their own). A frame id without a row is
// refused. To serve a new frame, add its handler and its row in Routes.cpp, and a test beside the room's.
#pragma once

#include "protocol/Frame.h"

namespace server {

class Session;
class World;

// The rate a frame counts against besides the connection's frame rate (the
// screens' table and the field's).
enum class Pace {
  kFrame,
  kChat,  // a chat line, shout or whisper, which goes to other players' screens
};

// Checks and hands on one whole frame of a logged-in player.
void RouteFrame(World& world, Session& session, const protocol::FrameView& frame);

}  // namespace server

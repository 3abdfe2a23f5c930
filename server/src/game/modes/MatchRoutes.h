// The frames of the matches: the match rooms' rows of the screens' table
// (Routes.cpp), and the match's own table for a player who entered a
// match, whose ids mean other things in the screens.
#pragma once

#include <cstdint>

#include "protocol/Frame.h"

namespace server {

class Session;
class World;

// The mission room's match rooms.
void OnMatchRoomList(World& world, Session& session, const protocol::FrameView& frame);
void OnMatchCreate(World& world, Session& session, const protocol::FrameView& frame);
void OnMatchJoin(World& world, Session& session, const protocol::FrameView& frame);
void OnMatchStart(World& world, Session& session, const protocol::FrameView& frame);
void OnMatchLeave(World& world, Session& session, const protocol::FrameView& frame);
// A room confirmed (0x1E): nothing to answer.
void OnMatchRoomConfirmed(World& world, Session& session, const protocol::FrameView& frame);
// 0x37 and 0x38 in the screens: a match room's chat line and whisper.
void OnMatchRoomChat(World& world, Session& session, const protocol::FrameView& frame);
void OnMatchRoomWhisper(World& world, Session& session, const protocol::FrameView& frame);
// The match host's entry.
void OnMatchEnter(World& world, Session& session, const protocol::FrameView& frame);

// Whether a player in a match sends frames of `id` to the match.
bool IsMatchFrame(std::uint8_t id);
void RouteMatchFrame(World& world, Session& session, const protocol::FrameView& frame);

}  // namespace server

// What the test server answers to the social screens: the lobby, the
// strategy room and the sign-up form.
#pragma once

#include <functional>

#include "peer.h"

namespace peer {

// A frame from the client to the game server: the login is taken, the lobby
// gets its board and a running event, the strategy room a member, replies to
// its chat and take-pen requests, and its strokes passed back.
void AnswerSocialFrame(const Bytes& frame, const std::function<void(const Bytes&)>& send);
// A sign-up form: registered (code 1), or code 2 for the game id "taken".
void AnswerSignUpFrame(FrameServer& signUp, const Bytes& frame);

}  // namespace peer

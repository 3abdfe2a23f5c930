// The strategy room: its members chat and draw on one whiteboard. Only the
// pen holder draws once someone has taken the pen (everybody until then).
#pragma once

#include <string_view>
#include <vector>

#include "protocol/Messages.h"

namespace server {

class Session;

class StrategyRoom {
 public:
  // The whiteboard's size: strokes outside it are refused.
  static constexpr int kBoardWidth = 368, kBoardHeight = 289, kColours = 16;

  bool Contains(const Session& session) const;
  // The newcomer hears who is there (one 10 each, and the pen holder's 15),
  // then everybody, the newcomer too, hears of the newcomer.
  void Join(Session& session);
  void Leave(Session& session);
  // A chat line to every member, the sender too.
  void Chat(Session& from, std::string_view text);
  // The pen goes to whoever asks; everybody hears who has it.
  void TakePen(Session& session);
  // A stroke goes to the other members; false (not passed on) when the
  // sender may not draw or the stroke lies off the board.
  bool Stroke(Session& from, const protocol::Stroke& stroke);

 private:
  std::vector<Session*> members_;
  Session* pen_ = nullptr;
};

}  // namespace server

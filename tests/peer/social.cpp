#include "social.h"

#include <algorithm>
#include <string>

namespace peer {
namespace {

constexpr const char* kMember = "commander";  // another player in the strategy room
constexpr const char* kPenHolder = "tester";  // the end-to-end runs' game id

Bytes Texts(std::initializer_list<std::string> texts) {
  Bytes out;
  for (const std::string& t : texts) {
    out.insert(out.end(), t.begin(), t.end());
    out.push_back(0);
  }
  return out;
}

// The zero-terminated text at `offset` of the frame's payload.
std::string TextAt(const Bytes& frame, std::size_t offset) {
  if (frame.size() < 4 || offset >= frame.size() - 1) return {};
  auto begin = frame.begin() + static_cast<long>(offset);
  return std::string(begin, std::find(begin, frame.end() - 1, std::uint8_t{0}));
}

}  // namespace

void AnswerSocialFrame(const Bytes& frame, const std::function<void(const Bytes&)>& send) {
  if (frame.size() < 4) return;
  switch (frame[2]) {
    case 0x60:  // the login screen's login: every game id and password is taken
      send(MakeFrame(0x60, {1}));
      break;
    case 31:  // the lobby asks for its board
      send(MakeFrame(31));
      break;
    case 69:  // the lobby asks whether an event is on
      send(MakeFrame(69, {1}));
      break;
    case 10:  // entering the strategy room: another member is there and greets
      send(MakeFrame(10, Texts({kMember})));
      send(MakeFrame(11, Texts({kMember, "작전을 시작합니다."})));
      break;
    case 11:  // a chat line of the room, answered by the member
      send(MakeFrame(11, Texts({kMember, "들었습니다: " + TextAt(frame, 3)})));
      break;
    case 15:  // the pen goes to whoever asks
      send(MakeFrame(15, Texts({kPenHolder})));
      break;
    case 16:
    case 17:
    case 25:  // strokes go to everyone in the room
      send(frame);
      break;
    default: break;
  }
}

void AnswerSignUpFrame(FrameServer& signUp, const Bytes& frame) {
  if (frame.size() < 4 || frame[2] != 2) return;
  // Real name first, then the game id.
  const std::string name = TextAt(frame, 3);
  const std::string id = TextAt(frame, 3 + name.size() + 1);
  signUp.Send(MakeFrame(2, {static_cast<std::uint8_t>(id == "taken" ? 2 : 1)}));
}

}  // namespace peer

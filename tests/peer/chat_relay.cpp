#include "chat_relay.h"

#include <cstdio>

namespace peer {
namespace {

constexpr std::uint8_t kChatLine = 11, kUserEnter = 28;
constexpr const char* kFriend = "friend";

Bytes Texts(std::initializer_list<std::string> texts) {
  Bytes payload;
  for (const std::string& text : texts) {
    payload.insert(payload.end(), text.begin(), text.end());
    payload.push_back(0);
  }
  return payload;
}

}  // namespace

void ChatRelay::OnReceived(const Bytes& chunk) {
  for (const Bytes& frame : CutFrames(chunk)) {
    if (frame.size() < 5 || frame[2] != kChatLine) continue;
    const std::string text(reinterpret_cast<const char*>(frame.data() + 3), frame.size() - 5);
    if (!greeted_) {
      greeted_ = true;
      game_.Send(MakeFrame(kUserEnter, Texts({clientName_})));
      game_.Send(MakeFrame(kUserEnter, Texts({kFriend})));
    }
    game_.Send(MakeFrame(kChatLine, Texts({clientName_, text.c_str()})));
    game_.Send(MakeFrame(kChatLine, Texts({kFriend, "반갑습니다"})));
    std::printf("game: relayed a chat line of %zu bytes\n", text.size());
    std::fflush(stdout);
  }
}

}  // namespace peer

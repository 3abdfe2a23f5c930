/*
 * Answers client chat frames through the send callback, announcing both names once per relay
 * object before the first line goes out.
 */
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

void ChatRelay::Handle(const Bytes& frame) {
  if (frame.size() < 5 || frame[2] != kChatLine) return;
  // Three bytes precede the text and two follow it, so a 5-byte frame gives empty text. The
  // c_str() below cuts the relayed line at its first zero byte.
  const std::string text(reinterpret_cast<const char*>(frame.data() + 3), frame.size() - 5);
  if (!greeted_) {
    greeted_ = true;
    send_(MakeFrame(kUserEnter, Texts({clientName_})));
    send_(MakeFrame(kUserEnter, Texts({kFriend})));
  }
  send_(MakeFrame(kChatLine, Texts({clientName_, text.c_str()})));
  send_(MakeFrame(kChatLine, Texts({kFriend, "반갑습니다"})));
  std::printf("game: relayed a chat line of %zu bytes\n", text.size());
  std::fflush(stdout);
}

}  // namespace peer

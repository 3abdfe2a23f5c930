// A hidden window that records the messages posted to it, for the socket and
// audio device tests.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/types.h"

struct RecordedMessage {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

class MessageRecorder {
 public:
  MessageRecorder();
  ~MessageRecorder();
  HWND hwnd() const { return hwnd_; }
  const std::vector<RecordedMessage>& messages() const { return messages_; }
  // Messages of number `msg` recorded so far.
  std::vector<RecordedMessage> Of(UINT msg) const;
  // Runs the loop until `count` messages satisfy `match` (true) or `timeoutMs` pass.
  bool WaitFor(const std::function<bool(const RecordedMessage&)>& match, std::size_t count,
               UINT timeoutMs = 3000);
  // Runs the loop for `ms` of real time.
  void Pump(UINT ms);

 private:
  static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  HWND hwnd_ = nullptr;
  std::vector<RecordedMessage> messages_;
};

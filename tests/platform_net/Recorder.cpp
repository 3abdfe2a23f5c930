/*
 * Gives a test a one-pixel popup window that keeps the messages numbered WM_USER or above which
 * reach it. The window's user data points back to the recorder, and through it the static
 * procedure finds the list that the queries read. Anything arriving before that pointer is set,
 * such as during creation, is not recorded.
 */
#include "Recorder.h"

#include <algorithm>

#include "platform/testing.h"
#include "platform/window.h"

namespace {
constexpr const char* kClassName = "MessageRecorder";
}

MessageRecorder::MessageRecorder() {
  plat::test::ResetWindows();
  plat::RegisterClass(kClassName, &MessageRecorder::Proc);
  hwnd_ = plat::CreateWindowEx(0, kClassName, "", WS_POPUP, RECT{0, 0, 1, 1}, nullptr, 0);
  plat::SetWindowUserData(hwnd_, this);
}

MessageRecorder::~MessageRecorder() { plat::test::ResetWindows(); }

std::vector<RecordedMessage> MessageRecorder::Of(UINT msg) const {
  std::vector<RecordedMessage> out;
  std::copy_if(messages_.begin(), messages_.end(), std::back_inserter(out),
               [msg](const RecordedMessage& m) { return m.msg == msg; });
  return out;
}

bool MessageRecorder::WaitFor(const std::function<bool(const RecordedMessage&)>& match, std::size_t count,
                              UINT timeoutMs) {
  // The count covers the whole list, including messages recorded before this call: with two
  // matches stored, a `count` of 2 is already met.
  return plat::test::RunLoopUntil(
      [&] {
        return static_cast<std::size_t>(std::count_if(messages_.begin(), messages_.end(), match)) >= count;
      },
      timeoutMs);
}

void MessageRecorder::Pump(UINT ms) {
  plat::test::RunLoopUntil([] { return false; }, ms);
}

LRESULT MessageRecorder::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg >= WM_USER) {
    if (auto* self = static_cast<MessageRecorder*>(plat::GetWindowUserData(hwnd)))
      self->messages_.push_back({msg, wParam, lParam});
    return 0;
  }
  return plat::DefWindowProc(hwnd, msg, wParam, lParam);
}

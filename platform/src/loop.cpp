// The message queue, timers and the loop with its idle handling and modal loops.
//
// One user-interface thread dispatches everything. Other threads only post
// messages (the queue is locked and the loop woken through an eventfd). The
// loop waits with poll() on that eventfd, the display's event descriptor and
// the sockets registered for notices, so an idle program sleeps.
#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>  // also the clocks: <chrono> itself does not build with the CP949 execution charset
#include <utility>

#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include "internal.h"
#include "platform/testing.h"

namespace plat {
namespace {

using detail::QueuedMessage;

struct Timer {
  HWND hwnd;
  UINT id;
  UINT elapse;
  DWORD due;
};

struct ModalFrame {
  HWND hwnd;
  bool ended = false;
  int result = 0;
  const std::function<bool(const QueuedMessage&)>* filter = nullptr;
};

std::mutex g_queueMutex;
std::deque<QueuedMessage> g_queue;
std::vector<Timer> g_timers;
std::vector<ModalFrame> g_modal;
std::atomic<bool> g_screenChanged{true};
bool g_quit = false;
int g_quitCode = 0;
Application* g_app = nullptr;
const std::thread::id g_uiThread = std::this_thread::get_id();
// WaitForEvents has just looked at every watched socket and its wait ran
// out with nothing to do: the PumpPending that follows it need not look
// again (one system call fewer a frame while the game waits between frames).
bool g_socketsJustPolled = false;

int WakeFd() {
  static int fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  return fd;
}

// ---- Signals that end the program -------------------------------------------------
// The handler only notes the signal and wakes the loop; the loop's next pass
// (in any modal loop too) asks the program to close.
std::atomic<int> g_endSignal{0};  // lock-free: safe in a signal handler
int g_signalWakeFd = -1;

void OnEndSignal(int signal) {
  g_endSignal.store(signal);
  const std::uint64_t one = 1;
  if (g_signalWakeFd >= 0) (void)!::write(g_signalWakeFd, &one, sizeof one);
}

void TakeEndSignal() {
  const int signal = g_endSignal.exchange(0);
  if (signal == 0) return;
  // Without a window to close, the loop itself ends.
  if (!detail::AskToClose()) PostQuitMessage(128 + signal);
}

bool PopMessage(QueuedMessage* out) {
  std::lock_guard<std::mutex> lock(g_queueMutex);
  if (g_queue.empty()) return false;
  *out = g_queue.front();
  g_queue.pop_front();
  return true;
}

bool QueueEmpty() {
  std::lock_guard<std::mutex> lock(g_queueMutex);
  return g_queue.empty();
}

// Milliseconds until the next timer is due (real clock), or -1 when none.
int NextTimerWait() {
  if (g_timers.empty()) return -1;
  DWORD now = GetTickCount();
  int best = INT_MAX;
  for (const Timer& t : g_timers) {
    int left = static_cast<int>(t.due - now);
    best = std::min(best, std::max(left, 0));
  }
  return best;
}

void FireTimers() {
  if (g_timers.empty()) return;
  DWORD now = GetTickCount();
  std::vector<std::pair<HWND, UINT>> due;
  for (Timer& t : g_timers) {
    if (static_cast<int>(now - t.due) >= 0) {
      t.due = now + t.elapse;
      due.emplace_back(t.hwnd, t.id);
    }
  }
  for (auto [hwnd, id] : due) {
    bool stillSet = std::any_of(g_timers.begin(), g_timers.end(),
                                [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (stillSet) SendMessage(hwnd, WM_TIMER, id, 0);
  }
}

const std::function<bool(const QueuedMessage&)>* CurrentFilter() {
  return g_modal.empty() ? nullptr : g_modal.back().filter;
}

// Dispatches what is pending now; returns the number of messages dispatched.
int PumpPending() {
  int dispatched = 0;
  TakeEndSignal();
  detail::InputScriptPass();
  detail::UiPumpEvents();
  // Sockets that are ready now.
  std::vector<detail::PollItem> items;
  if (!std::exchange(g_socketsJustPolled, false)) detail::NetCollectPollFds(&items);
  if (!items.empty()) {
    std::vector<pollfd> fds;
    for (const auto& item : items) fds.push_back(pollfd{item.fd, item.events, 0});
    if (poll(fds.data(), fds.size(), 0) > 0) {
      for (const auto& p : fds) {
        if (p.revents) detail::NetOnReady(p.fd, p.revents);
      }
    }
  }
  FireTimers();
  QueuedMessage m;
  while (!g_quit && PopMessage(&m)) {
    if (m.msg == WM_QUIT) {
      g_quit = true;
      g_quitCode = static_cast<int>(m.wParam);
      break;
    }
    const auto* filter = CurrentFilter();
    if (filter && (*filter)(m)) continue;
    if (m.hwnd) SendMessage(m.hwnd, m.msg, m.wParam, m.lParam);
    ++dispatched;
  }
  detail::UiRender();
  return dispatched;
}

// Waits up to `timeoutMs` (-1: until something happens) for a posted
// message, display input, socket readiness or a timer.
void WaitForEvents(int timeoutMs) {
  g_socketsJustPolled = false;
  if (!QueueEmpty()) return;
  int timerWait = NextTimerWait();
  if (timerWait >= 0 && (timeoutMs < 0 || timerWait < timeoutMs)) timeoutMs = timerWait;
  if (timeoutMs == 0) return;

  std::vector<pollfd> fds;
  fds.push_back(pollfd{WakeFd(), POLLIN, 0});
  int uiFd = detail::UiEventFd();
  if (uiFd >= 0) fds.push_back(pollfd{uiFd, POLLIN, 0});
  // A shown window without a descriptor to wait on is polled every 10 ms.
  bool windowShown = !IsHeadless() && !detail::TopLevelWindows().empty();
  if (uiFd < 0 && windowShown && (timeoutMs < 0 || timeoutMs > 10)) timeoutMs = 10;
  // With the test clock, time only moves when a test moves it; scripted
  // input is due at times the loop does not otherwise wait for.
  bool shortWaits = detail::ManualClockInUse() || detail::InputScriptPending();
  if (shortWaits && (timeoutMs < 0 || timeoutMs > 10)) timeoutMs = 10;
  std::size_t netFirst = fds.size();
  std::vector<detail::PollItem> items;
  detail::NetCollectPollFds(&items);
  for (const auto& item : items) fds.push_back(pollfd{item.fd, item.events, 0});

  const int ready = poll(fds.data(), fds.size(), timeoutMs);
  g_socketsJustPolled = ready == 0;
  if (ready <= 0) return;
  if (fds[0].revents & POLLIN) {
    eventfd_t value;
    eventfd_read(WakeFd(), &value);
  }
  for (std::size_t i = netFirst; i < fds.size(); ++i) {
    if (fds[i].revents) detail::NetOnReady(fds[i].fd, fds[i].revents);
  }
}

// Blocks of 128 KiB and more (a data file read whole, a picture on its way to
// the graphics library) get pages of their own, which go back to the system
// when freed. By default the allocator raises that limit to the largest block
// freed so far, so that a screen's or a game's loading leaves holes in the
// heap that stay resident (about 8 MB once the field has loaded).
void KeepLargeBlocksOutOfTheHeap() {
#ifdef __GLIBC__
  ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace

namespace detail {

void WakeLoop() { eventfd_write(WakeFd(), 1); }

bool OnUiThread() { return std::this_thread::get_id() == g_uiThread; }

bool AskToClose() {
  if (HWND main = GetMainWindow(); IsLiveWindow(main)) {
    PostMessage(main, WM_CLOSE, 0, 0);
    return true;
  }
  if (HWND modal = CurrentModalWindow()) {
    PostMessage(modal, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return true;
  }
  return false;
}

bool CloseWaiting() {
  if (g_endSignal.load() != 0) return true;
  const HWND main = GetMainWindow();
  {
    std::lock_guard<std::mutex> lock(g_queueMutex);
    for (const QueuedMessage& m : g_queue)
      if (m.msg == WM_CLOSE && m.hwnd == main) return true;
  }
  return UiCloseWaiting();
}

void ScreenChanged() { g_screenChanged.store(true); }

bool TakeScreenChanged() { return g_screenChanged.exchange(false); }

void ForgetWindow(HWND hwnd) {
  {
    std::lock_guard<std::mutex> lock(g_queueMutex);
    g_queue.erase(std::remove_if(g_queue.begin(), g_queue.end(),
                                 [&](const QueuedMessage& m) { return m.hwnd == hwnd; }),
                  g_queue.end());
  }
  g_timers.erase(
      std::remove_if(g_timers.begin(), g_timers.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
      g_timers.end());
  for (ModalFrame& frame : g_modal) {
    if (frame.hwnd == hwnd && !frame.ended) {
      frame.ended = true;
      frame.result = IDCANCEL;
    }
  }
}

HWND CurrentModalWindow() {
  for (auto it = g_modal.rbegin(); it != g_modal.rend(); ++it) {
    if (!it->ended && IsLiveWindow(it->hwnd)) return it->hwnd;
  }
  return nullptr;
}

int RunModalLoopWith(HWND hwnd, const std::function<void()>& afterPass,
                     const std::function<bool(const QueuedMessage&)>& filter) {
  if (!IsLiveWindow(hwnd)) return -1;
  g_modal.push_back(ModalFrame{hwnd, false, 0, filter ? &filter : nullptr});
  std::size_t depth = g_modal.size();
  ScreenChanged();
  for (;;) {
    PumpPending();
    if (afterPass && !g_modal[depth - 1].ended) afterPass();
    if (g_modal[depth - 1].ended || g_quit) break;
    if (QueueEmpty()) WaitForEvents(-1);
  }
  int result = g_modal[depth - 1].ended ? g_modal[depth - 1].result : IDCANCEL;
  g_modal.resize(depth - 1);
  ScreenChanged();
  return result;
}

}  // namespace detail

bool PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (detail::OnUiThread() && hwnd && !detail::IsLiveWindow(hwnd)) {
    return false;
  }
  {
    std::lock_guard<std::mutex> lock(g_queueMutex);
    g_queue.push_back(QueuedMessage{hwnd, msg, wParam, lParam});
  }
  detail::WakeLoop();
  return true;
}

void PostQuitMessage(int exitCode) { PostMessage(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0); }

bool SetTimer(HWND hwnd, UINT id, UINT elapseMs) {
  if (!detail::IsLiveWindow(hwnd)) return false;
  DWORD due = GetTickCount() + elapseMs;
  for (Timer& t : g_timers) {
    if (t.hwnd == hwnd && t.id == id) {
      t.elapse = elapseMs;
      t.due = due;
      return true;
    }
  }
  g_timers.push_back(Timer{hwnd, id, elapseMs, due});
  return true;
}

bool KillTimer(HWND hwnd, UINT id) {
  auto before = g_timers.size();
  g_timers.erase(std::remove_if(g_timers.begin(), g_timers.end(),
                                [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; }),
                 g_timers.end());
  return g_timers.size() != before;
}

bool PumpMessages() {
  PumpPending();
  return !g_quit;
}

bool WaitAndPumpMessages(UINT timeoutMs) {
  WaitForEvents(static_cast<int>(timeoutMs));
  PumpPending();
  return !g_quit;
}

int RunModalLoop(HWND hwnd) { return detail::RunModalLoopWith(hwnd, nullptr, nullptr); }

void EndModalLoop(HWND hwnd, int result) {
  for (auto it = g_modal.rbegin(); it != g_modal.rend(); ++it) {
    if (it->hwnd == hwnd && !it->ended) {
      it->ended = true;
      it->result = result;
      detail::WakeLoop();
      return;
    }
  }
}

bool CloseRequested() { return detail::CloseWaiting(); }

void HandleEndSignals() {
  g_signalWakeFd = WakeFd();
  // The media library must not take these signals for events of its own.
  ::setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
  struct sigaction action {};
  action.sa_handler = &OnEndSignal;
  sigemptyset(&action.sa_mask);
  // A second signal finds the default action: it ends a program whose close is stuck.
  action.sa_flags = SA_RESETHAND;
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

void ExitProcess(int code) {
  std::fflush(nullptr);
  std::exit(code);
}

// ---- Application ----------------------------------------------------------------

Application::Application() { g_app = this; }
Application::~Application() {
  if (g_app == this) g_app = nullptr;
}
bool Application::OnIdle(long) { return false; }
UINT Application::IdleWaitMs() { return 0; }
int Application::ExitCode() { return 0; }
const char* Application::Title() const { return ""; }
Application* Application::Current() { return g_app; }

int Application::Run() {
  HandleEndSignals();
  KeepLargeBlocksOutOfTheHeap();
  if (!InitInstance()) return ExitCode();
  long idleCount = 0;
  while (!g_quit) {
    if (PumpPending() > 0) idleCount = 0;
    if (g_quit) break;
    if (!QueueEmpty()) continue;
    bool more = OnIdle(idleCount++);
    if (g_quit || !QueueEmpty()) continue;
    WaitForEvents(more ? static_cast<int>(IdleWaitMs()) : -1);
  }
  return g_quitCode;
}

// ---- Test hooks --------------------------------------------------------------------

namespace test {

bool RunLoopUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  long idleCount = 0;
  for (;;) {
    if (PumpPending() > 0) idleCount = 0;
    if (done()) return true;
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
            .count();
    if (left <= 0) return false;
    int wait = static_cast<int>(std::min<long long>(left, 10));
    if (g_app && QueueEmpty()) {
      if (g_app->OnIdle(idleCount++)) wait = std::min<int>(wait, static_cast<int>(g_app->IdleWaitMs()));
      if (done()) return true;
    }
    WaitForEvents(wait);
  }
}

void ResetWindows() {
  g_modal.clear();
  detail::ResetWindowState();
  {
    std::lock_guard<std::mutex> lock(g_queueMutex);
    g_queue.clear();
  }
  g_timers.clear();
  detail::NetReset();
  detail::ReleaseAllKeys();
  g_quit = false;
  g_quitCode = 0;
}

}  // namespace test

}  // namespace plat

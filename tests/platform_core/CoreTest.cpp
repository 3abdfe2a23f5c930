// Windows, messages, timers, the idle loop and modal loops of the platform.
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <malloc.h>

#include "platform/testing.h"
#include "platform/window.h"
#include "platform/system.h"

namespace {

// Drives the platform's window layer: fixture tests create a window whose procedure logs selected
// messages in a global list, feed it by sending, posting or timers, and compare the log with the
// expected one. A sent message is handled before the call returns, while posted messages and
// timers wait for a pump, so a test must run a loop before it reads them from the log. Window
// procedures are plain functions, so what they record lives in globals that setup or the test
// clears. Later tests run whole applications and nested modal loops, and the signal tests use
// child processes whose exit code tells which path ended them.
struct Seen {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<Seen> g_seen;

// Logs before it answers, so a handler that sends another message leaves its own entry ahead of
// the nested one. Other messages below WM_USER stay out of the log, which lets tests compare exact
// lists.
LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg >= WM_USER || msg == WM_TIMER || msg == WM_CLOSE) g_seen.push_back({hwnd, msg, wParam, lParam});
  if (msg == WM_USER + 1) return static_cast<LRESULT>(wParam * 2);
  // Re-entrant: a message handler sends another message and uses its result.
  if (msg == WM_USER + 2) return plat::SendMessage(hwnd, WM_USER + 1, wParam, 0) + 1;
  return plat::DefWindowProc(hwnd, msg, wParam, lParam);
}

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::test::ResetWindows();
    plat::test::UseRealClock();
    g_seen.clear();
    plat::RegisterClass("Recorder", RecordingProc);
    wnd =
        plat::CreateWindowEx(0, "Recorder", "main", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600}, nullptr, 0);
    // A fatal failure in SetUp makes gtest skip the test body, so the tests use wnd without
    // checking it.
    ASSERT_NE(wnd, nullptr);
  }
  void TearDown() override {
    plat::test::ResetWindows();
    // A test may have switched to the manual clock; left in place, it would stop time for the next
    // test.
    plat::test::UseRealClock();
  }
  // Reduces the log to message numbers in arrival order. Timer and close messages are included
  // too, as RecordingProc logs them.
  std::vector<UINT> UserMessages() const {
    std::vector<UINT> out;
    for (const auto& s : g_seen) out.push_back(s.msg);
    return out;
  }
  HWND wnd = nullptr;
};

TEST_F(CoreTest, SendIsSynchronousAndReentrant) {
  EXPECT_EQ(plat::SendMessage(wnd, WM_USER + 1, 21, 0), 42);
  // The handler sends WM_USER + 1 with 5, gets 10 back and adds 1.
  EXPECT_EQ(plat::SendMessage(wnd, WM_USER + 2, 5, 0), 11);
  EXPECT_EQ((std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_USER + 1}), UserMessages());
}

TEST_F(CoreTest, PostedMessagesArriveInOrderOnlyFromTheLoop) {
  for (int i = 0; i < 5; ++i) plat::PostMessage(wnd, WM_USER + 10, i, 0);
  EXPECT_TRUE(g_seen.empty());
  plat::PumpMessages();
  ASSERT_EQ(g_seen.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(g_seen[i].wParam, static_cast<WPARAM>(i));
}

TEST_F(CoreTest, PostFromAnotherThreadWakesTheLoop) {
  // The delay makes it likely that the loop is already waiting when the message comes. The poster
  // never touches g_seen; the window procedure fills it on the loop's thread, so no lock is
  // needed.
  std::thread poster([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    plat::PostMessage(wnd, WM_USER + 11, 7, 0);
  });
  bool got = plat::test::RunLoopUntil([] { return !g_seen.empty(); }, 2000);
  // Joined before the assertion: a failed ASSERT returns from the test, and destroying a joinable
  // thread ends the process.
  poster.join();
  ASSERT_TRUE(got);
  EXPECT_EQ(g_seen[0].wParam, 7u);
}

TEST_F(CoreTest, DestroyedWindowsGetNothingAndStayInvalid) {
  // A posted message and a running timer are both pending when the window goes, so the empty log
  // below shows that neither outlives it.
  plat::PostMessage(wnd, WM_USER + 10, 1, 0);
  plat::SetTimer(wnd, 3, 1);
  HWND child = plat::CreateWindowEx(0, "Recorder", "", WS_CHILD, RECT{0, 0, 1, 1}, wnd, 5);
  ASSERT_EQ(plat::GetDlgItem(wnd, 5), child);
  EXPECT_TRUE(plat::DestroyWindow(wnd));
  EXPECT_FALSE(plat::IsWindow(wnd));
  EXPECT_FALSE(plat::IsWindow(child));
  EXPECT_FALSE(plat::PostMessage(wnd, WM_USER + 10, 2, 0));
  // Longer than the 1 ms timer period, so a surviving timer would be due at the next pump.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  plat::PumpMessages();
  EXPECT_TRUE(g_seen.empty());
  // A live window would have answered 2.
  EXPECT_EQ(plat::SendMessage(wnd, WM_USER + 1, 1, 0), 0);
}

// SubclassProc has no object to keep the replaced procedure in. This must be set before a message
// reaches SubclassProc, which passes on through it.
LRESULT (*g_previous)(HWND, UINT, WPARAM, LPARAM) = nullptr;
std::vector<std::string> g_order;
LRESULT SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER + 1) g_order.push_back("subclass");
  if (msg == WM_USER + 3) return 99;  // swallowed: never reaches the original
  return plat::CallWindowProc(g_previous, hwnd, msg, wParam, lParam);
}

TEST_F(CoreTest, SubclassSeesMessagesFirstAndChains) {
  g_order.clear();
  g_previous = plat::SetWindowProc(wnd, SubclassProc);
  ASSERT_EQ(g_previous, RecordingProc);
  EXPECT_EQ(plat::SendMessage(wnd, WM_USER + 1, 4, 0), 8);
  EXPECT_EQ(plat::SendMessage(wnd, WM_USER + 3, 0, 0), 99);
  // One entry for two sends, because SubclassProc notes only WM_USER + 1. WM_USER + 3 shows as
  // handled by its result 99 and by its absence from RecordingProc's log.
  EXPECT_EQ(g_order, std::vector<std::string>{"subclass"});
  EXPECT_EQ(UserMessages(), std::vector<UINT>{WM_USER + 1});
}

// Notes the user messages that reach the object, answers one itself and hands the rest to Default,
// which ends in the procedure the window had before Attach.
class CountingFrame : public plat::Window {
 public:
  std::vector<UINT> got;
  bool nc = false;
  LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
    if (msg >= WM_USER) got.push_back(msg);
    if (msg == WM_USER + 5) return 5;
    return Default(msg, w, l);
  }
  void PostNcDestroy() override { nc = true; }
};

TEST_F(CoreTest, WindowObjectReceivesAndDefaultsToTheClassProcedure) {
  CountingFrame frame;
  ASSERT_TRUE(frame.Attach(wnd));
  EXPECT_EQ(plat::Window::FromHandle(wnd), &frame);
  EXPECT_EQ(plat::SendMessage(wnd, WM_USER + 5, 0, 0), 5);
  EXPECT_EQ(plat::SendMessage(wnd, WM_USER + 1, 3, 0), 6);  // the class procedure answers
  EXPECT_EQ(frame.got, (std::vector<UINT>{WM_USER + 5, WM_USER + 1}));
  // The window is destroyed while the frame is still alive, so the object can be told and drop its
  // handle.
  plat::DestroyWindow(wnd);
  EXPECT_TRUE(frame.nc);
  EXPECT_EQ(frame.hwnd(), nullptr);
}

TEST_F(CoreTest, TimersFollowTheTestClock) {
  plat::test::UseManualClock(1000);
  // Set at 1000 with a period of 3000, the timer is due at 4000. The first advance reaches 3999,
  // one short, and the second reaches 4000 exactly.
  plat::SetTimer(wnd, 2, 3000);
  plat::test::AdvanceClock(2999);
  plat::PumpMessages();
  EXPECT_TRUE(g_seen.empty());
  plat::test::AdvanceClock(1);
  plat::PumpMessages();
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].msg, WM_TIMER);
  EXPECT_EQ(g_seen[0].wParam, 2u);
  plat::KillTimer(wnd, 2);
  // Several periods pass after KillTimer, and the count must stay at one.
  plat::test::AdvanceClock(10000);
  plat::PumpMessages();
  EXPECT_EQ(g_seen.size(), 1u);
}

TEST(ClockTest, TickCountWrapsAndSleepAdvancesTheTestClock) {
  plat::test::UseManualClock(0xFFFFFFF0u);
  DWORD before = plat::GetTickCount();
  // 0xFFFFFFF0 + 0x20 is 0x100000010, of which 32 bits keep 0x10.
  plat::Sleep(0x20);
  DWORD after = plat::GetTickCount();
  EXPECT_EQ(after, 0x10u);
  EXPECT_EQ(after - before, 0x20u);  // unsigned differences survive the wrap
  // This test has no fixture to restore the clock for it.
  plat::test::UseRealClock();
}

// OnIdle asks for more idle time on every call, so only the wait of 50 ms holds the loop back.
class PacedApp : public plat::Application {
 public:
  std::atomic<int> idleCalls{0};
  bool InitInstance() override { return true; }
  bool OnIdle(long) override {
    ++idleCalls;
    return true;
  }
  UINT IdleWaitMs() override { return 50; }
};

TEST_F(CoreTest, IdleHandlerWaitsInsteadOfSpinning) {
  // Constructing the application is enough for the loop to call its idle handler; it is not passed
  // to RunLoopUntil.
  PacedApp app;
  auto start = std::chrono::steady_clock::now();
  plat::test::RunLoopUntil([] { return false; }, 300);
  auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  // One call per wait of up to 50 ms (RunLoopUntil also wakes every 10 ms),
  // never thousands: the loop sleeps between idle calls.
  EXPECT_GE(elapsed, 290);
  // Waking every 10 ms for 300 ms gives about 30 calls, and waiting the full 50 ms gives about 6.
  // The limits of 40 and 3 leave room for uneven scheduling.
  EXPECT_LE(app.idleCalls.load(), 40);
  EXPECT_GE(app.idleCalls.load(), 3);
}

// Posts one message before the loop starts, then quits from its third idle call. The target must
// be set before Run, since InitInstance posts to it.
class QuitApp : public plat::Application {
 public:
  HWND target;
  int idle = 0;
  bool InitInstance() override {
    plat::PostMessage(target, WM_USER + 20, 0, 0);
    return true;
  }
  bool OnIdle(long) override {
    if (++idle == 3) plat::PostQuitMessage(7);
    return true;
  }
};

TEST_F(CoreTest, ApplicationRunsUntilQuit) {
  QuitApp app;
  app.target = wnd;
  EXPECT_EQ(app.Run(), 7);
  EXPECT_EQ(UserMessages(), std::vector<UINT>{WM_USER + 20});
  // Exactly three: no idle call follows the one that posted the quit.
  EXPECT_EQ(app.idle, 3);
}

// Once the program has started, a large block freed leaves no hole in the
// heap: the next large block gets pages of its own instead of the heap's,
// where the allocator's own limit, raised by the freed block, would put it.
class LargeBlockApp : public plat::Application {
 public:
  bool ownPages = false;
  bool InitInstance() override {
    // Calling through a volatile pointer keeps the compiler from dropping an allocation whose
    // contents are never used.
    void* (*volatile allocate)(std::size_t) = std::malloc;
    std::free(allocate(8 << 20));
    // Bytes now held in separately mapped blocks. It is read after the 8 MiB block is freed, so
    // that block cannot hide the growth measured next.
    const std::size_t mapped = mallinfo2().hblkhd;
    void* next = allocate(1 << 20);
    // At least, not exactly, 1 MiB more, because a mapping is rounded up to whole pages.
    ownPages = mallinfo2().hblkhd >= mapped + (1 << 20);
    std::free(next);
    return false;
  }
};

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The two conditions are nested because a compiler without __has_feature could not parse the call
// if both stood in one #if.
#define CORE_TEST_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer by this macro. If both checks hold, the repeated definition is
// identical, which the preprocessor accepts.
#define CORE_TEST_ADDRESS_SANITIZER 1
#endif

TEST_F(CoreTest, LargeBlocksGetPagesOfTheirOwn) {
#ifdef CORE_TEST_ADDRESS_SANITIZER
  GTEST_SKIP() << "the address sanitizer's allocator places blocks its own way";
#endif
  LargeBlockApp app;
  app.Run();
  EXPECT_TRUE(app.ownPages);
}

std::vector<int> g_modalResults;
HWND g_outer = nullptr;
HWND g_inner = nullptr;

// Serves both windows. WM_USER + 30 starts the inner loop from inside the outer one, and WM_USER +
// 31 ends the inner loop with 31. Only then does the first handler go on, store that result and
// end the outer loop with 41.
LRESULT NestProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER + 30) {  // inside the outer loop: run the inner one
    // Posted, not sent, and before the loop starts: RunModalLoop does not return until the loop
    // ends, and a sent message would end a loop that is not running yet.
    plat::PostMessage(g_inner, WM_USER + 31, 0, 0);
    g_modalResults.push_back(plat::RunModalLoop(g_inner));
    plat::EndModalLoop(g_outer, 41);
    return 0;
  }
  if (msg == WM_USER + 31) {
    plat::EndModalLoop(g_inner, 31);
    return 0;
  }
  return plat::DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST_F(CoreTest, ModalLoopsNestAndEndInOrder) {
  g_modalResults.clear();
  plat::RegisterClass("Nest", NestProc);
  g_outer = plat::CreateWindowEx(0, "Nest", "outer", WS_POPUP | WS_VISIBLE, RECT{0, 0, 10, 10}, nullptr, 0);
  g_inner = plat::CreateWindowEx(0, "Nest", "inner", WS_POPUP | WS_VISIBLE, RECT{0, 0, 10, 10}, nullptr, 0);
  plat::EndModalLoop(g_outer, 5);  // no loop runs yet: ignored
  plat::PostMessage(g_outer, WM_USER + 30, 0, 0);
  // A remembered early call would give 5 here.
  EXPECT_EQ(plat::RunModalLoop(g_outer), 41);
  EXPECT_EQ(g_modalResults, std::vector<int>{31});
}

}  // namespace

namespace {

class EndsAtOnce : public plat::Dialog {
 public:
  EndsAtOnce() : plat::Dialog(plat::DialogTemplate{"quick", "", 10, 40, 20, {}}) {}
  bool OnInitDialog() override {
    EndDialog(IDCANCEL);
    return true;
  }
};

TEST(DialogTest, EndDialogDuringInitialisationEndsWithoutALoop) {
  plat::test::ResetWindows();
  EndsAtOnce dialog;
  // If the early end were lost, DoModal would wait in its loop with nothing left to end it.
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.hwnd(), nullptr);
}

}  // namespace

namespace {

// A program that waits in a modal loop, as behind a message box; a signal is
// raised from inside that loop. Only the main window's close ends it (code 3).
constexpr UINT kRaise = WM_USER + 40;

// Shared by the main window and the box, so each way out leaves its own trace: a close exits with
// code 3, and Cancel ends the window's modal loop. The raise message carries the count in the low
// word and the signal in the high word.
LRESULT WaitingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CLOSE) {
    std::fputs("closed through WM_CLOSE\n", stderr);
    plat::ExitProcess(3);
  }
  if (msg == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
    plat::EndModalLoop(hwnd, IDCANCEL);
    return 0;
  }
  if (msg == kRaise) {
    // All raises happen within one message, so no loop pass can handle the first signal before the
    // second comes.
    for (WPARAM i = 0; i < LOWORD(wParam); ++i) std::raise(static_cast<int>(HIWORD(wParam)));
    return 0;
  }
  return plat::DefWindowProc(hwnd, msg, wParam, lParam);
}

class WaitingApp : public plat::Application {
 public:
  WaitingApp(int signal, int times, bool withMainWindow)
      : signal_(signal), times_(times), withMainWindow_(withMainWindow) {}
  bool InitInstance() override {
    plat::RegisterClass("Waiting", WaitingProc);
    if (withMainWindow_) {
      plat::SetMainWindow(plat::CreateWindowEx(0, "Waiting", "main", WS_POPUP | WS_VISIBLE,
                                               RECT{0, 0, 800, 600}, nullptr, 0));
    }
    HWND box =
        plat::CreateWindowEx(0, "Waiting", "box", WS_POPUP | WS_VISIBLE, RECT{0, 0, 80, 60}, nullptr, 0);
    // Posted before the loop starts, so the signal is raised from inside it. SIGTERM (15) once
    // packs to 0x000F0001.
    plat::PostMessage(box, kRaise, MAKEWPARAM(static_cast<unsigned>(times_), static_cast<unsigned>(signal_)),
                      0);
    // Nothing ends this loop but the close path; without a main window the
    // box gets Cancel and ends its loop, as a dialog does.
    const int result = plat::RunModalLoop(box);
    std::fprintf(stderr, "box ended with %d\n", result);
    plat::DestroyWindow(box);
    return false;
  }
  // Code 4 shows that the box's loop ended and the program left normally, unlike the 3 of the
  // close path.
  int ExitCode() override { return 4; }

 private:
  int signal_, times_;
  bool withMainWindow_;
};

[[noreturn]] void RunWaiting(int signal, int times, bool withMainWindow) {
  plat::test::ResetWindows();
  WaitingApp app(signal, times, withMainWindow);
  std::exit(app.Run());
}

// Work that runs long inside one message, with no loop passing: a signal
// raised meanwhile is a close request it can see (exit code 5).
class BusyApp : public plat::Application {
 public:
  bool InitInstance() override {
    plat::RegisterClass("Busy", WaitingProc);
    plat::SetMainWindow(
        plat::CreateWindowEx(0, "Busy", "main", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600}, nullptr, 0));
    // Each outcome has its own code: 6 if a close was already requested before the signal, 5 if
    // the signal was noted, 7 if it was not.
    if (plat::CloseRequested()) std::exit(6);
    std::raise(SIGTERM);
    std::exit(plat::CloseRequested() ? 5 : 7);
  }
};

[[noreturn]] void RunBusy() {
  plat::test::ResetWindows();
  BusyApp app;
  std::exit(app.Run());
}

TEST(EndSignalTest, BusyWorkSeesTheCloseRequest) {
  // The threadsafe style starts the test binary afresh for the child, so it inherits no threads or
  // windows from earlier tests.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RunBusy(), ::testing::ExitedWithCode(5), "");
}

TEST(EndSignalTest, CtrlCAndTerminationCloseThroughTheClosePathFromAModalLoop) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    // Names the signal in a failure message, as the loop runs the same line for each.
    SCOPED_TRACE(signal);
    EXPECT_EXIT(RunWaiting(signal, 1, true), ::testing::ExitedWithCode(3), "closed through WM_CLOSE");
  }
  // Without a main window (the server dialog) the waiting dialog is cancelled.
  EXPECT_EXIT(RunWaiting(SIGTERM, 1, false), ::testing::ExitedWithCode(4), "box ended with 2");
  // A second signal before the close ran ends the process at once.
  EXPECT_EXIT(RunWaiting(SIGTERM, 2, true), ::testing::KilledBySignal(SIGTERM), "");
}

}  // namespace

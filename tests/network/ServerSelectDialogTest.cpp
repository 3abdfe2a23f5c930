// The server selection dialog against the scripted server-list service.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "BroadcastUdpSocket.h"
#include "tervalune/Messages.h"
#include "ServerSelectDialog.h"
#include "StringTable.h"
#include "peer.h"
#include "platform/system.h"
#include "platform/testing.h"

namespace {

using peer::ServerListService;
// The service listens on a second loopback address, so that the client can
// bind the same port on this host.
constexpr std::uint32_t kServiceIp = 0x7F000002;
constexpr const char* kServiceAddress = "127.0.0.2";

// A port of its own for each test, so that tests run side by side.
std::uint16_t ServicePortOfThisTest() {
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  return static_cast<std::uint16_t>(24100 + std::hash<std::string>{}(name) % 800);
}

bool IcmpPermitted() {
  plat::net::Socket s = plat::net::CreateIcmp();
  if (s == plat::net::kInvalidSocket) return false;
  plat::net::Close(s);
  return true;
}

class ServerSelectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    windowsDir_ =
        std::filesystem::temp_directory_path() /
        ("tervalune-dialog-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(windowsDir_);
    ::setenv("TERVALUNE_WINDOWS_DIR", windowsDir_.c_str(), 1);
    plat::WritePrivateProfileString("Server List IP", "IP", kServiceAddress, "TV.ini");
    port_ = ServicePortOfThisTest();
    plat::WritePrivateProfileString("Server List IP", "Port", std::to_string(port_).c_str(), "TV.ini");
    plat::test::SetMessageBoxSink([this](const plat::test::MessageBoxRecord& box) {
      boxes_.push_back(box.text);
      return IDOK;
    });
  }
  void TearDown() override {
    service_.Stop();
    plat::test::SetMessageBoxSink(nullptr);
    plat::test::ResetWindows();
    ::unsetenv("TERVALUNE_WINDOWS_DIR");
    std::filesystem::remove_all(windowsDir_);
  }
  std::string Profile(const char* section, const char* key) {
    char buffer[128] = {};
    plat::GetPrivateProfileString(section, key, "", buffer, sizeof buffer, "TV.ini");
    return buffer;
  }

  std::filesystem::path windowsDir_;
  ServerListService service_;
  std::vector<std::string> boxes_;
  std::uint16_t port_ = 0;
};

// Presses Cancel as soon as the dialog is up.
class CancellingDialog : public CServerSelectDialog {
 public:
  bool OnInitDialog() override {
    bool result = CServerSelectDialog::OnInitDialog();
    plat::PostMessage(hwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return result;
  }
};

TEST_F(ServerSelectTest, CancelEndsTheDialogWithoutWritingTheLine) {
  ASSERT_TRUE(service_.Start(kServiceIp, port_));
  CancellingDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(service_.WaitForRequests(1, 3000));
  EXPECT_EQ(Profile("SelectLine", "IP"), "");
}

TEST_F(ServerSelectTest, PortInUseShowsTheMessageAndFails) {
  // Another socket holding the port keeps the dialog from binding it.
  plat::net::Socket holder = plat::net::CreateUdp();
  ASSERT_EQ(plat::net::Bind(holder, {0, port_}), 0);
  CServerSelectDialog dialog;
  EXPECT_EQ(dialog.DoModal(), CServerSelectDialog::kOpenFailed);
  plat::net::Close(holder);
  EXPECT_EQ(boxes_, std::vector<std::string>{MainText(kTextCannotConnect)});
}

TEST_F(ServerSelectTest, PortOutsideTheRangeShowsTheMessageAndFails) {
  for (const char* port : {"0", "65536", "-1", "99999999999999999999"}) {
    plat::WritePrivateProfileString("Server List IP", "Port", port, "TV.ini");
    boxes_.clear();
    CServerSelectDialog dialog;
    EXPECT_EQ(dialog.DoModal(), CServerSelectDialog::kOpenFailed) << port;
    EXPECT_EQ(boxes_, std::vector<std::string>{MainText(kTextCannotConnect)}) << port;
  }
}

// Moves the test clock on by one timer tick each time the service has seen
// one more request, until `done`.
class TickingClock {
 public:
  TickingClock(ServerListService& service, std::function<bool()> done)
      : thread_([&service, done] {
          for (int requests = 1; !done() && requests < 100; ++requests) {
            if (service.WaitForRequests(requests, 3000))
              plat::test::AdvanceClock(CServerSelectDialog::kTimerMs);
          }
        }) {}
  ~TickingClock() { thread_.join(); }

 private:
  std::thread thread_;
};

// Polls `done` for up to ten seconds.
bool Eventually(const std::function<bool()>& done) {
  for (int i = 0; i < 1000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return done();
}

// Counts the dialog's timer ticks and the datagrams it handled.
class ObservedDialog : public CServerSelectDialog {
 public:
  std::atomic<int> ticks{0};
  std::atomic<bool> replied{false};
  void OnTimer(UINT id) override {
    CServerSelectDialog::OnTimer(id);
    ++ticks;
  }
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    LRESULT result = CServerSelectDialog::WindowProc(msg, wParam, lParam);
    if (msg == WM_SERVERLIST_DATAGRAM) replied = true;
    return result;
  }
};

// A lost request is asked for again at each tick until a reply arrives.
TEST_F(ServerSelectTest, RequestIsRepeatedUntilTheServiceAnswers) {
  ASSERT_TRUE(service_.Start(kServiceIp, port_));
  plat::test::UseManualClock(1000);
  ObservedDialog dialog;
  std::thread driver([&] {
    auto tick = [&](int n) {
      plat::test::AdvanceClock(CServerSelectDialog::kTimerMs);
      Eventually([&] { return dialog.ticks >= n; });
    };
    // Two requests go unanswered; the third gets a reply (of a line that
    // never answers a ping, so the dialog stays open); two more ticks follow.
    for (int n = 1; n <= 2; ++n) {
      Eventually([&] { return service_.Requests() >= n; });
      tick(n);
    }
    Eventually([&] { return service_.Requests() >= 3; });
    service_.SendToClient(ServerListService::LineReply("198.51.100.99", 1));
    Eventually([&] { return dialog.replied.load(); });
    tick(3);
    tick(4);
    plat::PostMessage(dialog.hwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  driver.join();
  plat::test::UseRealClock();
  EXPECT_EQ(dialog.ticks, 4);
  EXPECT_FALSE(service_.WaitForRequests(4, 200));
  EXPECT_EQ(service_.Requests(), 3);
  EXPECT_EQ(dialog.Tables().lines.count, 1);
  EXPECT_TRUE(boxes_.empty());
}

// A service that never answers: the user is told after a bounded wait and
// the dialog ends.
TEST_F(ServerSelectTest, SilentServiceIsReportedAfterABoundedWait) {
  ASSERT_TRUE(service_.Start(kServiceIp, port_));
  plat::test::UseManualClock(1000);
  std::atomic<bool> ended{false};
  int result = 0;
  {
    TickingClock clock(service_, [&] { return ended.load(); });
    CServerSelectDialog dialog;
    result = dialog.DoModal();
    ended = true;
  }
  plat::test::UseRealClock();
  EXPECT_EQ(result, CServerSelectDialog::kNoReply);
  EXPECT_EQ(service_.Requests(), CServerSelectDialog::kReplyWaitTicks);
  EXPECT_EQ(boxes_, std::vector<std::string>{MainText(kTextCannotConnect)});
}

// Headless, the dialog presses Connect as soon as a line has answered.
TEST_F(ServerSelectTest, LatestBatchIsListedAndTheAnsweringLineConnected) {
  if (!IcmpPermitted()) GTEST_SKIP() << "raw ICMP sockets are not permitted here";
  service_.SetReplies({
      ServerListService::LineReply("10.9.9.9", 7),
      ServerListService::GameServerReply("old", "10.9.9.9", 1, 7),
      ServerListService::LineReply("127.0.0.1", 9),
      ServerListService::GameServerReply("서버1", "127.0.0.1", 12, 9),
      ServerListService::GameServerReply("서버2", "127.0.0.1", 34, 9),
  });
  ASSERT_TRUE(service_.Start(kServiceIp, port_));
  CServerSelectDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.Tables().lines.count, 1);
  EXPECT_EQ(dialog.SelectedLine(), 0);
  EXPECT_EQ(Profile("SelectLine", "IP"), "127.0.0.1");
  EXPECT_EQ(Profile("SelectLine", "Port"), "4000");
  EXPECT_EQ(Profile("GameServerList", "TotalNumGameID"), "2");
  EXPECT_EQ(Profile("GameServerList", "Name1"), "서버2");
  EXPECT_EQ(Profile("GameServerList", "Address0"), "127.0.0.1");
  EXPECT_EQ(Profile("GameServerList", "UserNum1"), "34");
}

// The datagram socket hands on only what the service sent, never its own
// request coming back.
struct DatagramRecorder : plat::Window {
  std::vector<peer::Bytes> datagrams;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_SERVERLIST_DATAGRAM) {
      auto bytes = reinterpret_cast<const BYTE*>(wParam);
      datagrams.emplace_back(bytes, bytes + lParam);
      return 0;
    }
    return Default(msg, wParam, lParam);
  }
};

// A socket of its own at ip:port that sends one datagram to `to`.
void SendFrom(std::uint32_t ip, std::uint16_t port, const peer::Bytes& bytes, plat::net::Address to) {
  plat::net::Socket s = plat::net::CreateUdp();
  ASSERT_EQ(plat::net::Bind(s, {ip, port}), 0) << "cannot bind " << plat::net::FormatIPv4(ip);
  plat::net::SendTo(s, bytes.data(), static_cast<int>(bytes.size()), to);
  plat::net::Close(s);
}

TEST_F(ServerSelectTest, DatagramsFromElsewhereAndOwnRequestsAreIgnored) {
  ASSERT_TRUE(service_.Start(kServiceIp, port_));
  DatagramRecorder owner;
  ASSERT_TRUE(owner.Create(0, WC_STATIC, "", 0, RECT{0, 0, 1, 1}, nullptr, 0));
  CBroadcastUdpSocket udp;
  ASSERT_TRUE(udp.Open(owner.hwnd(), port_, kServiceAddress));
  auto request = serverlist::MakeRequest(0x01020304);
  ASSERT_EQ(udp.SendTo(request.data(), 6), 6);
  ASSERT_TRUE(service_.WaitForRequests(1, 3000));

  plat::net::Socket stranger = plat::net::CreateUdp();
  peer::Bytes reply = ServerListService::LineReply("10.0.0.1", 1);
  plat::net::SendTo(stranger, reply.data(), static_cast<int>(reply.size()), {0x7F000001, port_});
  // The service's port on another address is not the service either.
  SendFrom(0x7F000003, port_, ServerListService::LineReply("10.0.0.3", 3), {0x7F000001, port_});
  service_.SendToClient(peer::Bytes(request.begin(), request.end()));
  service_.SendToClient(reply);
  ASSERT_TRUE(plat::test::RunLoopUntil([&] { return !owner.datagrams.empty(); }, 3000));
  plat::test::RunLoopUntil([] { return false; }, 100);
  plat::net::Close(stranger);
  EXPECT_EQ(owner.datagrams, std::vector<peer::Bytes>{reply});
}

// Asked by broadcast, the services answer from their own addresses: every
// datagram from the service's port is taken, whoever sent it.
TEST_F(ServerSelectTest, BroadcastServiceTakesRepliesFromItsPortOnAnyAddress) {
  constexpr std::uint32_t kBroadcast = 0xFFFFFFFF;
  // The client binds the address its broadcasts leave from; a peer here
  // reaches it there.
  plat::net::Socket probe = plat::net::CreateUdp();
  plat::net::SetBroadcast(probe, true);
  plat::net::Address client{};
  bool routed = plat::net::Connect(probe, {kBroadcast, port_}) == 0 &&
                plat::net::GetLocalAddress(probe, &client) && client.ip != 0;
  plat::net::Close(probe);
  if (!routed) GTEST_SKIP() << "no route for broadcasts here";
  client.port = port_;

  DatagramRecorder owner;
  ASSERT_TRUE(owner.Create(0, WC_STATIC, "", 0, RECT{0, 0, 1, 1}, nullptr, 0));
  CBroadcastUdpSocket udp;
  ASSERT_TRUE(udp.Open(owner.hwnd(), port_, "255.255.255.255"));
  peer::Bytes first = ServerListService::LineReply("10.0.0.2", 2);
  peer::Bytes second = ServerListService::LineReply("10.0.0.3", 3);
  SendFrom(0x7F000002, static_cast<std::uint16_t>(port_ + 1), ServerListService::LineReply("10.0.0.9", 9),
           client);
  SendFrom(0x7F000002, port_, first, client);
  SendFrom(0x7F000003, port_, second, client);
  ASSERT_TRUE(plat::test::RunLoopUntil([&] { return owner.datagrams.size() >= 2; }, 3000));
  plat::test::RunLoopUntil([] { return false; }, 100);
  EXPECT_EQ(owner.datagrams, (std::vector<peer::Bytes>{first, second}));
}

}  // namespace

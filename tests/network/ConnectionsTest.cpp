// The server connections against the scripted game and sign-up servers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tervalune/Messages.h"
#include "ServerConnections.h"
#include "peer.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"

namespace {

// Drives CServerConnections over loopback sockets against peer::FrameServer and checks both what
// the server receives and what the host is told. The fixture gives each test its own folder with a
// TV.ini that names the server's address and port; the settings must be written before a connect,
// which takes them from there. Tests run the message loop while they wait, and the host passes
// arriving frames through HandleServerFrame. Plug-in calls and notices land in one list, so their
// order can be compared. The ComIP tests need no connection and hand frames straight to the host.
constexpr std::uint32_t kLoopback = 0x7F000001;
using peer::Bytes;

// Stands for the main window: frames go through the main window's handling to
// a recording plug-in; notices are recorded instead of closing.
struct RecordingHost : INetworkHost {
  // Copies of the frames, so they stay comparable after the receive buffer behind the pointer is
  // reused.
  std::vector<Bytes> pluginFrames;
  std::vector<std::string> events;  // "plugin <id>" and "notice <program>" in order

  void OnPacketReceived(BYTE* frame, int length) override {
    // The host passes itself as the receiver of notices, so a notice raised while a frame is
    // handled lands in the same list as the plug-in call.
    HandleServerFrame(
        frame, length,
        [this](BYTE* f, int n) {
          pluginFrames.emplace_back(f, f + n);
          // Byte 2 of a frame is its id: one made with 0xFF is recorded as "plugin 255".
          events.push_back("plugin " + std::to_string(f[2]));
        },
        *this);
  }
  void CloseWithNotice(const char* program) override { events.push_back(std::string("notice ") + program); }
  int Notices(const char* program) const {
    return static_cast<int>(std::count(events.begin(), events.end(), std::string("notice ") + program));
  }
};

class ConnectionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests running at the same time do not share a
    // TV.ini.
    windowsDir_ = std::filesystem::temp_directory_path() /
                  ("tervalune-network-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(windowsDir_);
    ::setenv("TERVALUNE_WINDOWS_DIR", windowsDir_.c_str(), 1);
    plat::test::UseManualClock(1000);  // the connections' sleeps pass at once
    // Port 0 lets the system choose a free port. The server must therefore be started before its
    // port can be written to TV.ini below.
    ASSERT_TRUE(server_.Start(kLoopback, 0));
    plat::WritePrivateProfileString("SelectLine", "IP", "127.0.0.1", "TV.ini");
    plat::WritePrivateProfileString("SelectLine", "Port", std::to_string(server_.Port()).c_str(), "TV.ini");
    notifyWindow_ = plat::CreateWindowEx(0, WC_STATIC, "SocketWnd", WS_CHILD, RECT{0, 0, 0, 0}, nullptr, 0);
  }
  void TearDown() override {
    // The connections go first, while the server, the host and the notify window they were given
    // still exist.
    connections_.reset();
    server_.Stop();
    plat::test::ResetWindows();
    plat::test::UseRealClock();
    ::unsetenv("TERVALUNE_WINDOWS_DIR");
    std::filesystem::remove_all(windowsDir_);
  }

  // A failed ASSERT returns from this helper only; the calling test goes on and fails at its own
  // next check.
  void ConnectGameServer() {
    connections_ = std::make_unique<CServerConnections>(host_);
    connections_->ConnectGameServer(notifyWindow_);
    ASSERT_TRUE(server_.WaitForClient(3000));
  }
  bool RunUntil(const std::function<bool()>& done) { return plat::test::RunLoopUntil(done, 3000); }
  std::string Profile(const char* section, const char* key) {
    char buffer[128] = {};
    plat::GetPrivateProfileString(section, key, "", buffer, sizeof buffer, "TV.ini");
    return buffer;
  }

  std::filesystem::path windowsDir_;
  peer::FrameServer server_;
  RecordingHost host_;
  // Declared after host_, which it is constructed with, so it is also destroyed before it.
  std::unique_ptr<CServerConnections> connections_;
  HWND notifyWindow_ = nullptr;
};

TEST_F(ConnectionsTest, FramesReachThePluginInOrderAcrossChunks) {
  ConnectGameServer();
  Bytes a = peer::MakeFrame(0x10, {1, 2, 3}), b = peer::MakeFrame(0x11, Bytes(100, 9));
  Bytes both = a;
  // Two frames in one send: the receiver has to cut them apart by their lengths.
  both.insert(both.end(), b.begin(), b.end());
  ASSERT_TRUE(server_.Send(both));
  Bytes c = peer::MakeFrame(0x12, Bytes(50, 7));
  // Only the first 20 bytes of c go out, so the wait below must end with two frames; the third may
  // come only after the rest is sent.
  ASSERT_TRUE(server_.Send(Bytes(c.begin(), c.begin() + 20)));
  ASSERT_TRUE(RunUntil([&] { return host_.pluginFrames.size() == 2; }));
  ASSERT_TRUE(server_.Send(Bytes(c.begin() + 20, c.end())));
  ASSERT_TRUE(RunUntil([&] { return host_.pluginFrames.size() == 3; }));
  EXPECT_EQ(host_.pluginFrames, (std::vector<Bytes>{a, b, c}));
  // Three events for three frames: no notice was raised along the way.
  EXPECT_TRUE(host_.events.size() == 3);
}

TEST_F(ConnectionsTest, RemovalReachesThePluginBeforeTheNotice) {
  ConnectGameServer();
  ASSERT_TRUE(server_.Send(peer::MakeFrame(0xFF)));
  // Waits for two or more, so that a surplus event already recorded fails the comparison below
  // instead of the wait.
  ASSERT_TRUE(RunUntil([&] { return host_.events.size() >= 2; }));
  EXPECT_EQ(host_.events,
            (std::vector<std::string>{"plugin 255", std::string("notice ") + notice::kRemoved}));
}

TEST_F(ConnectionsTest, ComIpIsStoredOnlyWhenItIsADottedAddress) {
  struct {
    Bytes payload;
    std::string stored;
  } cases[] = {
      {{'1', '0', '.', '0', '.', '0', '.', '7', 0, 'x'}, "10.0.0.7"},
      {{'1', '0', '.', '0', '.', '0', '.', '8'}, "10.0.0.8"},  // no zero byte: the payload ends it
      {{'h', 'o', 's', 't', 0}, "10.0.0.8"},
      {{'1', '.', '2', '.', '3', 0}, "10.0.0.8"},
      {{'1', '.', '2', '.', '3', '.', '4', ';', 'r', 'm', 0}, "10.0.0.8"},
  };
  for (const auto& c : cases) {
    Bytes frame = peer::MakeFrame(0x00, c.payload);
    host_.OnPacketReceived(frame.data(), static_cast<int>(frame.size()));
    EXPECT_EQ(Profile("UserInfo", "ComIP"), c.stored);
  }
  // The plug-in gets every frame, also those whose address is refused.
  EXPECT_EQ(host_.pluginFrames.size(), std::size(cases));
}

// A repeated address leaves TV.ini untouched (each write replaces the file).
TEST_F(ConnectionsTest, ComIpIsWrittenOnlyWhenItChanges) {
  const std::filesystem::path ini = windowsDir_ / "TV.ini";
  // A day back is far enough that a rewrite shows in the file's time, however coarse the file
  // system's clock is.
  const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
  auto receive = [&](const char* address) {
    // The + 1 takes the terminating zero byte into the payload.
    Bytes frame = peer::MakeFrame(0x00, Bytes(address, address + std::strlen(address) + 1));
    host_.OnPacketReceived(frame.data(), static_cast<int>(frame.size()));
  };
  receive("10.0.0.7");
  // Set after the first address has created the file; from here on an unchanged time means that
  // nothing was written.
  std::filesystem::last_write_time(ini, longAgo);
  receive("10.0.0.7");
  EXPECT_EQ(std::filesystem::last_write_time(ini), longAgo);
  receive("10.0.0.9");
  EXPECT_NE(std::filesystem::last_write_time(ini), longAgo);
  EXPECT_EQ(Profile("UserInfo", "ComIP"), "10.0.0.9");
}

TEST_F(ConnectionsTest, ServerClosingEndsTheProgramWithTheLinkLostNoticeOnce) {
  ConnectGameServer();
  server_.CloseClient();
  ASSERT_TRUE(RunUntil([&] { return host_.Notices(notice::kLinkLost) > 0; }));
  // After the loss a send reports an error, and must not raise a second notice.
  EXPECT_EQ(connections_->OnPacketSend(reinterpret_cast<const BYTE*>("x"), 1), plat::net::kSocketError);
  // The condition is never true, so the loop just runs on for a while and gives a second notice
  // the chance to appear before the count.
  plat::test::RunLoopUntil([] { return false; }, 100);
  EXPECT_EQ(host_.Notices(notice::kLinkLost), 1);
}

TEST_F(ConnectionsTest, FailedConnectsEndTheProgram) {
  // Nobody listens: the connect fails after it started.
  server_.Stop();
  connections_ = std::make_unique<CServerConnections>(host_);
  connections_->ConnectGameServer(notifyWindow_);
  // Refused while connecting or at once, it is reported either way.
  ASSERT_TRUE(
      RunUntil([&] { return host_.Notices(notice::kLinkLost) + host_.Notices(notice::kServerAbsent) == 1; }));
  // The first attempt may have ended with kServerAbsent; without clearing, it would be counted
  // with the second one.
  host_.events.clear();
  // An address that is not a dotted address is refused at once.
  plat::WritePrivateProfileString("SelectLine", "IP", "server.example", "TV.ini");
  // No message loop runs before the check: the notice has to come from within the call.
  connections_->ConnectGameServer(notifyWindow_);
  EXPECT_EQ(host_.Notices(notice::kServerAbsent), 1);
}

TEST_F(ConnectionsTest, LargeSendsArriveWholeAndInOrder) {
  ConnectGameServer();
  // 8 MiB, meant to be more than the socket takes in one go, so the remainder has to be kept and
  // sent later.
  Bytes big(8 << 20);
  // The low byte of i * 7 runs through all 256 values before it repeats (i = 37 gives 259, stored
  // as 3), so lost or swapped bytes show up in the comparison.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<BYTE>(i * 7);
  Bytes tail = peer::MakeFrame(0x33, {1});
  EXPECT_EQ(connections_->OnPacketSend(big.data(), static_cast<int>(big.size())),
            static_cast<LRESULT>(big.size()));
  // Sent at once behind the big block, so it must queue after whatever is still waiting and not
  // overtake it.
  EXPECT_EQ(connections_->OnPacketSend(tail.data(), static_cast<int>(tail.size())),
            static_cast<LRESULT>(tail.size()));
  std::size_t total = big.size() + tail.size();
  // The loop has to keep running here so that the connection can go on sending; the longer limit
  // allows for the amount of data.
  ASSERT_TRUE(plat::test::RunLoopUntil([&] { return server_.Received().size() >= total; }, 20000));
  Bytes received = server_.Received();
  EXPECT_TRUE(std::equal(big.begin(), big.end(), received.begin()));
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), received.begin() + static_cast<long>(big.size())));
  EXPECT_EQ(host_.Notices(notice::kLinkLost), 0);
}

TEST_F(ConnectionsTest, TextOnceIsSentOnlyOnce) {
  ConnectGameServer();
  connections_->OnSendTextOnce(std::string(100, 'L').c_str());  // too long: refused, nothing spent
  connections_->OnSendTextOnce("first");
  connections_->OnSendTextOnce("second");
  // Six bytes are "first" and the "|" that the connection appends.
  ASSERT_TRUE(server_.WaitForBytes(6, 3000));
  // Leaves time for a wrongly sent "second" to arrive before the bytes are compared.
  plat::test::RunLoopUntil([] { return false; }, 100);
  Bytes received = server_.Received();
  EXPECT_EQ(std::string(received.begin(), received.end()), "first|");
}

TEST_F(ConnectionsTest, SignUpConnectionOpensSendsAndCloses) {
  Bytes frame = peer::MakeFrame(0x50, {4, 2});
  connections_ = std::make_unique<CServerConnections>(host_);
  // Without a sign-up connection a send fails with an error value and needs no connect beforehand.
  EXPECT_EQ(connections_->OnNewUserSend(frame.data(), static_cast<int>(frame.size())),
            plat::net::kSocketError);

  // A second server, apart from the fixture's, shows that the sign-up connection takes its address
  // from its own section of TV.ini.
  peer::FrameServer signUp;
  ASSERT_TRUE(signUp.Start(kLoopback, 0));
  plat::WritePrivateProfileString("Newuser IP", "IP", "127.0.0.1", "TV.ini");
  plat::WritePrivateProfileString("Newuser IP", "Port", std::to_string(signUp.Port()).c_str(), "TV.ini");
  HWND newUserWindow =
      plat::CreateWindowEx(0, WC_STATIC, "NewUserSocketWnd", WS_CHILD, RECT{0, 0, 0, 0}, nullptr, 0);
  connections_->OnNewUserConnect(newUserWindow);
  ASSERT_TRUE(signUp.WaitForClient(3000));
  EXPECT_EQ(connections_->OnNewUserSend(frame.data(), static_cast<int>(frame.size())),
            static_cast<LRESULT>(frame.size()));
  ASSERT_TRUE(signUp.WaitForBytes(frame.size(), 3000));
  EXPECT_EQ(signUp.Frames(), std::vector<Bytes>{frame});

  // Its frames take the main window's path too.
  ASSERT_TRUE(signUp.Send(peer::MakeFrame(0x51)));
  ASSERT_TRUE(RunUntil([&] { return host_.pluginFrames.size() == 1; }));

  connections_->OnNewUserClose();
  // Closing drops the connection object at once, without waiting for the message loop.
  EXPECT_EQ(connections_->NewUser(), nullptr);
  plat::test::RunLoopUntil([] { return false; }, 100);
  EXPECT_EQ(host_.Notices(notice::kLinkLost), 0);  // closing ourselves is no loss
}

}  // namespace

// The server over real sockets: the send queue's limit, and the way in
// (server list, sign-up, login, a chat line) through the App as main.cpp
// starts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "App.h"
#include "Log.h"
#include "SampleCatalogue.h"
#include "TestSocket.h"
#include "accounts/Secrets.h"
#include "network/EventLoop.h"
#include "network/Stream.h"
#include "protocol/Login.h"
#include "protocol/Messages.h"
#include "protocol/ServerList.h"
#include "protocol/SignUp.h"
#include "storage/SqliteStorage.h"

namespace servertest {
namespace {

constexpr int kWaitMs = 5000;

// Runs a loop on a thread of its own for the test's length.
class LoopThread {
 public:
  explicit LoopThread(server::net::EventLoop& loop) : loop_(loop), thread_([this] { loop_.Run(); }) {}
  ~LoopThread() {
    loop_.Stop();
    thread_.join();
  }
  // Runs `task` on the loop and waits for it.
  void Call(std::function<void()> task) {
    std::atomic<bool> done{false};
    loop_.Post([&] {
      task();
      done = true;
    });
    while (!done) std::this_thread::yield();
  }

 private:
  server::net::EventLoop& loop_;
  std::thread thread_;
};

class Recorder : public server::net::Stream::Handler {
 public:
  void OnReceived(const std::uint8_t*, std::size_t) override {}
  void OnClosed() override { closed = true; }
  std::atomic<bool> closed{false};
};

// One server stream of the given send limit and the client connected to
// it, the loop on a thread of its own.
struct OneConnection {
  explicit OneConnection(std::size_t sendLimit) {
    listener = server::net::TcpListener::Open(
        loop, "127.0.0.1", 0, sendLimit,
        [this](std::shared_ptr<server::net::Stream> s) { accepted.push_back(s); }, &error);
    if (!listener) return;
    thread = std::make_unique<LoopThread>(loop);
    client = TestSocket::Connect(listener->Port());
    for (int i = 0; i < 500 && client; ++i) {
      std::size_t count = 0;
      thread->Call([&] { count = accepted.size(); });
      if (count == 1) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ~OneConnection() {
    if (thread) thread->Call([&] { accepted.clear(); });
  }
  bool Ready() const { return listener && client && accepted.size() == 1; }

  server::net::EventLoop loop;
  std::vector<std::shared_ptr<server::net::Stream>> accepted;
  std::string error;
  std::unique_ptr<server::net::TcpListener> listener;
  std::unique_ptr<LoopThread> thread;
  std::unique_ptr<TestSocket> client;
};

TEST(NetTest, AClientThatStopsReadingIsDisconnectedAndHoldsUpNobody) {
  server::net::EventLoop loop;
  std::vector<std::shared_ptr<server::net::Stream>> accepted;
  std::string error;
  auto listener = server::net::TcpListener::Open(
      loop, "127.0.0.1", 0, 256 * 1024,
      [&](std::shared_ptr<server::net::Stream> s) { accepted.push_back(s); }, &error);
  ASSERT_TRUE(listener) << error;
  Recorder stalledEnd, readerEnd;
  LoopThread thread(loop);
  auto stalled = TestSocket::Connect(listener->Port());
  auto reader = TestSocket::Connect(listener->Port());
  ASSERT_TRUE(stalled && reader);
  for (int i = 0; i < 500; ++i) {
    std::size_t count = 0;
    thread.Call([&] { count = accepted.size(); });
    if (count == 2) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  thread.Call([&] {
    ASSERT_EQ(accepted.size(), 2u);
    accepted[0]->Start(&stalledEnd);
    accepted[1]->Start(&readerEnd);
  });
  // 64 KiB at a time to both, the reader reading all of it, until the one
  // that never reads has more waiting than the limit (past the system's buffers).
  const std::vector<std::uint8_t> chunk(64 * 1024, 0x5A);
  std::size_t delivered = 0;
  for (int round = 0; round < 400 && !stalledEnd.closed; ++round) {
    thread.Call([&] {
      accepted[0]->Send(chunk);
      accepted[1]->Send(chunk);
    });
    delivered += reader->Receive(chunk.size(), kWaitMs).size();
  }
  EXPECT_TRUE(stalledEnd.closed);
  EXPECT_FALSE(readerEnd.closed);
  EXPECT_GT(delivered, 0u);
  // The reader still gets what is sent after the other one went.
  thread.Call([&] { accepted[1]->Send(chunk); });
  EXPECT_EQ(reader->Receive(chunk.size(), kWaitMs).size(), chunk.size());
  EXPECT_TRUE(stalled->WaitClosed(kWaitMs));
  thread.Call([&] { accepted.clear(); });
}

TEST(NetTest, ASendPastTheLimitRightAfterAWriteEndsTheConnectionCleanly) {
  Recorder end;  // outlives the connection's loop
  OneConnection c(1024);
  ASSERT_TRUE(c.Ready()) << c.error;
  // In one turn of the loop: a small send, then one past the limit, which
  // shuts the connection before the first has gone out.
  c.thread->Call([&] {
    c.accepted[0]->Start(&end);
    c.accepted[0]->Send(std::vector<std::uint8_t>(16, 1));
    c.accepted[0]->Send(std::vector<std::uint8_t>(2048, 2));
  });
  EXPECT_TRUE(c.client->WaitClosed(kWaitMs));
  c.thread->Call([&] { c.accepted.clear(); });
  EXPECT_TRUE(end.closed);
}

TEST(NetTest, WhatOneTurnSendsArrivesWholeAndInOrderBeforeTheClose) {
  // The end outlives the connection's loop, which may tell it of the close
  // after the client has seen it.
  Recorder end;
  OneConnection c(64 * 1024);
  ASSERT_TRUE(c.Ready()) << c.error;
  // Many frames in one turn (a zone's relays), then the close: everything
  // arrives, in order, before it.
  std::vector<std::uint8_t> expected;
  c.thread->Call([&] {
    c.accepted[0]->Start(&end);
    for (int i = 0; i < 2000; ++i) {
      const std::vector<std::uint8_t> frame{
          0xF1, 6, 4, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8), 0xF2};
      c.accepted[0]->Send(frame);
      expected.insert(expected.end(), frame.begin(), frame.end());
    }
    c.accepted[0]->Close();
  });
  EXPECT_EQ(c.client->Receive(expected.size(), kWaitMs), expected);
  EXPECT_TRUE(c.client->WaitClosed(kWaitMs));
}

// The settings of a server on free ports of 127.0.0.1, its passwords cheap to hash.
server::Settings LocalSettings() {
  server::Settings settings;
  settings.firstPort = 0;
  settings.address = "127.0.0.1";
  settings.listAddresses = {"127.0.0.1"};
  settings.passwordCost = server::PasswordCost::Least();
  return settings;
}

std::vector<protocol::Bytes> Frames(const protocol::Bytes& stream) {
  std::vector<protocol::Bytes> frames;
  protocol::FrameCutter cutter;
  std::span<const std::uint8_t> input(stream);
  protocol::Bytes frame;
  while (cutter.Next(&input, &frame) == protocol::FrameCutter::Result::kFrame) frames.push_back(frame);
  return frames;
}

// The App as main.cpp runs it, every service on a free port of 127.0.0.1,
// its loop on a thread of its own; closed at the end.
class RunningApp {
 public:
  explicit RunningApp(const server::Settings& settings = LocalSettings())
      : store_(server::SqliteStorage::Open(":memory:")) {
    server::InitSecrets();
    app_ =
        std::make_unique<server::App>(loop_, *store_, settings, std::string(32, 'k'),
                                      std::make_shared<const server::economy::Catalogue>(SampleCatalogue()));
    opened_ = app_->Open();
    thread_ = std::make_unique<LoopThread>(loop_);
  }
  ~RunningApp() {
    thread_->Call([&] { app_->Close(); });
  }
  bool Opened() const { return opened_; }
  server::App& app() { return *app_; }

 private:
  std::unique_ptr<server::SqliteStorage> store_;
  server::net::EventLoop loop_;
  std::unique_ptr<server::App> app_;
  bool opened_ = false;
  std::unique_ptr<LoopThread> thread_;
};

TEST(AppTest, TheWayInOverRealSockets) {
  RunningApp running;
  ASSERT_TRUE(running.Opened());
  server::App& app = running.app();

  auto list = AskServerList("127.0.0.1", app.ListPort(), 2, kWaitMs);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(protocol::DecodeLineReply(list[1])->address, "127.0.0.1");

  auto signUp = TestSocket::Connect(app.SignUpPort());
  ASSERT_TRUE(signUp);
  signUp->Send(protocol::EncodeSignUpForm({"Kim", "pilot", "", "", "", "pass1", "900101", "1234568"}));
  EXPECT_EQ(signUp->Receive(5, kWaitMs), protocol::EncodeSignUpResult(protocol::SignUpResult::kRegistered));

  auto game = TestSocket::Connect(app.GamePort());
  ASSERT_TRUE(game);
  protocol::Bytes login = protocol::EncodeLogin("pilot", "pass1");
  const protocol::Bytes place = protocol::EncodeByte(protocol::id::kLocation, protocol::location::kScreens);
  const protocol::Bytes chat = protocol::EncodeText(protocol::id::kChatLine, "hi");
  login.insert(login.end(), place.begin(), place.end());
  login.insert(login.end(), chat.begin(), chat.end());
  game->Send(login);
  const protocol::Bytes accepted = protocol::EncodeLoginResult(protocol::LoginResult::kAccepted);
  const protocol::Bytes address = protocol::EncodeText(protocol::id::kAddressReport, "127.0.0.1");
  const protocol::Bytes listed = protocol::EncodeText(protocol::id::kUserList, "pilot");
  const protocol::Bytes echo = protocol::EncodeTextPair(protocol::id::kChatLine, "pilot", "hi");
  auto frames =
      Frames(game->Receive(accepted.size() + address.size() + listed.size() + echo.size(), kWaitMs));
  EXPECT_EQ(frames, (std::vector<protocol::Bytes>{accepted, address, listed, echo}));

  // A wrong password is answered and the connection stays for another try.
  auto retry = TestSocket::Connect(app.GamePort());
  retry->Send(protocol::EncodeLogin("wingman", "pass1"));
  EXPECT_EQ(retry->Receive(5, kWaitMs), protocol::EncodeLoginResult(protocol::LoginResult::kWrongLogin));
  retry->Send(protocol::EncodeLogin("pilot", "pass1"));
  auto answers = Frames(retry->Receive(accepted.size(), kWaitMs));
  ASSERT_FALSE(answers.empty());
  EXPECT_EQ(answers[0], accepted);
}

TEST(AppTest, TheWebBoardAnswersOneRequestAndCloses) {
  RunningApp running;
  ASSERT_TRUE(running.Opened());
  server::App& app = running.app();
  auto web = TestSocket::Connect(app.WebPort());
  ASSERT_TRUE(web);
  const std::string request = "GET /board/ HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  // Sent in two parts: the answer waits for the whole request.
  web->Send(ByteVector(request.begin(), request.begin() + 10));
  web->Send(ByteVector(request.begin() + 10, request.end()));
  const ByteVector answer = web->Receive(1 << 16, kWaitMs);
  EXPECT_EQ(std::string(answer.begin(), answer.begin() + std::min<std::size_t>(answer.size(), 15)),
            "HTTP/1.1 200 OK");
  EXPECT_TRUE(web->WaitClosed(kWaitMs));
  auto bad = TestSocket::Connect(app.WebPort());
  bad->Send({'n', 'o', '\r', '\n', '\r', '\n'});
  const ByteVector refused = bad->Receive(1 << 16, kWaitMs);
  EXPECT_EQ(std::string(refused.begin(), refused.begin() + std::min<std::size_t>(refused.size(), 12)),
            "HTTP/1.1 400");
}

TEST(AppTest, AConnectionThatDoesNotLogInInTimeIsClosed) {
  server::Settings settings = LocalSettings();
  settings.loginSeconds = 1;
  RunningApp running(settings);
  ASSERT_TRUE(running.Opened());
  server::App& app = running.app();
  auto idle = TestSocket::Connect(app.GamePort());
  ASSERT_TRUE(idle);
  idle->Send({0xF1, 0x11, 0x60});  // half a login
  EXPECT_TRUE(idle->WaitClosed(kWaitMs));
}

TEST(AppTest, ConnectionsPastTheLimitOfTheirAddressAreClosedAtOnceAndLoggedOnce) {
  server::Settings settings = LocalSettings();
  settings.limits.connectionsPerAddress = 2;
  std::vector<std::string> lines;
  server::SetLogSink([&](const std::string& line) { lines.push_back(line); });
  {
    RunningApp running(settings);
    ASSERT_TRUE(running.Opened());
    server::App& app = running.app();
    auto first = TestSocket::Connect(app.GamePort());
    auto second = TestSocket::Connect(app.SignUpPort());
    ASSERT_TRUE(first && second);
    // Both are counted once each has been answered (a wrong login, an unusable game id).
    first->Send(protocol::EncodeLogin("nobody", "x"));
    EXPECT_EQ(first->Receive(5, kWaitMs), protocol::EncodeLoginResult(protocol::LoginResult::kWrongLogin));
    second->Send(protocol::EncodeSignUpForm({"Kim", "a/b", "", "", "", "pw", "850505", "2457109"}));
    EXPECT_FALSE(second->Receive(5, kWaitMs).empty());
    for (int i = 0; i < 3; ++i) {
      auto refused = TestSocket::Connect(app.GamePort());
      ASSERT_TRUE(refused);
      EXPECT_TRUE(refused->WaitClosed(kWaitMs)) << i;
    }
    // Another address is served, and the first two stay.
    auto elsewhere = TestSocket::Connect(app.GamePort(), "127.0.0.3");
    ASSERT_TRUE(elsewhere);
    EXPECT_FALSE(elsewhere->WaitClosed(200));
    EXPECT_FALSE(first->WaitClosed(10));
    // Once one has gone, its address is served again.
    first.reset();
    bool admitted = false;
    for (int i = 0; i < 100 && !admitted; ++i) {
      auto again = TestSocket::Connect(app.GamePort());
      admitted = again && !again->WaitClosed(100);
    }
    EXPECT_TRUE(admitted);
  }
  // The server's loop has ended with the running app.
  server::SetLogSink(nullptr);
  std::size_t refusals = 0;
  for (const auto& line : lines)
    refusals += line.find("refused: 2 connections from its address open") != std::string::npos;
  EXPECT_EQ(refusals, 1u);
  // The others of the burst in one line, when the address was served again.
  EXPECT_EQ(std::count_if(
                lines.begin(), lines.end(),
                [](const std::string& line) { return line.rfind("connections from 127.0.0.1: ", 0) == 0; }),
            1);
}

}  // namespace
}  // namespace servertest

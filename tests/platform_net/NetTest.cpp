// Sockets over loopback: connect notices, level-triggered reads, the peer's
// close, datagrams, time-outs and ICMP echo.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "platform/net.h"
#include "platform/system.h"
#include "platform/window.h"
#include "Recorder.h"

namespace net = plat::net;

namespace {

// Tests the socket layer over loopback, with both ends of each exchange in one process. Registered
// sockets report events as window messages to a recorder; tests wait for one event by predicate,
// then compare the total number of notices to catch extra ones. A read notice comes once and is
// armed again by a receive, so the order of waits, receives and counts matters. The fixture closes
// the sockets given to Keep when the test ends.
constexpr UINT kNotifyMsg = 0x2B10;
constexpr std::uint32_t kLoopback = 0x7F000001;

// A notice packs the event into the low half of lParam and the error into the high half.
long EventOf(const RecordedMessage& m) { return LOWORD(m.lParam); }
int ErrorOf(const RecordedMessage& m) { return HIWORD(m.lParam); }

auto IsEvent(net::Socket s, long event) {
  // Captures by value, since the predicate outlives this call. The error is not compared, so a
  // failed connect also satisfies a wait for FD_CONNECT.
  return [s, event](const RecordedMessage& m) {
    return m.msg == kNotifyMsg && m.wParam == static_cast<WPARAM>(s) && EventOf(m) == event;
  };
}

// A socket bound to a free loopback port; its address in `address`.
net::Socket BoundSocket(net::Socket s, net::Address* address) {
  // Port 0 lets the system choose a free port, so the address can only be asked for after the
  // bind.
  EXPECT_EQ(net::Bind(s, {kLoopback, 0}), 0);
  EXPECT_TRUE(net::GetLocalAddress(s, address));
  return s;
}

class NetTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (net::Socket s : open_) net::Close(s);
  }
  // Returns its argument so that it can wrap the call that creates the socket.
  net::Socket Keep(net::Socket s) {
    EXPECT_NE(s, net::kInvalidSocket);
    open_.push_back(s);
    return s;
  }
  // A listening TCP socket on loopback; its address in `address`.
  net::Socket Listener(net::Address* address) {
    net::Socket s = BoundSocket(Keep(net::CreateTcp()), address);
    EXPECT_EQ(net::Listen(s, 4), 0);
    return s;
  }
  // A client registered as the game's connections register, connecting to `to`.
  net::Socket AsyncClient(const net::Address& to) {
    // Registering before the connect makes the socket non-blocking. Connect therefore reports
    // would-block, and the real outcome arrives later as an FD_CONNECT notice.
    net::Socket s = Keep(net::CreateTcp());
    EXPECT_EQ(net::AsyncSelect(s, recorder_.hwnd(), kNotifyMsg,
                               net::FD_READ | net::FD_OOB | net::FD_CONNECT | net::FD_CLOSE),
              0);
    EXPECT_EQ(net::Connect(s, to), net::kSocketError);
    EXPECT_EQ(net::LastError(), net::kWouldBlock);
    return s;
  }
  // A registered client connecting to a listener, and the server's side of it.
  void ConnectedPair(net::Socket* client, net::Socket* peer) {
    // The listener is not registered, so Accept blocks until the client's connection is there. The
    // peer is not given to Keep: tests close it themselves to end the connection, and teardown
    // must not close it again. The client's connect notice may still be unread on return and
    // counts in later totals.
    net::Address server;
    net::Socket listener = Listener(&server);
    *client = AsyncClient(server);
    *peer = net::Accept(listener, nullptr);
    ASSERT_NE(*peer, net::kInvalidSocket);
  }

  MessageRecorder recorder_;
  std::vector<net::Socket> open_;
};

TEST(NetParse, ParseIPv4AcceptsDottedQuadsOnly) {
  struct Case {
    const char* text;
    bool ok;
    std::uint32_t ip;
  };
  const Case cases[] = {
      {"127.0.0.1", true, 0x7F000001},
      {"0.0.0.0", true, 0},
      {"255.255.255.255", true, 0xFFFFFFFF},
      {"10.20.30.40", true, 0x0A141E28},
      {"", false, 0},
      {"1.2.3", false, 0},
      {"1.2.3.4.5", false, 0},
      {"256.0.0.1", false, 0},
      {"1.2.3.4 ", false, 0},
      {" 1.2.3.4", false, 0},
      {"a.b.c.d", false, 0},
      {"1..2.3", false, 0},
      {"localhost", false, 0},
      {"-1.2.3.4", false, 0},
  };
  for (const Case& c : cases) {
    std::uint32_t ip = 0;
    EXPECT_EQ(net::ParseIPv4(c.text, &ip), c.ok) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_EQ(ip, c.ip) << c.text;
      // The text survives the round trip because no accepted case has leading zeros.
      EXPECT_EQ(net::FormatIPv4(ip), c.text);
    }
  }
  // Null text is refused before the null result pointer is needed.
  EXPECT_FALSE(net::ParseIPv4(nullptr, nullptr));
}

TEST(NetParse, LimitedBroadcastIsABroadcastAddressAndLoopbackIsNot) {
  EXPECT_TRUE(net::IsBroadcastAddress(0xFFFFFFFF));
  EXPECT_FALSE(net::IsBroadcastAddress(0x7F000001));
  EXPECT_FALSE(net::IsBroadcastAddress(0));
}

TEST_F(NetTest, ConnectToListenerReportsConnectWithoutError) {
  net::Address server;
  Listener(&server);
  net::Socket client = AsyncClient(server);
  ASSERT_TRUE(recorder_.WaitFor(IsEvent(client, net::FD_CONNECT), 1));
  EXPECT_EQ(ErrorOf(recorder_.Of(kNotifyMsg).front()), net::kOk);
  // No further notice without data or a close.
  recorder_.Pump(100);
  EXPECT_EQ(recorder_.Of(kNotifyMsg).size(), 1u);
}

TEST_F(NetTest, ConnectToClosedPortReportsRefused) {
  net::Address closed;
  // The bind reserves the port, so no other program can start listening there during the test.
  Keep(BoundSocket(net::CreateTcp(), &closed));  // bound, not listening
  net::Socket client = AsyncClient(closed);
  ASSERT_TRUE(recorder_.WaitFor(IsEvent(client, net::FD_CONNECT), 1));
  EXPECT_EQ(ErrorOf(recorder_.Of(kNotifyMsg).front()), net::kConnRefused);
  recorder_.Pump(100);
  EXPECT_EQ(recorder_.Of(kNotifyMsg).size(), 1u) << "nothing after a failed connect";
}

TEST_F(NetTest, ReadNoticeIsLevelTriggeredAndCloseComesOnceAfterTheData) {
  net::Socket client, peer;
  ConnectedPair(&client, &peer);
  ASSERT_EQ(net::Send(peer, "hello", 5), 5);
  ASSERT_EQ(net::Close(peer), 0);  // the data and the close are both under way

  ASSERT_TRUE(recorder_.WaitFor(IsEvent(client, net::FD_READ), 1));
  recorder_.Pump(100);
  EXPECT_EQ(recorder_.Of(kNotifyMsg).size(), 2u) << "connect, then one read until Recv";

  char buffer[16] = {};
  // Takes only "he"; the three bytes left must bring a second read notice and hold the close back.
  ASSERT_EQ(net::Recv(client, buffer, 2), 2);
  ASSERT_TRUE(recorder_.WaitFor(IsEvent(client, net::FD_READ), 2));
  recorder_.Pump(50);
  EXPECT_EQ(recorder_.Of(kNotifyMsg).size(), 3u) << "no close while data waits";

  // The buffer starts zeroed and this receive continues at offset 2, so the joined text is
  // terminated for the comparison.
  ASSERT_EQ(net::Recv(client, buffer + 2, sizeof buffer - 2), 3);
  EXPECT_STREQ(buffer, "hello");
  ASSERT_TRUE(recorder_.WaitFor(IsEvent(client, net::FD_CLOSE), 1));
  recorder_.Pump(100);
  auto notices = recorder_.Of(kNotifyMsg);
  // Connect, two reads and the close.
  ASSERT_EQ(notices.size(), 4u) << "exactly one close";
  EXPECT_EQ(EventOf(notices.back()), net::FD_CLOSE);
  EXPECT_EQ(ErrorOf(notices.back()), net::kOk);
  // Zero is the end of the stream, not an error.
  EXPECT_EQ(net::Recv(client, buffer, sizeof buffer), 0);
}

// A long call pumps messages without waiting: data that comes then is
// seen, though the loop's last wait had already looked at the sockets.
TEST_F(NetTest, PumpingWithoutWaitingSeesDataThatCameAfterTheLastWait) {
  net::Socket client, peer;
  ConnectedPair(&client, &peer);
  ASSERT_TRUE(recorder_.WaitFor(IsEvent(client, net::FD_CONNECT), 1));
  recorder_.Pump(30);  // waits that run out with nothing to do
  ASSERT_EQ(net::Send(peer, "x", 1), 1);
  bool read = false;
  // Up to 200 passes of 5 ms give the data about a second, so a failure ends the test instead of
  // hanging it. PumpMessages does not wait, hence the sleep.
  for (int pass = 0; pass < 200 && !read; ++pass) {
    plat::PumpMessages();
    // Looks at the newest notice, because the connect notice is already in the list.
    read = !recorder_.Of(kNotifyMsg).empty() && EventOf(recorder_.Of(kNotifyMsg).back()) == net::FD_READ;
    if (!read) plat::Sleep(5);
  }
  EXPECT_TRUE(read);
}

TEST_F(NetTest, SendToClosedPeerFailsWithoutSignal) {
  net::Socket client, peer;
  ConnectedPair(&client, &peer);
  // Lingering switched on with a time of zero makes Close reset the connection instead of ending
  // it in order.
  ASSERT_EQ(net::SetLinger(peer, true, 0), 0);
  ASSERT_EQ(net::Close(peer), 0);  // abortive: the client sees a reset
  ASSERT_TRUE(recorder_.WaitFor(IsEvent(client, net::FD_CLOSE), 1));
  EXPECT_EQ(ErrorOf(recorder_.Of(kNotifyMsg).back()), net::kConnReset);

  // A broken pipe must come back as an error, not end the process.
  int result = 0;
  // Stops at the first error; the bound keeps the test finite if sends go on succeeding.
  for (int i = 0; i < 10 && result != net::kSocketError; ++i) result = net::Send(client, "x", 1);
  EXPECT_EQ(result, net::kSocketError);
  EXPECT_EQ(net::LastError(), net::kConnReset);
}

TEST_F(NetTest, ListenerReportsAcceptAndTheAcceptedSocketItsData) {
  net::Address server;
  net::Socket listener = Listener(&server);
  // FD_READ and FD_CLOSE are meant for the sockets accepted from this listener: the accepted one
  // is never registered itself, yet its data is reported to the same window.
  ASSERT_EQ(
      net::AsyncSelect(listener, recorder_.hwnd(), kNotifyMsg, net::FD_ACCEPT | net::FD_READ | net::FD_CLOSE),
      0);
  net::Socket client = Keep(net::CreateTcp());
  // The client is unregistered and so blocks. The system completes the connection from the listen
  // queue, before Accept is called.
  ASSERT_EQ(net::Connect(client, server), 0);  // blocking: done at once
  ASSERT_TRUE(recorder_.WaitFor(IsEvent(listener, net::FD_ACCEPT), 1));

  net::Address from;
  net::Socket accepted = Keep(net::Accept(listener, &from));
  EXPECT_EQ(from.ip, kLoopback);
  ASSERT_EQ(net::Send(client, "abc", 3), 3);
  ASSERT_TRUE(recorder_.WaitFor(IsEvent(accepted, net::FD_READ), 1));
  // The accept and the read, with nothing more for the listener.
  EXPECT_EQ(recorder_.Of(kNotifyMsg).size(), 2u);
}

TEST_F(NetTest, BroadcastDatagramSocketsTalkOverLoopback) {
  net::Address senderAddress, receiverAddress;
  net::Socket sender = BoundSocket(Keep(net::CreateUdp()), &senderAddress);
  net::Socket receiver = BoundSocket(Keep(net::CreateUdp()), &receiverAddress);
  ASSERT_EQ(net::SetBroadcast(sender, true), 0);
  ASSERT_EQ(net::SetBroadcast(receiver, true), 0);
  ASSERT_EQ(net::AsyncSelect(receiver, recorder_.hwnd(), kNotifyMsg, net::FD_READ), 0);

  ASSERT_EQ(net::SendTo(sender, "one", 3, receiverAddress), 3);
  ASSERT_EQ(net::SendTo(sender, "two", 3, receiverAddress), 3);
  ASSERT_TRUE(recorder_.WaitFor(IsEvent(receiver, net::FD_READ), 1));
  recorder_.Pump(50);
  // Two datagrams wait, but one notice stands for both until a receive.
  EXPECT_EQ(recorder_.Of(kNotifyMsg).size(), 1u);

  char buffer[8] = {};
  net::Address from;
  // One call takes one datagram even though the buffer has room for both.
  ASSERT_EQ(net::RecvFrom(receiver, buffer, sizeof buffer, &from), 3);
  EXPECT_EQ(std::string(buffer, 3), "one");
  EXPECT_EQ(from.ip, senderAddress.ip);
  EXPECT_EQ(from.port, senderAddress.port);
  ASSERT_TRUE(recorder_.WaitFor(IsEvent(receiver, net::FD_READ), 2)) << "re-armed by RecvFrom";
  ASSERT_EQ(net::RecvFrom(receiver, buffer, sizeof buffer, &from), 3);
  EXPECT_EQ(std::string(buffer, 3), "two");

  // Registered sockets do not block: nothing left is a would-block.
  EXPECT_EQ(net::RecvFrom(receiver, buffer, sizeof buffer, &from), net::kSocketError);
  EXPECT_EQ(net::LastError(), net::kWouldBlock);
}

TEST_F(NetTest, BlockingReceiveTimesOut) {
  net::Address address;
  net::Socket s = BoundSocket(Keep(net::CreateUdp()), &address);
  // The socket is not registered, so it blocks, and nobody sends to it: only the limit of 100 ms
  // ends the receive. The error differs from the would-block of a registered socket.
  ASSERT_EQ(net::SetTimeouts(s, 100, 100), 0);
  char buffer[4];
  EXPECT_EQ(net::RecvFrom(s, buffer, sizeof buffer, nullptr), net::kSocketError);
  EXPECT_EQ(net::LastError(), net::kTimedOut);
}

// The Internet checksum (RFC 1071) over 16-bit little-endian words.
std::uint16_t Checksum(const std::uint8_t* data, std::size_t length) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i + 1 < length; i += 2) sum += data[i] | (data[i + 1] << 8);
  // An odd last byte counts as the low half of a word whose high half is zero.
  if (length & 1) sum += data[length - 1];
  // Adds the carries back in. 0x2FFFF becomes 0x10001, whose own carry needs the second fold:
  // 0x10002, cut to 0x0002 by the cast after inversion gives 0xFFFD.
  sum = (sum >> 16) + (sum & 0xFFFF);
  sum += sum >> 16;
  return static_cast<std::uint16_t>(~sum);
}

TEST_F(NetTest, IcmpEchoToLoopbackIsAnswered) {
  net::Socket s = net::CreateIcmp();
  if (s == net::kInvalidSocket) {
    // Missing permission is the only accepted reason for having no raw socket; another error fails
    // the test before it is skipped.
    EXPECT_EQ(net::LastError(), net::kAccessDenied);
    GTEST_SKIP() << "raw sockets are not permitted here";
  }
  Keep(s);
  ASSERT_EQ(net::SetTimeouts(s, 1000, 1000), 0);
  constexpr std::uint16_t kId = 0x5A17;
  std::array<std::uint8_t, 44> request{};
  request[0] = 8;  // echo request
  // The identifier is stored low byte first, as 0x17 then 0x5A, and read back the same way from
  // the reply.
  request[4] = kId & 0xFF;
  request[5] = kId >> 8;
  std::memset(request.data() + 12, 'E', 32);
  // Computed while bytes 2 and 3 are still zero, as the checksum covers its own field; it is
  // stored only afterwards.
  std::uint16_t sum = Checksum(request.data(), request.size());
  request[2] = sum & 0xFF;
  request[3] = sum >> 8;
  ASSERT_EQ(net::SendTo(s, request.data(), request.size(), {kLoopback, 0}), 44);

  // The raw socket also sees our own request; look for the reply.
  bool answered = false;
  std::array<std::uint8_t, 1024> reply{};
  for (int i = 0; i < 4 && !answered; ++i) {
    int n = net::RecvFrom(s, reply.data(), reply.size(), nullptr);
    // A raw IPv4 socket delivers the IP header too, at least 20 bytes, so a longer packet is
    // needed before the ICMP part is read.
    ASSERT_GT(n, 20);
    // The low four bits give the header length in 32-bit words: 0x45 means 5 words, or 20 bytes.
    int ipHeader = (reply[0] & 0x0F) * 4;
    // Type 0 is an echo reply. Our own request has type 8 and is passed over, and the identifier
    // rules out replies to other programs.
    answered = reply[ipHeader] == 0 && (reply[ipHeader + 4] | (reply[ipHeader + 5] << 8)) == kId;
  }
  EXPECT_TRUE(answered);
}

}  // namespace

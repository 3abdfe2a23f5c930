// The line pinger: the echo request, quality levels and a real ping.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "LinePinger.h"
#include "platform/net.h"
#include "platform/system.h"

namespace {

TEST(LinePinger, EchoRequestChecksumsToZero) {
  BYTE request[CLinePinger::kRequestSize];
  CLinePinger::BuildEchoRequest(0x1234, 7, request);
  EXPECT_EQ(request[0], 8);
  EXPECT_EQ(request[12], 'E');
  EXPECT_EQ(request[43], 'E');
  EXPECT_EQ(CLinePinger::Checksum(request, sizeof request), 0);
  // An odd length adds the last byte as is.
  const BYTE odd[] = {0x01, 0x02, 0x03};
  EXPECT_EQ(CLinePinger::Checksum(odd, 3), static_cast<WORD>(~(0x0201 + 0x03)));
}

TEST(LinePinger, QualityLevels) {
  struct {
    std::uint32_t ms;
    BYTE level;
  } cases[] = {{0, 1}, {19, 1}, {20, 2}, {45, 2}, {119, 4}, {120, 5}, {399, 9}, {400, 10}, {10000, 10}};
  for (auto c : cases) EXPECT_EQ(CLinePinger::QualityLevelOf(c.ms), c.level) << c.ms;
}

bool IcmpPermitted() {
  plat::net::Socket s = plat::net::CreateIcmp();
  if (s == plat::net::kInvalidSocket) return false;
  plat::net::Close(s);
  return true;
}

// Raw ICMP sockets (which see requests too) need root; without, the
// platform gives a ping socket that sees its own replies only.
bool RunsAsRoot() {
  std::ifstream status("/proc/self/status");
  long uid = -1;
  for (std::string line; std::getline(status, line);) {
    std::istringstream fields(line);
    std::string key;
    if (fields >> key && key == "Uid:" && fields >> uid) break;
  }
  return uid == 0;
}

bool WaitForAnswer(const CLinePinger& pinger) {
  for (int i = 0; i < 300 && pinger.ResponseTime() == CLinePinger::kNoAnswer; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return pinger.ResponseTime() != CLinePinger::kNoAnswer;
}

TEST(LinePinger, LoopbackLinesAnswerOneAfterTheOther) {
  if (!IcmpPermitted()) GTEST_SKIP() << "raw ICMP sockets are not permitted here";
  CLinePinger pingers[5];
  for (CLinePinger& p : pingers) {
    EXPECT_FALSE(p.IsStarted());
    p.Start("127.0.0.1");
    EXPECT_TRUE(p.IsStarted());
  }
  for (CLinePinger& p : pingers) {
    ASSERT_TRUE(WaitForAnswer(p));
    EXPECT_LT(p.ResponseTime(), CLinePinger::kTimeoutMs);
    EXPECT_LE(p.GetQualityLevel(), 3);
  }
}

// The request carries the low 16 bits of the process id as its identifier.
// A raw socket (root only) sees the request on the loopback line, along with
// the requests of other test processes pinging at the same time: the test
// waits for one carrying its own identifier.
TEST(LinePinger, RequestIdentifiesTheProcess) {
  plat::net::Socket sniffer = plat::net::CreateIcmp();
  if (sniffer == plat::net::kInvalidSocket || !RunsAsRoot()) GTEST_SKIP() << "needs a raw ICMP socket";
  CLinePinger pinger;
  pinger.Start("127.0.0.1");
  const int own = static_cast<int>(plat::GetCurrentProcessId() & 0xFFFF);
  bool seen = false;
  BYTE packet[1024];
  while (!seen && plat::net::WaitReadable(sniffer, 3000)) {
    plat::net::Address from;
    int n = plat::net::RecvFrom(sniffer, packet, sizeof packet, &from);
    if (n <= 0) break;
    int header = (packet[0] & 0x0F) * 4;
    if (n == header + CLinePinger::kRequestSize && packet[header] == 8)
      seen = (packet[header + 4] | packet[header + 5] << 8) == own;
  }
  plat::net::Close(sniffer);
  EXPECT_TRUE(seen) << "no echo request with identifier " << own;
}

TEST(LinePinger, LineThatCannotBeResolvedStaysWithoutAnswer) {
  CLinePinger pinger;
  EXPECT_EQ(pinger.ResponseTime(), CLinePinger::kNotStartedTime);
  pinger.Start("");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(pinger.ResponseTime(), CLinePinger::kNoAnswer);
}

}  // namespace

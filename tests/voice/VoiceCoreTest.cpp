/*
 * Checks the voice chat's building blocks without a connection between two hosts: the GSM codec,
 * the datagram filter, the peer address parser, the socket's broadcast setting and the playback
 * ring. The codec test feeds generated tones through one codec and measures how alike input and
 * output are, since lossy coding rules out comparing bytes. The other tests use tables of cases or
 * numbered blocks, so a failure names the input that caused it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GsmCodec.h"
#include "VoiceComm.h"
#include "VoiceDevices.h"
#include "VoicePacket.h"
#include "platform/testing.h"
#include "platform/window.h"

namespace {

using voice::kBlockSamples;

// Unsigned 8-bit samples around 0x80, the silent level. Time counts on from block to block, so
// consecutive blocks join without a jump. With the defaults, sample 10 is a quarter period in and
// gives 128 + 70 = 198. An amplitude above 127 would wrap in the byte.
std::vector<BYTE> Tone(int block, int period = 40, int amplitude = 70) {
  std::vector<BYTE> samples(kBlockSamples);
  for (std::size_t i = 0; i < kBlockSamples; ++i) {
    const double t = static_cast<double>(block * kBlockSamples + i);
    samples[i] = static_cast<BYTE>(0x80 + std::lround(amplitude * std::sin(2 * M_PI * t / period)));
  }
  return samples;
}

// Normalised to -1..1, so a change in loudness alone does not lower the result. `b` must be at
// least as long as `a`. If either is pure silence the divisor would be 0, and 0 is returned
// instead.
double Correlation(const std::vector<BYTE>& a, const std::vector<BYTE>& b) {
  double ab = 0, aa = 0, bb = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const double x = a[i] - 128.0, y = b[i] - 128.0;
    ab += x * y;
    aa += x * x;
    bb += y * y;
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

// The calls must come in the order FindDriver, Open, Compress or Decompress; before that Compress
// returns 0. One codec handles the three consecutive blocks, so its state carries over between
// them.
TEST(GsmCodec, RoundTripOfWav49Blocks) {
  CGsmCodec codec;
  std::vector<BYTE> block(voice::kGsmBlockSize);
  std::vector<BYTE> decoded(kBlockSamples);
  EXPECT_EQ(codec.Compress(Tone(0).data(), kBlockSamples, block.data(), block.size()), 0) << "not open";

  ASSERT_TRUE(codec.FindDriver());
  ASSERT_TRUE(codec.Open());
  // The decoder settles within the first block; the third is compared.
  for (int n = 0; n < 3; ++n) {
    const std::vector<BYTE> input = Tone(n);
    ASSERT_EQ(codec.Compress(input.data(), kBlockSamples, block.data(), block.size()), 65);
    ASSERT_EQ(codec.Decompress(block.data(), block.size(), decoded.data(), decoded.size()), 320);
    if (n == 2) {
      EXPECT_GT(Correlation(input, decoded), 0.8);
    }
  }
  // One byte less than the 65 that a compressed block takes.
  EXPECT_EQ(codec.Decompress(block.data(), 64, decoded.data(), decoded.size()), 0) << "short block";
  EXPECT_TRUE(codec.Close());
  EXPECT_FALSE(codec.Open()) << "closed: the driver is searched again first";
}

// Each refused case differs from the accepted first one in a single respect, so it shows that this
// one check is enough to drop a datagram.
TEST(VoicePacket, DatagramFilter) {
  constexpr std::uint32_t kOwn = 0x7F000002, kPeer = 0x7F000003, kOther = 0x7F000004;
  std::vector<BYTE> packet(voice::kPacketSize, 0);
  std::vector<BYTE> dropped = packet;
  voice::StampSequence(dropped.data(), voice::kDroppedSequence);
  std::vector<BYTE> last = packet;
  voice::StampSequence(last.data(), 0xFFFFFFFE);
  struct Case {
    const char* name;
    const std::vector<BYTE>* data;
    int length;
    std::uint32_t source;
    bool accepted;
  } cases[] = {
      {"from the peer", &packet, 77, kPeer, true},
      {"any sequence but the dropped one", &last, 77, kPeer, true},
      {"own address (a broadcast echo)", &packet, 77, kOwn, false},
      {"another address", &packet, 77, kOther, false},
      {"broadcast source", &packet, 77, 0xFFFFFFFF, false},
      {"short datagram", &packet, 76, kPeer, false},
      {"long datagram", &packet, 78, kPeer, false},
      {"dropped sequence", &dropped, 77, kPeer, false},
  };
  // The 78-byte case would claim more than a 77-byte packet holds; this buffer keeps even a filter
  // that looked at the last byte inside its memory.
  std::vector<BYTE> roomy(200, 0);
  for (const Case& c : cases) {
    const BYTE* data = c.length > 77 ? roomy.data() : c.data->data();
    EXPECT_EQ(voice::AcceptVoiceDatagram(data, c.length, c.source, kOwn, kPeer), c.accepted) << c.name;
  }
}

// Stands for a host on 10.77.0.0/24 (the broadcast of its interface) and 192.168.5.0/24.
bool TestBroadcast(std::uint32_t ip) { return ip == 0x0A4D00FFu || ip == 0xC0A805FFu; }

TEST(VoicePacket, PeerAddressMustBeOneHost) {
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {
      {"127.0.0.3", true},
      {"10.1.2.3", true},
      {"10.77.0.254", true},
      {"10.77.1.255", true},
      {"223.255.255.254", true},
      {"127.2.3.4", true},
      {"", false},
      {"nonsense", false},
      {"1.2.3", false},
      {"1.2.3.4 ", false},
      {nullptr, false},
      {"0.0.0.0", false},
      {"0.1.2.3", false},
      {"255.255.255.255", false},
      {"10.77.0.255", false},
      {"192.168.5.255", false},
      {"224.0.0.1", false},
      {"239.255.255.250", false},
      {"240.0.0.1", false},
      {"127.255.255.255", false},
      {"127.2.3.255", false},
  };
  for (const Case& c : cases) {
    std::uint32_t ip = 0;
    EXPECT_EQ(voice::ParsePeerAddress(c.text, &ip, TestBroadcast), c.ok) << (c.text ? c.text : "null");
  }
  // By default the broadcasts of this host's own interfaces are asked for.
  std::uint32_t ip = 0;
  EXPECT_FALSE(voice::ParsePeerAddress("255.255.255.255", &ip));
  EXPECT_TRUE(voice::ParsePeerAddress("127.0.0.3", &ip));
}

TEST(VoiceSocket, AllowsNoBroadcasts) {
  plat::test::ResetWindows();
  plat::RegisterClass("VoiceSocketTest", plat::DefWindowProc);
  const HWND owner =
      plat::CreateWindowEx(0, "VoiceSocketTest", "owner", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0);
  ASSERT_NE(owner, nullptr);
  plat::test::UseHostAddress(0x7F02FF01);  // a loopback host of this test's own
  {
    // The inner block destroys the socket before the host address and its owner window are reset.
    voice::CUdp socket;
    EXPECT_TRUE(socket.Create(owner, voice::kVoicePort, WM_USER + 300));
    EXPECT_TRUE(socket.IsOpen());
    EXPECT_FALSE(socket.BroadcastAllowed());
  }
  plat::test::UseHostAddress(0);
  plat::test::ResetWindows();
}

// Each block is filled with its own number, so one sample tells which block was played. Of 16
// queued blocks the oldest, 1, gives way and 2 to 16 come out in order: the ring holds 15.
TEST(VoiceRing, EmptyPlaysSilenceAndAFullRingKeepsTheNewestBlocks) {
  voice::CVoiceRing ring;
  std::vector<BYTE> out(kBlockSamples);
  ring.Fill(out.data());
  EXPECT_EQ(out, std::vector<BYTE>(kBlockSamples, 0x80));

  for (int n = 1; n <= 16; ++n) {
    std::vector<BYTE> block(kBlockSamples, static_cast<BYTE>(n));
    ring.Queue(block.data(), block.size());
  }
  for (int n = 2; n <= 16; ++n) {
    ring.Fill(out.data());
    EXPECT_EQ(out[0], n);
  }
  EXPECT_TRUE(ring.Empty());
}

}  // namespace

// The frame cutter: frames cut from every chunking of a byte stream.
#include <gtest/gtest.h>

#include <vector>

#include "PacketRing.h"

namespace {

using Bytes = std::vector<BYTE>;

// Builds byte streams with known frames, feeds them to CPacketRing in chosen chunks and compares
// what the receiver gets. A frame is 0xF1, its total length, an id, a filling and 0xF2. The ring
// keeps an unfinished frame between calls, so tests that need a clean start make a new ring.
Bytes Frame(BYTE id, int length) {
  // The filling is id + 1, so ids 0xF0 and 0xF1 fill a frame with start or end bytes; the cutter
  // has to go by the length and not search for 0xF2. The length must be at least 4.
  Bytes f(static_cast<std::size_t>(length), static_cast<BYTE>(id + 1));
  f[0] = 0xF1;
  f[1] = static_cast<BYTE>(length);
  f[2] = id;
  f[length - 1] = 0xF2;
  return f;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

struct Recorder : IFrameReceiver {
  std::vector<Bytes> frames;
  void OnPacketReceived(BYTE* frame, int length) override { frames.emplace_back(frame, frame + length); }
};

// The recorder is new for each call but the ring is the caller's, so bytes held from an earlier
// feed count towards this one's frames.
std::vector<Bytes> Feed(CPacketRing& ring, const Bytes& stream, std::size_t chunk) {
  Recorder r;
  for (std::size_t at = 0; at < stream.size(); at += chunk) {
    // The last chunk may be shorter than the others.
    int n = static_cast<int>(std::min(chunk, stream.size() - at));
    ring.AssemblePackets(stream.data() + at, n, r);
  }
  return r.frames;
}

struct Case {
  const char* name;
  Bytes stream;
  std::vector<Bytes> expected;
};

std::vector<Case> Cases() {
  // c has the smallest valid length, 4: start, length, id and end with no filling.
  Bytes a = Frame(0x10, 6), b = Frame(0x20, 30), c = Frame(0x30, 4);
  // 255 is the largest length its single byte can express.
  Bytes longest = Frame(0x40, 255);
  return {
      {"frames merged", Join({a, b, c}), {a, b, c}},
      {"garbage before the start byte", Join({{0x00, 0x13, 0xF2, 0x99}, a, {0x42}, b}), {a, b}},
      {"length 0 is skipped", Join({{0xF1, 0x00, 0x05}, a}), {a}},
      {"length 3 is skipped", Join({{0xF1, 0x03, 0xF2}, a}), {a}},
      {"length 1 then a start byte", Join({{0xF1, 0x01}, b}), {b}},
      {"length 255", Join({longest, a}), {longest, a}},
      {"an id of 0xF2 is still cut", Join({Frame(0xF2, 5), a}), {Frame(0xF2, 5), a}},
  };
}

TEST(PacketRing, CutsEveryChunkingAlike) {
  for (const Case& c : Cases()) {
    // From single bytes up to the whole stream at once: the 40 bytes of the first case are fed in
    // 40 ways.
    for (std::size_t chunk = 1; chunk <= c.stream.size(); ++chunk) {
      CPacketRing ring;
      EXPECT_EQ(Feed(ring, c.stream, chunk), c.expected) << c.name << ", chunks of " << chunk;
    }
  }
}

TEST(PacketRing, SplitAtEveryByteIsHandedOnAfterTheLastPart) {
  Bytes f = Frame(0x05, 40);
  // The last split, 39 of 40 bytes, lacks only the end byte and still must not hand on the frame.
  for (std::size_t split = 1; split < f.size(); ++split) {
    CPacketRing ring;
    Recorder r;
    ring.AssemblePackets(f.data(), static_cast<int>(split), r);
    EXPECT_TRUE(r.frames.empty()) << split;
    ring.AssemblePackets(f.data() + split, static_cast<int>(f.size() - split), r);
    ASSERT_EQ(r.frames.size(), 1u) << split;
    EXPECT_EQ(r.frames[0], f);
  }
}

// 30-byte frames do not divide the ring: frames straddle its end again and
// again, in every phase relative to the chunks.
TEST(PacketRing, FramesAcrossTheRingsEndArriveWhole) {
  Bytes stream;
  std::vector<Bytes> expected;
  for (int i = 0; i < 1000; ++i) {
    expected.push_back(Frame(static_cast<BYTE>(i), 30));
    stream.insert(stream.end(), expected.back().begin(), expected.back().end());
  }
  for (std::size_t chunk : {1024u, 1000u, 7u, 4096u}) {
    CPacketRing ring;
    EXPECT_EQ(Feed(ring, stream, chunk), expected) << chunk;
    // The 30000 bytes end with a complete frame, so nothing may be left over.
    EXPECT_EQ(ring.HeldBytes(), 0);
  }
}

TEST(PacketRing, ChunkLargerThanTheRingIsDropped) {
  CPacketRing ring;
  // One byte more than the ring can hold is the smallest chunk that never fits.
  Bytes big(CPacketRing::kSize + 1, 0);
  Recorder r;
  ring.AssemblePackets(big.data(), static_cast<int>(big.size()), r);
  EXPECT_EQ(ring.HeldBytes(), 0);
  EXPECT_TRUE(r.frames.empty());
}

TEST(PacketRing, StopsAfterTheFrameLimitAndEmptiesTheRing) {
  Bytes stream;
  // 1024 frames of the smallest length, 4096 bytes in one call, so that the frame limit is reached
  // before the data ends.
  for (int i = 0; i < 1024; ++i) {
    Bytes f = Frame(static_cast<BYTE>(i), 4);
    stream.insert(stream.end(), f.begin(), f.end());
  }
  CPacketRing ring;
  Recorder r;
  ring.AssemblePackets(stream.data(), static_cast<int>(stream.size()), r);
  EXPECT_EQ(r.frames.size(), static_cast<std::size_t>(CPacketRing::kMaxFramesPerCall));
  // The frames past the limit are discarded, not kept for the next call.
  EXPECT_EQ(ring.HeldBytes(), 0);
  // The next chunk is cut from a clean start.
  Bytes next = Frame(0x77, 8);
  ring.AssemblePackets(next.data(), static_cast<int>(next.size()), r);
  EXPECT_EQ(r.frames.back(), next);
}

TEST(PacketRing, ChunkThatDoesNotFitBesideHeldBytesIsCutByParts) {
  CPacketRing ring;
  Recorder r;
  Bytes head = Frame(0x01, 200);
  ring.AssemblePackets(head.data(), 100, r);  // 100 bytes held
  Bytes rest(head.begin() + 100, head.end());
  std::vector<Bytes> expected{head};
  for (int i = 0; i < 19; ++i) {
    expected.push_back(Frame(static_cast<BYTE>(i + 2), 200));
    rest.insert(rest.end(), expected.back().begin(), expected.back().end());
  }
  Bytes partial = Frame(0x55, 200);
  rest.insert(rest.end(), partial.begin(), partial.begin() + 150);
  // 100 + 19 * 200 + 150 = 4050 new bytes and 100 held make 4150. The check fails if a larger ring
  // ever makes the test pointless.
  ASSERT_GT(rest.size() + 100, static_cast<std::size_t>(CPacketRing::kSize));
  ring.AssemblePackets(rest.data(), static_cast<int>(rest.size()), r);
  EXPECT_EQ(r.frames, expected);
  // The unfinished last frame stays in the ring, waiting for its other 50 bytes.
  EXPECT_EQ(ring.HeldBytes(), 150);
}

}  // namespace

/*
 * Frames are built with FrameWriter, joined into byte streams and pushed through FrameCutter in
 * chunks, to show that the cutter's output does not depend on how the bytes arrive. The reading
 * side is checked separately: ViewFrame accepts or refuses one whole frame, and PayloadReader
 * takes values from a payload and remembers a failed read. A frame is 0xF1, a length that counts
 * the whole frame, an id, the payload and 0xF2, so an empty one is 4 bytes.
 */
#include <gtest/gtest.h>

#include "protocol/Frame.h"

namespace {

using protocol::Bytes;
using protocol::FrameCutter;

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Feeds `stream` in chunks of `chunk` bytes; the frames cut, or nothing
// past the point where the stream broke.
std::vector<Bytes> CutInChunks(const Bytes& stream, std::size_t chunk, bool* broken) {
  // One cutter serves the whole stream, because a frame split between chunks has to be remembered
  // until its rest arrives.
  FrameCutter cutter;
  std::vector<Bytes> frames;
  *broken = false;
  for (std::size_t at = 0; at < stream.size(); at += chunk) {
    std::span<const std::uint8_t> input(stream.data() + at, std::min(chunk, stream.size() - at));
    Bytes frame;
    // A chunk may hold several frames or a part of one, so Next is called until it gives something
    // other than a frame.
    for (;;) {
      auto result = cutter.Next(&input, &frame);
      if (result == FrameCutter::Result::kFrame) frames.push_back(frame);
      // A break leaves the inner loop but not the outer one: the later chunks still reach the
      // broken cutter, and any frame it cut from them would be counted.
      if (result == FrameCutter::Result::kBroken) *broken = true;
      if (result != FrameCutter::Result::kFrame) break;
    }
  }
  return frames;
}

TEST(FrameCutterTest, CutsWholeFramesFromChunksOfEverySize) {
  const Bytes a = protocol::FrameWriter(11).Text("hello").Finish();
  const Bytes b = protocol::FrameWriter(31).Finish();
  Bytes big = protocol::FrameWriter(2).Raw(Bytes(251, 0x41)).Finish();
  // 251 payload bytes and 4 around them make 255, the largest value the length byte holds.
  ASSERT_EQ(big.size(), 255u);
  const Bytes stream = Concat({a, b, big, a});
  for (std::size_t chunk = 1; chunk <= stream.size(); ++chunk) {
    bool broken = false;
    auto frames = CutInChunks(stream, chunk, &broken);
    ASSERT_FALSE(broken) << chunk;
    ASSERT_EQ(frames, (std::vector<Bytes>{a, b, big, a})) << "chunks of " << chunk;
  }
}

TEST(FrameCutterTest, AStreamThatCannotBeFramesBreaksForGood) {
  const Bytes good = protocol::FrameWriter(31).Finish();
  struct Case {
    const char* name;
    Bytes stream;
    std::size_t framesBefore;
  } cases[] = {
      {"wrong start byte", Bytes{0x41, 0x04, 0x1F, 0xF2}, 0},
      {"length below 4", Bytes{0xF1, 0x03, 0xF2}, 0},
      {"zero length", Bytes{0xF1, 0x00}, 0},
      {"wrong end byte after a good frame", Concat({good, Bytes{0xF1, 0x05, 0x1A, 0x01, 0x00}}), 1},
  };
  for (const Case& c : cases) {
    bool broken = false;
    // The good frame at the end is the bait: a cutter that found its way back would return one
    // frame more than framesBefore.
    auto frames = CutInChunks(Concat({c.stream, good}), 1, &broken);
    EXPECT_TRUE(broken) << c.name;
    EXPECT_EQ(frames.size(), c.framesBefore) << c.name;
  }
}

TEST(FrameWriterTest, AFrameLongerThan255BytesIsNotMade) {
  EXPECT_EQ(protocol::FrameWriter(2).Raw(Bytes(251, 1)).Finish().size(), 255u);
  EXPECT_TRUE(protocol::FrameWriter(2).Raw(Bytes(252, 1)).Finish().empty());
}

TEST(PayloadReaderTest, ReadsAreBoundedAndFailuresStick) {
  const Bytes payload{0x34, 0x12, 'a', 'b', 0, 0x07};
  protocol::PayloadReader reader(payload);
  EXPECT_EQ(reader.U16(), 0x1234);
  EXPECT_EQ(reader.Text(2), "ab");
  EXPECT_FALSE(reader.Done());  // one byte left
  EXPECT_EQ(reader.U16(), 0);   // past the end
  EXPECT_TRUE(reader.Failed());
  // The byte 0x07 was never read successfully, yet the result is 0 and not 7.
  EXPECT_EQ(reader.U8(), 0);  // stays failed

  protocol::PayloadReader tooLong(payload);
  tooLong.U16();
  // The limit does not count the zero byte: "ab" passed with 2 above and fails with 1.
  EXPECT_EQ(tooLong.Text(1), "");
  EXPECT_TRUE(tooLong.Failed());

  const Bytes unterminated{'a', 'b'};
  protocol::PayloadReader noZero(unterminated);
  noZero.Text(10);
  EXPECT_TRUE(noZero.Failed());
}

TEST(ViewFrameTest, ChecksStartEndAndLength) {
  Bytes frame = protocol::FrameWriter(26).U8(4).Finish();
  protocol::FrameView view;
  ASSERT_TRUE(protocol::ViewFrame(frame, &view));
  EXPECT_EQ(view.id, 26);
  EXPECT_EQ(view.payload.size(), 1u);
  // The frame is 5 bytes long, so a length of 6 contradicts its size.
  frame[1] = 6;
  EXPECT_FALSE(protocol::ViewFrame(frame, &view));
}

}  // namespace

// The bounded reading of received frames that the screens share.
#include "ScreenClient.h"
#include "ScreenKit/FrameReader.h"

namespace economy_test {
namespace {

using screenkit::FrameReader;

TEST(FrameReaderTest, FieldsMustLieBeforeTheClosingByte) {
  const Bytes frame = MakeFrame(21, {1, 2, 3, 4});  // payload at 3..6, 0xF2 at 7
  FrameReader r(frame.data());
  ASSERT_TRUE(r.IsValid());
  EXPECT_EQ(r.Id(), 21);
  EXPECT_EQ(r.Length(), 8u);
  struct Case {
    std::size_t at, width;
    bool inside;
  };
  // A field fits when its offset plus width does not pass 7, the closing byte: 3 + 4 = 7 fits, 4 +
  // 4 = 8 does not. Offset 2 is the id, before the payload.
  for (const Case& c : {Case{3, 4, true}, Case{6, 1, true}, Case{4, 4, false}, Case{7, 1, false},
                        Case{2, 1, false}, Case{3, 0, true}}) {
    EXPECT_EQ(r.Has(c.at, c.width), c.inside) << c.at << "+" << c.width;
  }
  EXPECT_EQ(r.U32(3), 0x04030201u);

  // The first array has a wrong start byte; the second gives its length as 3, below the 4 bytes of
  // an empty frame.
  const BYTE notAFrame[] = {0x00, 8, 21, 0, 0, 0, 0, 0xF2};
  const BYTE tooShort[] = {0xF1, 3, 21};
  EXPECT_FALSE(FrameReader(notAFrame).IsValid());
  EXPECT_FALSE(FrameReader(tooShort).IsValid());
  EXPECT_FALSE(FrameReader(tooShort).Has(3, 0));
}

TEST(FrameReaderTest, TextsAreCutToTheirFieldAndToThePayload) {
  Bytes payload;
  PutText(payload, "abcdef");
  payload.insert(payload.end(), {'x', 'y'});  // a last text without its terminator
  const Bytes frame = MakeFrame(64, payload);
  FrameReader r(frame.data());
  char small[4];
  // The copy stops at three characters plus the NUL, yet the returned offset skips the whole text,
  // 3 + 6 + 1 = 10, so the next field is still found.
  const std::size_t next = r.Text(3, small, sizeof small);
  EXPECT_STREQ(small, "abc");
  EXPECT_EQ(next, 10u);  // after "abcdef" and its NUL
  char rest[16];
  // With no NUL left, the closing byte at 12 ends the text and stays out of it.
  EXPECT_EQ(r.Text(next, rest, sizeof rest), r.PayloadEnd());
  EXPECT_STREQ(rest, "xy");
  EXPECT_EQ(r.TextEnd(next), r.PayloadEnd());
}

}  // namespace
}  // namespace economy_test

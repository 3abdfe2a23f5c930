/*
 * Messages are encoded, viewed as frames and decoded again, and damaged variants of them must be
 * refused by the decoders. Login, sign-up, stroke and text messages travel inside frames and pass
 * through View first; the server list's messages are bare bytes that go straight to their
 * decoders. Where a layout matters to the other side, the exact bytes or the frame's size are
 * compared too, since a round trip alone would miss a mistake made alike in encoder and decoder.
 */
#include <gtest/gtest.h>

#include "protocol/Cp949.h"
#include "protocol/Login.h"
#include "protocol/Messages.h"
#include "protocol/ServerList.h"
#include "protocol/SignUp.h"

namespace {

using protocol::Bytes;

// A frame that ViewFrame refuses fails the test here, so a refusal expected below comes from the
// decoder and not from bad framing. EXPECT is used because gtest's ASSERT macros need a function
// that returns void.
protocol::FrameView View(const Bytes& frame) {
  protocol::FrameView view;
  EXPECT_TRUE(protocol::ViewFrame(frame, &view));
  return view;
}

// The texts are in the order of the struct's members, which is also how they are counted on the
// wire: 20 + 10 + 30 + 50 + 100 + 8 + 6 + 7 = 231 characters, 8 zero bytes and 4 frame bytes give
// 243.
protocol::SignUpForm FullForm() {
  return {std::string(20, 'n'),
          std::string(10, 'i'),
          std::string(30, 'e'),
          std::string(50, 'a'),
          std::string(100, 'h'),
          std::string(8, 'p'),
          "900101",
          "1234568"};
}

TEST(LoginTest, TheLoginFrameCarriesTheGameIdAndPasswordAndRefusesTheRest) {
  const Bytes frame = protocol::EncodeLogin("pilot", "pw1");
  EXPECT_EQ(frame, (Bytes{0xF1, 0x0E, 0x60, 'p', 'i', 'l', 'o', 't', 0, 'p', 'w', '1', 0, 0xF2}));
  auto login = protocol::DecodeLogin(View(frame));
  ASSERT_TRUE(login);
  EXPECT_EQ(login->gameId, "pilot");
  EXPECT_EQ(login->password, "pw1");
  // An empty password reads; an empty game id, a missing text, an extra
  // byte and texts past their limits do not.
  EXPECT_TRUE(protocol::DecodeLogin(View(protocol::EncodeLogin("pilot", ""))));
  // The last entry has a login's two texts under the id 0x61, so the decoder must check the id as
  // well as the payload. The long texts still fit a frame: a game id of 20 with "pw" takes 4 + 21
  // + 3 = 28 bytes.
  const Bytes refused[] = {
      protocol::EncodeLogin("", "pw"),
      protocol::FrameWriter(0x60).Text("pilot").Finish(),
      protocol::FrameWriter(0x60).Text("pilot").Text("pw").U8(1).Finish(),
      protocol::EncodeLogin(std::string(20, 'i'), "pw"),
      protocol::EncodeLogin("pilot", std::string(33, 'p')),
      protocol::FrameWriter(0x61).Text("pilot").Text("pw").Finish(),
  };
  for (const Bytes& bad : refused) EXPECT_FALSE(protocol::DecodeLogin(View(bad)));
  // The answer uses the request's id, 0x60, with one result byte in place of the texts.
  EXPECT_EQ(protocol::EncodeLoginResult(protocol::LoginResult::kWrongLogin),
            (Bytes{0xF1, 0x05, 0x60, 2, 0xF2}));
}

TEST(SignUpFormTest, AFullFormIs243BytesAndReadsBack) {
  const Bytes frame = protocol::EncodeSignUpForm(FullForm());
  EXPECT_EQ(frame.size(), 243u);
  auto form = protocol::DecodeSignUpForm(View(frame));
  ASSERT_TRUE(form);
  EXPECT_EQ(form->gameId, std::string(10, 'i'));
  EXPECT_EQ(form->password, std::string(8, 'p'));
  EXPECT_EQ(form->residentSecond, "1234568");
}

TEST(SignUpFormTest, RefusesFieldsPastTheFormsLimitsAndMissingOrExtraTexts) {
  // The full form has 10 and 8 characters in these two fields and is accepted, so one more in
  // either is the smallest form past the limit.
  auto longId = FullForm();
  longId.gameId += 'x';
  auto longPassword = FullForm();
  longPassword.password += 'x';
  EXPECT_FALSE(protocol::DecodeSignUpForm(View(protocol::EncodeSignUpForm(longId))));
  EXPECT_FALSE(protocol::DecodeSignUpForm(View(protocol::EncodeSignUpForm(longPassword))));
  EXPECT_FALSE(protocol::DecodeSignUpForm(View(protocol::FrameWriter(2).Text("a").Text("b").Finish())));
  // Eight short texts, then one byte more than a form has.
  Bytes extra = protocol::FrameWriter(2)
                    .Text("n")
                    .Text("i")
                    .Text("")
                    .Text("")
                    .Text("")
                    .Text("p")
                    .Text("900101")
                    .Text("1234568")
                    .U8(7)
                    .Finish();
  EXPECT_FALSE(protocol::DecodeSignUpForm(View(extra)));
}

TEST(ServerListTest, RequestIsSixBytesOfKindOne) {
  // There is no start byte, length or id here: the first byte is the kind, and the size must be
  // exactly 6. The refused ones are a byte short, of kind 2, and a byte long.
  EXPECT_TRUE(protocol::DecodeServerListRequest(protocol::EncodeServerListRequest(1234)));
  EXPECT_FALSE(protocol::DecodeServerListRequest(Bytes{1, 0, 0, 0, 0}));
  EXPECT_FALSE(protocol::DecodeServerListRequest(Bytes{2, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(protocol::DecodeServerListRequest(Bytes{1, 0, 0, 0, 0, 0, 0}));
}

TEST(ServerListTest, RepliesHaveTheClientsLayout) {
  const Bytes line = protocol::EncodeLineReply({"127.0.0.1", 7});
  // The address ends with a zero byte and the number follows as four bytes, lowest first.
  EXPECT_EQ(line, (Bytes{1, '1', '2', '7', '.', '0', '.', '0', '.', '1', 0, 7, 0, 0, 0}));
  // The counts differ, 3 and 9, so a reader that mixed up the two numbers would fail.
  auto game =
      protocol::DecodeGameServerReply(protocol::EncodeGameServerReply({"Tervalune", "10.0.0.5", 3, 9}));
  ASSERT_TRUE(game);
  EXPECT_EQ(game->name, "Tervalune");
  EXPECT_EQ(game->address, "10.0.0.5");
  EXPECT_EQ(game->userCount, 3u);
  EXPECT_EQ(game->batch, 9u);
}

TEST(MessagesTest, StrokesHaveTheirLengths) {
  // 300 does not fit one byte, so x2 reads back only if both its bytes are carried. A segment is 4
  // + 4 * 2 + 1 = 13 bytes.
  const protocol::Stroke segment{protocol::id::kWhiteboardSegment, 1, 2, 300, 4, 9};
  const Bytes frame = protocol::EncodeStroke(segment);
  EXPECT_EQ(frame.size(), 13u);
  auto read = protocol::DecodeStroke(View(frame));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->x2, 300);
  EXPECT_EQ(read->colour, 9);
  // A brush has one point, so the two unused coordinates are not written: 4 + 2 * 2 + 1 = 9 bytes.
  EXPECT_EQ(protocol::EncodeStroke({protocol::id::kWhiteboardBrush, 5, 6, 0, 0, 3}).size(), 9u);
  // A brush stroke with a segment's length is not a stroke.
  EXPECT_FALSE(protocol::DecodeStroke(View(
      protocol::FrameWriter(protocol::id::kWhiteboardBrush).U16(1).U16(2).U16(3).U16(4).U8(0).Finish())));
}

TEST(MessagesTest, TextFramesNeedTheirZeroByteAndNothingAfterIt) {
  EXPECT_EQ(protocol::DecodeText(View(protocol::EncodeText(11, "hi")), 80), "hi");
  EXPECT_FALSE(protocol::DecodeText(View(protocol::FrameWriter(11).U8('h').Finish()), 80));
  EXPECT_FALSE(protocol::DecodeText(View(protocol::FrameWriter(11).Text("hi").U8(1).Finish()), 80));
  // 81 characters make a frame of 86 bytes, which is valid as a frame; the limit of 80 given by
  // the caller is what refuses it.
  EXPECT_FALSE(protocol::DecodeText(View(protocol::EncodeText(11, std::string(81, 'a'))), 80));
  auto pair = protocol::DecodeTextPair(View(protocol::EncodeTextPair(12, "kim", "hello")), 19, 80);
  ASSERT_TRUE(pair);
  EXPECT_EQ(pair->first, "kim");
  EXPECT_EQ(pair->second, "hello");
}

TEST(Cp949Test, WholeCharactersOnly) {
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {
      {"pilot_01", true},  {"\xB1\xE8\xC1\xA4", true},  // two Hangul syllables
      {"\xB1", false},                                  // a lead byte without its trail
      {"a\x01", false},                                 // a control byte
      {"\xB1\x20", false},                              // a space is no trail byte
      {"\x80\x41", false},                              // 0x80 leads nothing
  };
  // The texts are plain C strings, so a case with a zero byte inside would be cut there and test
  // less than it shows.
  for (const Case& c : cases) EXPECT_EQ(protocol::IsCp949Text(c.text), c.ok) << c.text;
}

}  // namespace

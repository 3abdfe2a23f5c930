// The voice-chat exchange of the chat box: frames 53, 54 and 55, the boxes,
// and the voice library connected only by the answer this client waits for.
#include "ChatBoxFixture.h"
#include "platform/net.h"

namespace {

using namespace chat_test;

constexpr POINT kPairOk{430, 507};
constexpr POINT kSingleButton{460, 507};
constexpr POINT kFirstVoiceIcon{520, 430};
constexpr POINT kEndButton{760, 70};  // the panel's end button at its start

std::string Answer(BYTE result, const std::string& address) {
  return std::string(1, static_cast<char>(result)) + Z(address);
}

class ChatVoiceTest : public ChatBoxTest {
 protected:
  void SetUp() override {
    ChatBoxTest::SetUp();
    Receive(28, Z("me"));
    Receive(28, Z("kim"));  // row 1
  }
  bool Shows(const std::string& text) { return DrawnTexts().find(text) != std::string::npos; }
  void ClickAt(POINT p) { Click(p.x, p.y); }
};

TEST_F(ChatVoiceTest, AcceptedRequestConnectsOnTheServersAnswer) {
  Receive(53, Z("lee"));
  EXPECT_TRUE(Shows("lee(으)로 부터 온 요청"));
  EXPECT_TRUE(SoundLibraryAlive()) << "a request alone leaves the interface's sound alone";

  ClickAt(kPairOk);
  ASSERT_EQ(g_sent.size(), 1u);
  EXPECT_EQ(g_sent[0], Frame(54, std::string("\x01") + Z("lee")));

  Receive(54, Answer(1, "127.0.0.21"));
  EXPECT_TRUE(Shows("[연결성공]"));
  EXPECT_NE(Log().find("BlitDllPreviousPrintSprite"), std::string::npos);
  EXPECT_FALSE(SoundLibraryAlive()) << "the call holds the audio device";

  // A second answer cannot redirect the call.
  ClickAt(kSingleButton);
  Receive(54, Answer(2, "127.0.0.22"));
  EXPECT_FALSE(Shows("[연결실패] 거절"));

  // Busy during the call; the end frame still names the partner.
  g_sent.clear();
  Receive(53, Z("park"));
  ASSERT_EQ(g_sent.size(), 1u);
  EXPECT_EQ(g_sent[0], Frame(54, std::string("\x03") + Z("park")));
  ClickAt(kEndButton);
  ASSERT_EQ(g_sent.size(), 2u);
  EXPECT_EQ(g_sent[1], Frame(55, Z("lee")));
}

// The call starts with the microphone silent; the talk button sends while held.
TEST_F(ChatVoiceTest, TheTalkButtonSendsVoiceOnlyWhileHeld) {
  const std::uint32_t peer = hostAddress_ + 1;
  const plat::net::Socket listener = plat::net::CreateUdp();
  ASSERT_EQ(plat::net::Bind(listener, plat::net::Address{peer, 7771}), 0);
  int packets = 0;
  auto rounds = [&](int count) {
    for (int n = 0; n < count; ++n) {
      plat::test::StepTestAudio(320);
      plat::test::RunLoopUntil([] { return false; }, 10);
      char buffer[100];
      plat::net::Address from;
      while (plat::net::WaitReadable(listener, 0) &&
             plat::net::RecvFrom(listener, buffer, sizeof buffer, &from) > 0)
        ++packets;
    }
  };
  ClickAt(POINT{520, 450});
  Receive(54, Answer(1, plat::net::FormatIPv4(peer)));
  ClickAt(kSingleButton);  // the "connected" box
  rounds(10);
  EXPECT_EQ(packets, 0) << "silent until the user talks";

  MoveCursor(700, 90);  // the talk button
  DoPlay();
  Message(WM_LBUTTONDOWN);
  rounds(10);
  EXPECT_GT(packets, 0);
  Message(WM_LBUTTONUP);
  rounds(3);  // what was on its way
  const int afterRelease = packets;
  rounds(10);
  EXPECT_EQ(packets, afterRelease);
  plat::net::Close(listener);
}

TEST_F(ChatVoiceTest, ThePanelFollowsTheCursorWhileTheButtonIsHeld) {
  ClickAt(POINT{520, 450});
  Receive(54, Answer(1, "127.0.0.21"));
  ClickAt(kSingleButton);
  MoveCursor(700, 90);
  DoPlay();
  Message(WM_LBUTTONDOWN);
  MoveCursor(650, 190);  // the panel moves by (-50, +100)
  Message(WM_LBUTTONUP);
  g_sent.clear();
  ClickAt(kEndButton);
  EXPECT_TRUE(g_sent.empty()) << "the end button is no longer there";
  ClickAt(POINT{kEndButton.x - 50, kEndButton.y + 100});
  ASSERT_EQ(g_sent.size(), 1u);
  EXPECT_EQ(g_sent[0], Frame(55, Z("kim")));
}

TEST_F(ChatVoiceTest, AnswersCountOnlyWhileThisClientWaits) {
  Receive(54, Answer(1, "127.0.0.21"));
  EXPECT_FALSE(Shows("[연결성공]")) << "nobody asked";

  ClickAt(kFirstVoiceIcon);  // "me" has no icon but its row reacts; row 0
  g_sent.clear();
  ClickAt(kSingleButton);  // Cancel the waiting box: nothing is sent
  EXPECT_TRUE(g_sent.empty());
  Receive(54, Answer(1, "127.0.0.21"));
  EXPECT_FALSE(Shows("[연결성공]")) << "the request was withdrawn";

  ClickAt(POINT{520, 450});  // kim's icon
  ASSERT_EQ(g_sent.size(), 1u);
  EXPECT_EQ(g_sent[0], Frame(53, Z("kim")));
  EXPECT_TRUE(Shows("기다리고 있습니다."));
  const std::pair<BYTE, const char*> failures[] = {
      {2, "[연결실패] 거절"}, {3, "[연결실패] 대화중"}, {4, "[연결실패] 없음"}};
  for (const auto& [result, text] : failures) {
    Receive(54, Answer(result, ""));
    EXPECT_TRUE(Shows(text)) << int(result);
    ClickAt(kSingleButton);
    ClickAt(POINT{520, 450});  // ask again
  }
}

TEST_F(ChatVoiceTest, AnAddressThatIsNoHostFailsVisiblyAndEndsThePartnersCall) {
  ClickAt(POINT{520, 450});
  g_sent.clear();
  Receive(54, Answer(1, "255.255.255.255"));
  EXPECT_TRUE(Shows("음성 연결을 열 수"));
  ASSERT_EQ(g_sent.size(), 1u);
  EXPECT_EQ(g_sent[0], Frame(55, Z("kim")));
  EXPECT_TRUE(SoundLibraryAlive());

  std::string noAddress("\x01", 1);  // the address runs past the frame: dropped
  ClickAt(kSingleButton);
  ClickAt(POINT{520, 450});
  Receive(54, noAddress + "127");
  EXPECT_TRUE(Shows("기다리고 있습니다.")) << "still waiting";
}

TEST_F(ChatVoiceTest, EndReceivedClosesTheCall) {
  ClickAt(POINT{520, 450});
  Receive(54, Answer(1, "127.0.0.21"));
  ClickAt(kSingleButton);
  Receive(55, Z("kim"));
  EXPECT_TRUE(Shows("접속이 끊겼습니다."));
  // Idle again: the icons are back.
  ClickAt(kSingleButton);
  g_sent.clear();
  ClickAt(POINT{520, 450});
  EXPECT_EQ(g_sent.size(), 1u);
}

}  // namespace

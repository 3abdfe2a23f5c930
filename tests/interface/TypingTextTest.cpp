// The typewriter text: one character per step, line breaks, the shared delay.
#include "KitFixture.h"
#include "ScreenKit/TypingText.h"

namespace interface_test {
namespace {

class TypingTextTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    entry_ = BIND_EXPORT(blit_, BlitDllSpriteDrawText);
    target_.SetPosition(100, 50);
  }
  void Step(CTypingText& text) {
    plat::test::AdvanceClock(1);
    text.Draw(1, &target_);
  }
  BlitDllSpriteDrawTextFn entry_ = nullptr;
  SpriteRecord target_{};
};

TEST_F(TypingTextTest, TypesOneCharacterPerStepAndBreaksLines) {
  CTypingText text;
  text.Start(100, 200, "가a\r\nb", CTypingText::kLayoutPen, 0x00C8C864, 1, entry_);
  Step(text);
  EXPECT_EQ(text.GetRevealedLength(), 2u);  // a two-byte character at once
  std::string log = Log();
  // Onto the sprite (relative to it) in the text's colour, then onto the screen.
  EXPECT_EQ(CountOf(log, "BlitDllSpriteDrawText(0,0,150,40,190,가,0xC8C864,1,0)"), 1);
  EXPECT_EQ(CountOf(log, "BlitDllSpriteDrawText(0,100,200,140,240,가,0xFAFAFA,1,0)"), 1);

  text.Draw(1, &target_);  // within the delay: nothing
  EXPECT_EQ(text.GetRevealedLength(), 2u);

  Step(text);
  EXPECT_EQ(text.GetRevealedLength(), 3u);
  EXPECT_EQ(text.GetPen().x, 124);
  ClearBlitLog(blit_);
  Step(text);  // carriage return and line feed: the pen goes down, nothing drawn
  EXPECT_EQ(text.GetRevealedLength(), 5u);
  EXPECT_EQ(text.GetPen().x, 100);
  EXPECT_EQ(text.GetPen().y, 212);
  EXPECT_EQ(CountOf(Log(), "BlitDllSpriteDrawText"), 0);
  Step(text);
  Step(text);  // complete: nothing more
  EXPECT_EQ(text.GetRevealedLength(), 6u);
  EXPECT_EQ(CountOf(Log(), "BlitDllSpriteDrawText"), 2);
}

TEST_F(TypingTextTest, TypewritersOfALibraryShareTheDelay) {
  CTypingText first, second;
  first.Start(0, 0, "ab", CTypingText::kLayoutPen, 0, 100, entry_);
  second.Start(0, 100, "cd", CTypingText::kLayoutPen, 0, 100, entry_);
  plat::test::AdvanceClock(100);
  first.Draw(1, &target_);
  second.Draw(1, &target_);
  EXPECT_EQ(first.GetRevealedLength() + second.GetRevealedLength(), 1u);
  // A text that ends inside a two-byte character types its last byte alone.
  CTypingText cut;
  cut.Start(0, 0, "\xB0", 0, 0, 0, entry_);
  cut.Draw(1, &target_);
  EXPECT_EQ(cut.GetRevealedLength(), 1u);
}

}  // namespace
}  // namespace interface_test

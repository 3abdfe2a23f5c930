// The sign-up and resident-number check screens: the resident-number test,
// the form's field order and checks, the frames, the answers, and what
// happens to the secrets after sending.
#include "ScreenKit/ResidentNumber.h"
#include "SocialFixture.h"

namespace social_test {
namespace {

TEST(ResidentNumber, ChecksLengthDigitsCheckDigitAndPairs) {
  const struct {
    const char* number;
    bool valid;
  } cases[] = {
      {"9001011234568", true},
      {"8503152345678", true},
      {"9001011234567", false},   // wrong check digit
      {"900101123456", false},    // 12 bytes
      {"90010112345689", false},  // 14 bytes
      {"0000000000001", false},   // right check digit, three equal pairs
      {"9001011122334", false},   // the same with other digits
      {"90010112345:8", false},   // ':' would weigh in as 10
      {"9001O11234568", false},   // a letter
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(screenkit::IsValidResidentNumber(c.number), c.valid);
  }
}

TEST(ResidentNumber, AnswerCodesChooseTheirTexts) {
  const struct {
    BYTE code;
    UINT signUp, idCheck;
  } cases[] = {{1, 40, 40}, {2, 41, 41}, {3, 42, 42}, {4, 49, 49}, {5, 51, 52}, {0, 52, 52}, {9, 52, 52}};
  for (const auto& c : cases) {
    EXPECT_EQ(screenkit::SignUpResultStringId(c.code, true), c.signUp) << int(c.code);
    EXPECT_EQ(screenkit::SignUpResultStringId(c.code, false), c.idCheck) << int(c.code);
  }
}

class SignUpTest : public SocialTest {
 protected:
  void SetUp() override {
    SocialTest::SetUp();
    Open(ScreenSignUp);
    Frames();
  }
  HWND Edit() const { return plat::GetDlgItem(main_, 20003); }
  RECT EditRect() const {
    RECT r{};
    plat::GetWindowRect(Edit(), &r);
    return r;
  }
  // Types `text` into the field being edited and moves on with Tab.
  void Fill(const std::string& text) {
    Type(text);
    Key(VK_TAB);
  }
  // Fills every field in order, starting at the game id.
  void FillForm(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) Fill(t);
  }
  void PressOk() { ClickAt(160, 350); }
  static std::string Texts(const Bytes& frame) { return std::string(frame.begin() + 3, frame.end() - 1); }
};

TEST_F(SignUpTest, EnterAndTabWalkTheFieldsInOrder) {
  // The edit line sits on the game id, then moves field by field and back.
  const int tops[] = {140, 160, 180, 200, 220, 220, 240, 260, 280, 140};
  const int lefts[] = {200, 200, 200, 200, 200, 270, 200, 200, 200, 200};
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(EditRect().top, tops[i]);
    EXPECT_EQ(EditRect().left, lefts[i]);
    Key(i % 2 ? VK_TAB : VK_RETURN);
  }
  // The edit line is left out of the present.
  Frames(1);
  EXPECT_EQ(context_.presentExceptRect.left, 200);
}

struct CheckCase {
  std::vector<std::string> form;  // game id ... second part
  const char* message;
  int editTop;
};

class SignUpCheckTest : public SignUpTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(SignUpCheckTest, FirstFailingCheckShowsItsTextAndChoosesItsField) {
  const CheckCase& c = GetParam();
  FillForm(c.form);
  PressOk();
  Frames(3);
  EXPECT_GE(BoxesWith(c.message), 1);
  EXPECT_TRUE(signUpFrames_.empty());
  EXPECT_FALSE(plat::IsWindowVisible(Edit()));
  EXPECT_EQ(EditRect().top, c.editTop);
  // The box's OK brings the edit line back on that field.
  ClickAt(400, 334);
  EXPECT_TRUE(plat::IsWindowVisible(Edit()));
  EXPECT_EQ(Current(), ScreenSignUp);
}

INSTANTIATE_TEST_SUITE_P(
    InOrder, SignUpCheckTest,
    ::testing::Values(
        CheckCase{{"", "pw", "pw", "Kim", "900101", "1234568"}, "ID항목이 비어 있습니다.", 140},
        CheckCase{{"kim", "", "", "Kim", "900101", "1234568"}, "패스워드 항목이 비어 있습니다.", 160},
        CheckCase{{"kim", "pw", "pw", "", "900101", "1234568"}, "실제이름항목이 비어 있습니다.", 200},
        // Five digits: 12 bytes in all.
        CheckCase{
            {"kim", "pw", "pw", "Kim", "90010", "1234568"}, "주민등록번호가 \n잘못 입력되었습니다.", 220},
        CheckCase{{"kim", "pw", "pX", "Kim", "900101", "1234568"}, "패스워드가 일치하지 않습니다.", 160}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return "Step" + std::to_string(info.index + 1); });

TEST_F(SignUpTest, FullFormMakesA243ByteFrameInTheServersOrder) {
  const std::string id(10, 'i'), pw(8, 'p'), name(20, 'n'), mail(30, 'm'), address(50, 'a'), home(100, 'h');
  FillForm({id, pw, pw, name, "900101", "1234568", mail, address, home});
  PressOk();
  Frames(2);
  ASSERT_EQ(signUpFrames_.size(), 1u);
  const Bytes& f = signUpFrames_[0];
  ASSERT_EQ(f.size(), 243u);
  EXPECT_EQ(f[1], 243);
  EXPECT_EQ(f[2], 2);
  // Name, id, e-mail, address, home page, password, the two parts; no confirmation.
  const std::string expected = name + '\0' + id + '\0' + mail + '\0' + address + '\0' + home + '\0' + pw +
                               '\0' + "900101" + '\0' + "1234568" + '\0';
  EXPECT_EQ(Texts(f), expected);
  EXPECT_EQ(f.back(), 0xF2);
  EXPECT_GE(BoxesWith("Checking user id!!!"), 1);
  EXPECT_TRUE(sentFrames_.empty());  // nothing went to the game server
}

TEST_F(SignUpTest, ARefusedFormCanBeSentAgainAndTheSecretsGoWhenItSucceeds) {
  FillForm({"kim", "secret1", "secret1", "Kim", "900101", "1234568"});
  PressOk();
  ASSERT_EQ(signUpFrames_.size(), 1u);
  // The buffer the frame was built in holds nothing any more.
  for (int i = 0; i < 243; ++i) ASSERT_EQ(signUpBuffer_[i], 0) << i;
  Deliver(Packet(2, {2}));  // the id is taken: back to the form
  Frames(2);
  ClickAt(400, 334);
  Frames(1);

  // The same form goes again as it stood.
  PressOk();
  Frames(2);
  ASSERT_EQ(signUpFrames_.size(), 2u);
  EXPECT_EQ(signUpFrames_[1], signUpFrames_[0]);
  EXPECT_EQ(BoxesWith("패스워드 항목이 비어 있습니다."), 0);

  // Registered: the password fields are empty now, no '*' is drawn for them.
  Deliver(Packet(2, {1}));
  ClearBlitLog();
  Frames(1);
  const std::string log = BlitLog();
  EXPECT_EQ(CountOf(log, "BlitDllDrawText(200,160,*"), 0);
  EXPECT_GE(CountOf(log, "BlitDllDrawText(200,140,kim,"), 1);  // the other fields stay
  for (const char* report : {"Report.txt", "Error.txt"}) {
    std::string text;
    std::vector<BYTE> bytes;
    if (plat::ReadWholeFile(report, &bytes)) text.assign(bytes.begin(), bytes.end());
    EXPECT_EQ(text.find("secret1"), std::string::npos) << report;
    EXPECT_EQ(text.find("1234568"), std::string::npos) << report;
  }
}

TEST_F(SignUpTest, AnswersShowTheirTextsAndOnlyRegistrationLeaves) {
  const struct {
    BYTE code;
    const char* text;
    ScreenId after;
  } cases[] = {
      {2, "요청하신 ID는 존재하는 \nID입니다.다른 ID를 입력\n하시기 바랍니다.", ScreenSignUp},
      {5, "한명의 사용자가 생성할 수 있는 \n아이디의 개수는 5개입니다.", ScreenSignUp},
      {77, "알수 없는 에러입니다.", ScreenSignUp},
      {1, "등록이 완료되었습니다.", ScreenLogin},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Deliver(Packet(2, {c.code}));
    Frames(3);
    EXPECT_GE(BoxesWith(c.text), 1);
    ClickAt(400, 334);
    Pump();
    EXPECT_EQ(Current(), c.after);
  }
}

TEST_F(SignUpTest, ShortAnswerIsIgnoredAndAMissingConnectionIsReported) {
  Deliver(Bytes{0xF1, 0x04, 0x02, 0xF2});
  Frames(2);
  EXPECT_EQ(BoxesWith("알수 없는 에러입니다."), 0);

  signUpResult_ = -1;  // no sign-up connection
  FillForm({"kim", "pw", "pw", "Kim", "900101", "1234568"});
  PressOk();
  Frames(3);
  EXPECT_GE(BoxesWith("가입 서버와 연결되어 있지 않습니다."), 1);
  EXPECT_EQ(BoxesWith("Checking user id!!!"), 0);
}

TEST_F(SignUpTest, WaitingForTheServerEndsAfterATimeOut) {
  FillForm({"kim", "pw", "pw", "Kim", "900101", "1234568"});
  PressOk();
  Frames(2);
  ClickAt(400, 334);  // the waiting box has no button
  EXPECT_EQ(Current(), ScreenSignUp);
  Frames(1, 21000);
  Frames(3);
  EXPECT_GE(BoxesWith("서버의 응답이 없습니다."), 1);
  ClickAt(400, 334);
  Frames(1);
  EXPECT_TRUE(plat::IsWindowVisible(Edit()));
}

TEST_F(SignUpTest, SpacesOfTheGameIdBecomeUnderscoresWhenTheFieldChanges) {
  Type("a b");
  PressOk();  // sent as typed: the field did not change before OK
  Frames(2);
  ClickAt(400, 334);  // the empty password's box
  Key(VK_TAB);
  Key(VK_TAB);
  Fill("");
  Frames(1);
  EXPECT_GE(CountOf(BlitLog(), "BlitDllDrawText(200,140,a_b,"), 1);
}

TEST_F(SignUpTest, NoCursorIsDrawnOverTheFieldBeingEdited) {
  for (const POINT p : {POINT{250, 145}, POINT{600, 500}}) {
    plat::test::InjectMouseMove(p.x, p.y);
    Pump();
    ClearBlitLog();
    Frames(1);
    const std::string at = "," + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    EXPECT_EQ(CountOf(BlitLog(), at) > 0, p.x == 600) << at;
  }
}

TEST_F(SignUpTest, CancelGoesBackToTheLogin) {
  ClickAt(340, 350);
  Pump();
  EXPECT_EQ(Current(), ScreenLogin);
}

class IdCheckTest : public SocialTest {
 protected:
  void SetUp() override {
    SocialTest::SetUp();
    Open(ScreenIdCheck);
    Frames();
  }
};

TEST_F(IdCheckTest, ValidNumberIsSentAndTheLobbyFollows) {
  Type("900101");
  Key(VK_TAB);
  Type("1234568");
  ClickAt(160, 350);
  Pump();  // the posted leave
  ASSERT_GE(sentFrames_.size(), 1u);
  const Bytes expected{0xF1, 19,  81,  '9', '0', '0', '1', '0', '1', 0,
                       '1',  '2', '3', '4', '5', '6', '8', 0,   0xF2};
  EXPECT_EQ(sentFrames_[0], expected);
  EXPECT_EQ(Current(), ScreenLobby);  // without waiting for an answer
}

TEST_F(IdCheckTest, WrongNumberStaysWithTheFirstPartChosen) {
  Type("90010");
  Key(VK_TAB);
  Type("1234568");
  Key(VK_TAB);  // back to the first part
  Key(VK_TAB);
  ClickAt(160, 350);
  Frames(3);
  EXPECT_TRUE(sentFrames_.empty());
  EXPECT_GE(BoxesWith("주민등록번호가 \n잘못 입력되었습니다."), 1);
  RECT r{};
  plat::GetWindowRect(plat::GetFocus(), &r);
  EXPECT_EQ(r.left, 173);
  // An answer of the sign-up server is shown too; its OK only hides it.
  ClickAt(400, 334);
  Deliver(Packet(2, {4}));
  Frames(3);
  EXPECT_GE(BoxesWith("특수문자는 사용할 수 없습니다."), 1);
  ClickAt(400, 334);
  EXPECT_EQ(Current(), ScreenIdCheck);
}

}  // namespace
}  // namespace social_test

// Passwords, resident numbers and the sign-up server's answers.
#include <filesystem>

#include "ServerTestKit.h"
#include "accounts/SignUpRules.h"
#include "protocol/SignUp.h"
#include "signup/SignUpSession.h"

namespace servertest {
namespace {

using protocol::SignUpResult;

// Checks account secrets and sign-up in three layers: the hash and key functions called directly,
// the form rules run as tables of input and expected answer, and a whole session fed encoded
// bytes. The rule tests need neither a store nor InitSecrets, while the tests that hash or make
// keys initialise the secrets first. In the session tests bytes go in through OnBytes, pass
// through the server into an in-memory database, and come back as results in the outbox. The
// fixture is built anew for each test, so accounts never carry over from one to the next.
TEST(SecretsTest, APasswordIsKeptOnlyAsAnArgon2idHash) {
  ASSERT_TRUE(server::InitSecrets());
  auto hash = server::HashPassword("pass1", server::PasswordCost::Least());
  ASSERT_TRUE(hash);
  // rfind with start position 0 can match only at the very front, so this is a "starts with"
  // check.
  EXPECT_EQ(hash->rfind("$argon2id$", 0), 0u);
  EXPECT_EQ(hash->find("pass1"), std::string::npos);
  EXPECT_TRUE(server::VerifyPassword(*hash, "pass1"));
  EXPECT_FALSE(server::VerifyPassword(*hash, "pass2"));
  // Even an empty password must fail against the decoy, or leaving the password out would pass a
  // check made with it.
  EXPECT_FALSE(server::VerifyPassword(server::DecoyHash(server::PasswordCost::Least()), ""));
}

TEST(SecretsTest, TheResidentKeyIsMadeOnceAndReadableByItsOwnerOnly) {
  ASSERT_TRUE(server::InitSecrets());
  const auto path = std::filesystem::temp_directory_path() /
                    ("tervalune-key-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  // A key left under this name by an earlier run would be loaded instead of made, so the path is
  // cleared before the first call.
  std::filesystem::remove(path);
  auto key = server::LoadOrCreateKey(path.string());
  ASSERT_TRUE(key);
  // Masking with perms::all drops the special mode bits; what is left must be exactly read and
  // write for the owner, nothing for group or others.
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // The second call finds the file and must return the same key. A new key would give a different
  // digest for the same resident number, and stored digests would stop matching.
  EXPECT_EQ(server::LoadOrCreateKey(path.string()), key);
  // The digest depends on the key: another server's hashes tell nothing here.
  EXPECT_NE(server::ResidentDigest(*key, "9001011234568"),
            server::ResidentDigest(std::string(32, 'x'), "9001011234568"));
  EXPECT_EQ(server::ResidentDigest(*key, "9001011234568").size(), 32u);
  std::filesystem::remove(path);
}

// The first twelve digits are weighted 2 to 9 and then 2 to 5, and the check digit is (11 - sum %
// 11) % 10. For 900101123456 the sum is 124, the remainder 3 and the check digit 8. The sums 77
// and 78 in the later rows leave 0 and 1, where the final % 10 turns 11 into 1 and 10 into 0.
TEST(SignUpRulesTest, TheResidentNumberCheck) {
  struct Case {
    const char* number;
    bool valid;
  } cases[] = {
      // clang-format off
      {"9001011234568", true},
      {"9001011234567", false},  // wrong check digit
      {"9001011000171", true},   // a remainder of 0 gives check digit 1
      {"9001011000080", true},   // a remainder of 1 gives check digit 0
      {"900101123456", false},   // 12 bytes
      {"0000000000001", false},  // check digit right, but three equal pairs
      {"90010a1234568", false},  // not a digit
      // clang-format on
  };
  for (const Case& c : cases) EXPECT_EQ(server::IsValidResidentNumber(c.number), c.valid) << c.number;
}

// The fields are filled by position. Each form made here carries the same resident number in two
// halves, which the limit on game ids per person relies on.
protocol::SignUpForm Form(const std::string& gameId, const std::string& password = "pass1") {
  return {"Kim", gameId, "", "", "", password, "900101", "1234568"};
}

TEST(SignUpRulesTest, TheFormsAnswerBeforeTheStore) {
  struct Case {
    protocol::SignUpForm form;
    // Here kRegistered means only that the form itself has no fault; a taken id or a person's
    // limit shows up only once the store is asked.
    SignUpResult result;
  } cases[] = {
      {Form("newpilot"), SignUpResult::kRegistered},
      {Form("a/b"), SignUpResult::kSpecialCharacters},
      {Form("a\\b"), SignUpResult::kSpecialCharacters},
      {Form("a|b"), SignUpResult::kSpecialCharacters},
      {Form("new", "p|w"), SignUpResult::kSpecialCharacters},  // the login text could not carry it
      {Form(""), SignUpResult::kGameIdUnusable},
      {Form("new pilot"), SignUpResult::kGameIdUnusable},
      {Form("a\x01"), SignUpResult::kGameIdUnusable},
      {Form("new", ""), SignUpResult::kUnknownError},
      {{"", "new", "", "", "", "pw", "900101", "1234568"}, SignUpResult::kUnknownError},
      {{"Kim", "new", "", "", "", "pw", "900101", "1234567"}, SignUpResult::kUnknownError},
      // Control bytes or half a character in what is kept.
      {{"K\x01m", "new", "", "", "", "pw", "900101", "1234568"}, SignUpResult::kUnknownError},
      {{"Kim", "new", "a@b\n", "", "", "pw", "900101", "1234568"}, SignUpResult::kUnknownError},
      {{"Kim", "new", "", "\xB1", "", "pw", "900101", "1234568"}, SignUpResult::kUnknownError},
      {{"Kim", "new", "", "", "http://x/\x1b", "pw", "900101", "1234568"}, SignUpResult::kUnknownError},
      {{"김", "new", "a@b.c", "서울", "http://x/", "pw", "900101", "1234568"}, SignUpResult::kRegistered},
  };
  for (const Case& c : cases) EXPECT_EQ(server::CheckSignUpForm(c.form), c.result) << c.form.gameId;
}

class SignUpTest : public ::testing::Test {
 protected:
  SignUpTest()
      : store_(server::SqliteStorage::Open(":memory:")),
        server_(*store_, jobs_, clock_,
                server::SignUpSettings{server::PasswordCost::Least(), std::string(32, 'k'), {}}),
        session_(server_, out_, 9, "10.1.2.3") {}
  // ASSERT_TRUE returns from its function, which a constructor does not allow, so the check sits
  // here; when it fails the test body is skipped.
  void SetUp() override { ASSERT_TRUE(server::InitSecrets()); }

  // Takes the results out of the outbox, so a second call gives only what was answered since the
  // first.
  std::vector<SignUpResult> Answers() { return TakeSignUpResults(out_); }

  // The order of these members matters: server_ is built from store_, jobs_ and clock_, and
  // session_ from server_ and out_. Members are constructed in declaration order and destroyed in
  // reverse, so whatever is referred to has to stand above its user.
  std::unique_ptr<server::SqliteStorage> store_;
  server::InlineJobs jobs_;
  ManualClock clock_;
  server::SignUpServer server_;
  RecordingOutbox out_;
  server::SignUpSession session_;
};

TEST_F(SignUpTest, AFormMakesAnAccountThatKeepsNoSecretInTheClear) {
  // Capturing starts before the form is sent, so the lines logged while it is handled are searched
  // below.
  LogCapture log;
  session_.OnBytes(protocol::EncodeSignUpForm(Form("newpilot")));
  EXPECT_EQ(Answers(), std::vector<SignUpResult>{SignUpResult::kRegistered});
  std::optional<server::Account> account;
  // The account is copied out of the transaction, since t is only at hand inside the callback.
  store_->Transact([&](server::Transaction& t) {
    account = t.FindAccount("newpilot");
    return true;
  });
  ASSERT_TRUE(account);
  EXPECT_TRUE(server::VerifyPassword(account->passwordHash, "pass1"));
  for (const auto& line : log.lines) {
    EXPECT_EQ(line.find("pass1"), std::string::npos) << line;
    // Searching for the back half alone finds the number whether it was logged joined to the front
    // half or apart from it.
    EXPECT_EQ(line.find("1234568"), std::string::npos) << line;
  }
}

TEST_F(SignUpTest, TakenGameIdsAndAPersonsSixthAreRefused) {
  // Six forms in one stream, cut anywhere: each is answered in turn.
  Bytes stream;
  // A1 is refused because ids that differ only in case count as the same. That refusal does not
  // use up a place: a1 to a5 are the person's five accounts, and a6 is the sixth.
  for (const char* id : {"a1", "A1", "a2", "a3", "a4", "a5", "a6"}) {
    Bytes form = protocol::EncodeSignUpForm(Form(id));
    stream.insert(stream.end(), form.begin(), form.end());
  }
  // Steps of 7 bytes ignore where the forms end, so the session has to keep an unfinished form
  // between calls. The min keeps the last piece inside the stream, as subspan past the end is
  // undefined.
  for (std::size_t at = 0; at < stream.size(); at += 7)
    session_.OnBytes(
        std::span<const std::uint8_t>(stream).subspan(at, std::min<std::size_t>(7, stream.size() - at)));
  EXPECT_EQ(Answers(), (std::vector<SignUpResult>{SignUpResult::kRegistered, SignUpResult::kGameIdTaken,
                                                  SignUpResult::kRegistered, SignUpResult::kRegistered,
                                                  SignUpResult::kRegistered, SignUpResult::kRegistered,
                                                  SignUpResult::kTooManyGameIds}));
}

TEST_F(SignUpTest, AMalformedFormIsAnUnknownErrorAndABrokenStreamIsClosed) {
  // A sound frame with too few texts costs only an error answer; the session stays open, as the
  // next step shows.
  session_.OnBytes(protocol::FrameWriter(protocol::kSignUpId).Text("only one").Finish());
  EXPECT_EQ(Answers(), std::vector<SignUpResult>{SignUpResult::kUnknownError});
  session_.OnBytes(protocol::EncodeEmpty(0x30));
  EXPECT_TRUE(Answers().empty());
  EXPECT_FALSE(out_.closed);
  // These two bytes cannot begin a frame, so there is no way to find where the next one starts,
  // and the connection is closed.
  session_.OnBytes(Bytes{0x00, 0x01});
  EXPECT_TRUE(out_.closed);
}

}  // namespace
}  // namespace servertest

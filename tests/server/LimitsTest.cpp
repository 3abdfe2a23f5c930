// The limits against abuse: the rates and counts alone, then through the
// game's sessions, the sign-up server and the server list over a manual clock.
#include "ServerTestKit.h"
#include "limits/Connections.h"
#include "limits/LoginThrottle.h"
#include "limits/Rates.h"
#include "limits/Refusals.h"
#include "protocol/Field.h"
#include "protocol/ServerList.h"
#include "protocol/SignUp.h"
#include "serverlist/ServerListService.h"
#include "signup/SignUpSession.h"

namespace servertest {
namespace {

namespace id = protocol::id;

TEST(RatesTest, ABucketAllowsItsBurstThenRefillsAtItsRate) {
  server::TokenBucket bucket;
  const server::Rate rate{3, 6};  // three at once, then one every 2 s
  // Held in 64 bits because the year added further down is 31,536,000,000 ms, more than a 32-bit
  // int can hold.
  std::int64_t now = 5000;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(bucket.Take(rate, now)) << i;
  EXPECT_FALSE(bucket.Take(rate, now));
  // One token takes 6000 / 3 = 2000 ms to come back, so 1999 ms is one too few. Refused takes cost
  // nothing and do not restart the refill, or the take at 2000 ms would fail as well.
  EXPECT_FALSE(bucket.Take(rate, now + 1999));
  EXPECT_TRUE(bucket.Take(rate, now + 2000));
  EXPECT_FALSE(bucket.Take(rate, now + 2000));
  EXPECT_FALSE(bucket.Full(rate, now + 2000));
  // A long pause fills it to its burst, no more.
  now += 1000LL * 3600 * 24 * 365;
  // A year's refill would come to over 15 million tokens; the burst of three caps it, so the
  // fourth take at the same instant fails.
  EXPECT_TRUE(bucket.Full(rate, now));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(bucket.Take(rate, now));
  EXPECT_FALSE(bucket.Take(rate, now));
}

TEST(RatesTest, BucketsByKeyAreApartAndTheirTableIsBounded) {
  server::KeyedRate rates({1, 10}, 2);
  EXPECT_TRUE(rates.Take("10.0.0.1", 0));
  EXPECT_FALSE(rates.Take("10.0.0.1", 0));
  EXPECT_TRUE(rates.Take("10.0.0.2", 0));
  // The table is full of buckets in use: a new key waits until one fills up.
  EXPECT_FALSE(rates.Take("10.0.0.3", 5000));
  // The refused key gets no place in the table. At 5000 ms both buckets are only half refilled,
  // and dropping one that early would hand its key a fresh token before time.
  EXPECT_EQ(rates.Size(), 2u);
  // At 10000 ms both old buckets are full again, and a full bucket says no more than no bucket at
  // all, so they make room and the new key is alone.
  EXPECT_TRUE(rates.Take("10.0.0.3", 10000));
  EXPECT_EQ(rates.Size(), 1u);
}

TEST(ConnectionCounterTest, ByAddressAndInAll) {
  server::Limits limits;
  limits.connectionsPerAddress = 2;
  limits.connections = 3;
  server::ConnectionCounter count(limits);
  using Verdict = server::ConnectionCounter::Verdict;
  EXPECT_EQ(count.Admit("a"), Verdict::kAdmitted);
  EXPECT_EQ(count.Admit("a"), Verdict::kAdmitted);
  // Two of the three places are taken here, so only the limit per address can refuse this one.
  EXPECT_EQ(count.Admit("a"), Verdict::kTooManyFromAddress);
  EXPECT_EQ(count.Admit("b"), Verdict::kAdmitted);
  EXPECT_EQ(count.Admit("c"), Verdict::kTooMany);
  count.Release("a");
  // Three admitted less one released: the two refused calls were not counted. A refused connection
  // must therefore not be released, or it would free a place still in use.
  EXPECT_EQ(count.Total(), 2);
  EXPECT_EQ(count.Admit("c"), Verdict::kAdmitted);
  // An address that was never admitted releases nothing.
  count.Release("d");
  EXPECT_EQ(count.Total(), 3);
}

TEST(LoginThrottleTest, GuessesWaitLongerEachTimeUpToTheLongestAndARightLoginClears) {
  server::Limits limits;
  limits.loginTries = 3;
  limits.loginWaitSeconds = 5;
  server::LoginThrottle throttle(limits);
  std::int64_t now = 0;
  // Begin counts a login as it starts and returns the milliseconds to wait, or 0 when it may go
  // on. Nothing in this test reports a failed login.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(throttle.Begin("10.0.0.1", "pilot", now), 0) << i;
  // Past the tries: 1 s, then 2 s, 4 s, then the longest, 5 s, each time.
  for (std::int64_t wait : {1000, 2000, 4000, 5000, 5000}) {
    // The three asks in this pass are refused and must leave the counts alone: all read the same
    // wait, which would otherwise grow between them.
    EXPECT_EQ(throttle.Begin("10.0.0.1", "pilot", now), wait);
    // The game id is throttled from any address, and the address for any game id.
    EXPECT_EQ(throttle.Begin("10.0.0.2", "PILOT", now), wait);
    EXPECT_EQ(throttle.Begin("10.0.0.1", "other", now), wait);
    now += wait;
    // Allowed at the very millisecond the wait ends, and counted as one more try, so the next wait
    // doubles: 1, 2, 4 s, then 8 s cut to 5 s.
    EXPECT_EQ(throttle.Begin("10.0.0.1", "pilot", now), 0);
  }
  // Both the address and the game id must be cleared, whatever the letter case of the id: either
  // count left standing would make the next login wait.
  throttle.Succeeded("10.0.0.1", "Pilot");
  EXPECT_EQ(throttle.Begin("10.0.0.1", "pilot", now), 0);
  // This address and this game id were each refused five times above, more than the three tries.
  // Going on at once shows that refused asks never counted against them.
  EXPECT_EQ(throttle.Begin("10.0.0.2", "other", now), 0);
}

TEST(LoginThrottleTest, AGameIdLeftAloneStartsAgain) {
  server::Limits limits;
  limits.loginTries = 1;
  limits.loginWaitSeconds = 10;
  server::LoginThrottle throttle(limits);
  EXPECT_EQ(throttle.Begin("a", "pilot", 0), 0);
  // Each new login comes from a new address or after a long pause, so this wait belongs to the
  // game id and not to the address.
  EXPECT_EQ(throttle.Begin("b", "pilot", 0), 1000);
  // Four of the longest waits later it is counted from nothing.
  EXPECT_EQ(throttle.Begin("b", "pilot", 40000), 0);
  // This is the check that proves the fresh start. The 1 s wait was long over, so the login before
  // it would pass either way, but a count that had been kept would give 2000 here.
  EXPECT_EQ(throttle.Begin("c", "pilot", 40000), 1000);
}

TEST(RefusalBurstsTest, TheFirstOfABurstIsLoggedAndTheOthersCounted) {
  LogCapture log;
  server::RefusalBursts bursts("connections");
  for (int i = 0; i < 5; ++i) bursts.Refused("10.0.0.1", 0, "first from 10.0.0.1");
  bursts.Refused("10.0.0.2", 0, "first from 10.0.0.2");
  EXPECT_EQ(log.lines, (std::vector<std::string>{"first from 10.0.0.1", "first from 10.0.0.2"}));
  // Being served ends a burst and writes its tally: five refusals make one full line and "4 more
  // refused". The other address was refused just once, so its end writes nothing.
  bursts.Served("10.0.0.1");
  bursts.Served("10.0.0.2");
  // A burst that goes on is counted a minute at a time.
  for (int i = 0; i < 3; ++i) bursts.Refused("10.0.0.1", 1000, "again");
  // Sixty seconds after the line logged at 1000, the two refusals counted since are written and
  // this one is logged in full, so a burst that never ends still shows in the log.
  bursts.Refused("10.0.0.1", 61000, "again");
  EXPECT_EQ(log.lines, (std::vector<std::string>{"first from 10.0.0.1", "first from 10.0.0.2",
                                                 "connections from 10.0.0.1: 4 more refused", "again",
                                                 "connections from 10.0.0.1: 2 more refused", "again"}));
}

// ---- Through the sessions ----------------------------------------------------------

class SessionLimitsTest : public GameTest {
 protected:
  // Limits small enough to reach in a test: a frame token comes back every 100 ms, a chat token
  // every 5 s.
  static server::Limits Tight() {
    server::Limits limits;
    limits.frames = {10, 1};
    limits.chatLines = {2, 10};
    limits.frameSeconds = 5;
    limits.loginTries = 2;
    limits.loginWaitSeconds = 60;
    return limits;
  }
  // Tight has to be static, as it runs before the base class is built, when no member function of
  // the object may be called yet.
  SessionLimitsTest() : GameTest(Tight()) {}
};

TEST_F(SessionLimitsTest, AFloodOfFramesClosesTheConnectionAndIsLoggedOnce) {
  Player& watcher = LoggedIn("watcher");
  Player& pilot = LoggedIn("pilot");
  watcher.Take();
  // Ten a second, spread out, are served for as long as they come.
  for (int i = 0; i < 50; ++i) {
    pilot.SendFrame(protocol::EncodeEmpty(id::kUserList));
    clock_.Advance(100);
  }
  EXPECT_FALSE(pilot.out.closed);
  LogCapture log;
  Bytes burst;
  for (int i = 0; i < 30; ++i) {
    const Bytes frame = protocol::EncodeEmpty(id::kUserList);
    burst.insert(burst.end(), frame.begin(), frame.end());
  }
  // Drops the answers to the fifty steady requests, which would spoil the count below.
  pilot.Take();
  clock_.Advance(1000);  // the bucket full again
  pilot.SendBytes(burst);
  EXPECT_TRUE(pilot.out.closed);
  // An answer is one frame for each player online, here watcher and pilot, so ten requests served
  // make twenty frames.
  EXPECT_EQ(pilot.TakeTexts(id::kUserList).size(), 2u * 10);  // the bucket's ten, then nothing
  // Twenty of the thirty frames are past the bucket, yet one line is logged: the first refusal
  // closes the connection, and the rest of the same bytes is dropped silently.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("(pilot): refused a flood of frames (more than 10 in 1 s), and closed it"),
            std::string::npos)
      << log.lines[0];
  EXPECT_EQ(watcher.TakeTexts(id::kUserLeave), std::vector<std::string>{"pilot"});
}

// Chat lines and whispers in the screens, chat lines and shouts in the
// field: all count against one rate, so a player floods neither.
TEST_F(SessionLimitsTest, ChatLinesPastTheirRateAreRefusedAndTheConnectionStays) {
  namespace fid = protocol::field::id;
  const Bytes shout = protocol::FrameWriter(fid::kShout).Text("1").Text("two").Finish();
  struct Case {
    const char* where;
    const char* speaker;
    bool inField;
    Bytes first, second;
  } cases[] = {
      {"the screens", "kim", false, protocol::EncodeText(id::kChatLine, "one"),
       protocol::EncodeTextPair(id::kWhisper, "lee", "two")},
      {"the field", "park", true, protocol::EncodeText(fid::kChat, "one"), shout},
  };
  // Both cases run in one world on one clock, so the second has player names of its own. The first
  // listener must be called lee, since the whisper names that player.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    Player& kim = LoggedIn(c.speaker);
    Player& lee = LoggedIn(c.inField ? "choi" : "lee");
    if (c.inField) {
      for (Player* p : {&kim, &lee}) {
        p->SendFrame(protocol::EncodeByte(id::kLocation, protocol::location::kField));
        p->SendFrame(protocol::FrameWriter(fid::kZoneEnter).U16(0).U16(0).U16(55).U16(93).Finish());
      }
    }
    Drain();
    LogCapture log;
    kim.SendFrame(c.first);
    kim.SendFrame(c.second);
    kim.SendFrame(c.first);
    kim.SendFrame(c.second);
    // Four lines are sent, two of each kind, and the first of each kind arrives. Were the kinds
    // counted apart, all four would.
    EXPECT_EQ(lee.Take().size(), 2u);
    EXPECT_TRUE(log.Contains("(" + std::string(c.speaker) + "): refused a chat line past 2 in 10 s"));
    clock_.Advance(5000);
    kim.SendFrame(c.first);
    // Five seconds give back one of the two tokens, enough for this one line.
    EXPECT_EQ(lee.Take().size(), 1u);
    EXPECT_FALSE(kim.out.closed);
  }
}

TEST_F(SessionLimitsTest, InputLeftMidwayIsClosedAtItsDeadline) {
  struct Case {
    const char* what;
    bool loggedIn;
    Bytes bytes;
  } cases[] = {
      {"half a login", false, Bytes{0xF1, 0x11, protocol::id::kLogin, 'p', 'i'}},
      {"half a frame", true, Bytes{0xF1, 0x05, id::kLocation}},
  };
  for (const Case& c : cases) {
    // The number of players so far makes a name not yet used in this test.
    Player& player = c.loggedIn ? LoggedIn(std::string("p") + std::to_string(players_.size())) : Connect();
    LogCapture log;
    player.SendBytes(c.bytes);
    clock_.Advance(4999);
    EXPECT_FALSE(player.out.closed) << c.what;
    clock_.Advance(1);
    EXPECT_TRUE(player.out.closed) << c.what;
    EXPECT_TRUE(log.Contains("refused a frame not finished within 5 s, and closed it")) << c.what;
  }
  // Frames that end in time leave no deadline behind, one that trickles in does not end in time.
  Player& steady = LoggedIn("steady");
  const Bytes frame = protocol::EncodeByte(id::kLocation, protocol::location::kLobby);
  // Each frame hangs half sent for 4 s and is then finished. A deadline that outlived its frame
  // would fall 1 s into the next one and close the connection.
  for (int i = 0; i < 8; ++i) {
    steady.SendBytes(Bytes(frame.begin(), frame.begin() + 2));
    clock_.Advance(4000);
    steady.SendBytes(Bytes(frame.begin() + 2, frame.end()));
  }
  EXPECT_FALSE(steady.out.closed);
  // The deadline runs from a frame's first byte and later bytes do not put it off: bytes come at
  // 0, 2 and 4 s, and the connection closes at 5 s. The gaps of 2 s alone would never reach it.
  for (std::uint8_t b : frame) {
    steady.SendBytes(Bytes{b});
    clock_.Advance(2000);
  }
  EXPECT_TRUE(steady.out.closed);
  // A connection that goes with input midway has no deadline left behind.
  Player& gone = LoggedIn("gone");
  gone.SendBytes(Bytes(frame.begin(), frame.begin() + 2));
  gone.session.OnClosed();
  LogCapture log;
  clock_.Advance(60000);
  // The streamed lines[0] is read only if the check fails, and then there is such a line.
  EXPECT_TRUE(log.lines.empty()) << log.lines[0];
  // The clock counts timers whose handle is still held, so this covers the earlier players of the
  // test as well as the last.
  EXPECT_EQ(clock_.Waiting(), 0u);
}

TEST_F(SessionLimitsTest, GuessedPasswordsWaitAndTheOwnerGetsInAfterTheWait) {
  MakeAccount("pilot", "secret");
  // Each try has a new connection, so the count that builds up is the one kept by game id and
  // address, not one kept by connection.
  auto tryLogin = [&](const std::string& password) {
    Player& player = Connect();
    player.Login("pilot", password);
    return player.session.state() == server::Session::State::kPlaying;
  };
  LogCapture log;
  EXPECT_FALSE(tryLogin("guess1"));
  EXPECT_FALSE(tryLogin("guess2"));
  // Past the tries even the right password waits; the wait is logged, no password.
  EXPECT_FALSE(tryLogin("secret"));
  EXPECT_TRUE(
      log.Contains("refused a login: too many logins of its game id or from its address; the next in 1 s"));
  for (const auto& line : log.lines) {
    EXPECT_EQ(line.find("guess"), std::string::npos) << line;
    EXPECT_EQ(line.find("secret"), std::string::npos) << line;
  }
  clock_.Advance(1000);
  EXPECT_TRUE(tryLogin("secret"));
  // The right one cleared the count: two more guesses are checked, then the
  // wait starts from its shortest again.
  log.lines.clear();
  // Had the count stayed, this guess would itself be refused, with a wait of 2 s.
  EXPECT_FALSE(tryLogin("guess3"));
  EXPECT_FALSE(tryLogin("guess4"));
  EXPECT_FALSE(tryLogin("guess5"));
  EXPECT_EQ(log.lines.size(), 3u);
  EXPECT_NE(log.lines[1].find("refused the login of pilot: wrong password"), std::string::npos)
      << log.lines[1];
  EXPECT_NE(log.lines[2].find("the next in 1 s"), std::string::npos) << log.lines[2];
}

TEST_F(SessionLimitsTest, AFrameCannotMakeAConnectionAnotherPlayer) {
  Player& kim = LoggedIn("kim");
  Player& lee = LoggedIn("lee");
  const server::AccountId kimAccount = kim.session.account();
  // Both players enter the same room and its tactics, so that frames sent there have a listener
  // who could be misled.
  kim.SendFrame(protocol::EncodeByte(id::kLocation, protocol::location::kStrategyRoom));
  kim.SendFrame(protocol::EncodeEmpty(id::kTacticsEnter));
  lee.SendFrame(protocol::EncodeByte(id::kLocation, protocol::location::kStrategyRoom));
  lee.SendFrame(protocol::EncodeEmpty(id::kTacticsEnter));
  Drain();
  // Every frame id, its payload naming the other player in every field it might read.
  for (int frameId = 0; frameId < 256; ++frameId) {
    // Two frames go out in each pass and both may be chat lines, so it takes the full 10 s to win
    // back the two chat tokens.
    clock_.Advance(10000);  // each frame within the rates
    kim.SendFrame(protocol::FrameWriter(static_cast<std::uint8_t>(frameId)).Text("lee").Text("lee").Finish());
    kim.SendFrame(protocol::EncodeText(static_cast<std::uint8_t>(frameId), "lee"));
    EXPECT_EQ(kim.session.name(), "kim") << frameId;
    EXPECT_EQ(kim.session.account(), kimAccount) << frameId;
    EXPECT_EQ(world_.FindOnline("kim"), &kim.session) << frameId;
    EXPECT_EQ(world_.FindOnline("lee"), &lee.session) << frameId;
    // What reaches the other player names its sender as the connection says.
    for (const Sent& sent : lee.Take()) {
      // For these ids the first text is expected to be the sender's name. Other frames are passed
      // over, as their text may be something else.
      if (sent.id == id::kChatLine || sent.id == id::kWhisper || sent.id == id::kTacticsEnter ||
          sent.id == id::kTacticsOwner || sent.id == id::kUserEnter || sent.id == id::kUserLeave) {
        EXPECT_EQ(sent.Text(), "kim") << "frame id " << frameId << " answered with " << int(sent.id);
      }
    }
  }
  EXPECT_FALSE(kim.out.closed);
}

// ---- The sign-up server ------------------------------------------------------------

protocol::SignUpForm Form(const std::string& gameId) {
  // Only the game id varies, so the different results below cannot come from the other fields.
  return {"Kim", gameId, "", "", "", "pass1", "900101", "1234568"};
}

class SignUpLimitsTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running.
  void SetUp() override { ASSERT_TRUE(server::InitSecrets()); }
  static server::SignUpSettings Settings() {
    server::SignUpSettings settings{server::PasswordCost::Least(), std::string(32, 'k'), {}};
    // Two sign-ups an hour, so one token comes back every 1800 s. Limits not set here keep their
    // defaults.
    settings.limits.signUps = {2, 3600};
    settings.limits.frames = {10, 1};
    settings.limits.frameSeconds = 5;
    return settings;
  }
  struct Connection {
    Connection(server::SignUpServer& server, std::uint64_t number, const char* address)
        : session(server, out, number, address) {}
    std::vector<protocol::SignUpResult> Answers() { return TakeSignUpResults(out); }
    // Declared before the session, which is built with a reference to it: members are built in
    // this order and destroyed in reverse, so the outbox outlives the session.
    RecordingOutbox out;
    server::SignUpSession session;
  };

  // The store, jobs and clock come before the server that is built from them, for the same reason.
  // An in-memory SQLite database starts empty for each test.
  std::unique_ptr<server::SqliteStorage> store_ = server::SqliteStorage::Open(":memory:");
  server::InlineJobs jobs_;
  ManualClock clock_;
  server::SignUpServer server_{*store_, jobs_, clock_, Settings()};
};

TEST_F(SignUpLimitsTest, SignUpsPerAddressWithinTheirRate) {
  using protocol::SignUpResult;
  LogCapture log;
  Connection first(server_, 1, "10.0.0.1"), second(server_, 2, "10.0.0.1"), elsewhere(server_, 3, "10.0.0.2");
  first.session.OnBytes(protocol::EncodeSignUpForm(Form("a1")));
  // A game id taken is answered at once and counts for nothing.
  second.session.OnBytes(protocol::EncodeSignUpForm(Form("A1")));
  second.session.OnBytes(protocol::EncodeSignUpForm(Form("a2")));
  first.session.OnBytes(protocol::EncodeSignUpForm(Form("a3")));
  elsewhere.session.OnBytes(protocol::EncodeSignUpForm(Form("b1")));
  EXPECT_EQ(first.Answers(),
            (std::vector<SignUpResult>{SignUpResult::kRegistered, SignUpResult::kUnknownError}));
  EXPECT_EQ(second.Answers(),
            (std::vector<SignUpResult>{SignUpResult::kGameIdTaken, SignUpResult::kRegistered}));
  EXPECT_EQ(elsewhere.Answers(), std::vector<SignUpResult>{SignUpResult::kRegistered});
  EXPECT_TRUE(log.Contains("sign-up connection 1: refused a sign-up past 2 in 3600 s from its address"));
  // Half the hour gives back one token, and the same form that was refused now registers.
  clock_.Advance(1800 * 1000);
  first.session.OnBytes(protocol::EncodeSignUpForm(Form("a3")));
  EXPECT_EQ(first.Answers(), std::vector<SignUpResult>{SignUpResult::kRegistered});
}

TEST_F(SignUpLimitsTest, AFloodOrAFrameLeftMidwayClosesTheConnection) {
  LogCapture log;
  Connection flood(server_, 1, "10.0.0.1"), slow(server_, 2, "10.0.0.1");
  Bytes frames;
  // Eleven frames are one more than the bucket holds.
  for (int i = 0; i < 11; ++i) {
    const Bytes frame = protocol::EncodeEmpty(0x30);
    frames.insert(frames.end(), frame.begin(), frame.end());
  }
  flood.session.OnBytes(frames);
  EXPECT_TRUE(flood.out.closed);
  EXPECT_TRUE(
      log.Contains("sign-up connection 1: refused a flood of frames (more than 10 in 1 s), and closed it"));
  const Bytes form = protocol::EncodeSignUpForm(Form("a1"));
  slow.session.OnBytes(Bytes(form.begin(), form.begin() + 10));
  clock_.Advance(5000);
  EXPECT_TRUE(slow.out.closed);
  EXPECT_TRUE(log.Contains("sign-up connection 2: refused a frame not finished within 5 s, and closed it"));
  // Refusals of one connection are logged 20 at most.
  Connection noisy(server_, 3, "10.0.0.3");
  // The two connections above have logged lines of their own, which must not count towards this
  // one's twenty.
  const std::size_t before = log.lines.size();
  for (int i = 0; i < 30; ++i) {
    // One frame a second stays far below ten, so the connection is refused frame by frame and not
    // closed for a flood.
    clock_.Advance(1000);
    noisy.session.OnBytes(protocol::EncodeEmpty(0x30));
  }
  EXPECT_EQ(log.lines.size() - before, 20u);
}

// ---- The server list ----------------------------------------------------------------

TEST(ServerListLimitsTest, EachSourceIsAnsweredWithinItsRate) {
  LogCapture log;
  ManualClock clock;
  server::ServerListService service("Tervalune", "", [] { return std::size_t{0}; }, clock, {3, 60});
  const Bytes request = protocol::EncodeServerListRequest(1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(service.Answer(request, "127.0.0.2", "10.0.0.1").size(), 2u);
  // The first refusal is logged in full and the other four are counted.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(service.Answer(request, "127.0.0.2", "10.0.0.1").empty());
  EXPECT_EQ(service.Answer(request, "127.0.0.2", "10.0.0.2").size(), 2u);
  clock.Advance(20000);
  // Twenty seconds give back one of three tokens in 60 s. Serving this request ends the burst,
  // which is what writes "4 more refused".
  EXPECT_EQ(service.Answer(request, "127.0.0.2", "10.0.0.1").size(), 2u);
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{"server list: refused requests from 10.0.0.1: more than 3 in 60 s",
                                      "server-list requests from 10.0.0.1: 4 more refused"}));
}

// ---- The log --------------------------------------------------------------------------

TEST(LogTest, ControlBytesNeverReachTheLogAsTheyAre) {
  LogCapture log;
  // The bytes 1B 5B 32 4A clear the screen of many terminals, and a raw line feed would let a name
  // start a log line of its own.
  server::Log("name %s", "a\nb\x1b[2J\x7f");
  EXPECT_EQ(log.lines, std::vector<std::string>{"name a\\x0Ab\\x1B[2J\\x7F"});
  // The backslash is escaped too, so a text that spells out \x0A cannot be mistaken for an escaped
  // line feed. Bytes above 7F are written in hex as well, while the slash passes unchanged.
  EXPECT_EQ(server::Printable("a/b\\c\x01\xB0\xA1"), "a/b\\x5Cc\\x01\\xB0\\xA1");
}

}  // namespace
}  // namespace servertest

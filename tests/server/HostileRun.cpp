// A hostile run against a real server: two well-behaved clients keep asking
// and chatting while other connections lie about lengths, send huge and
// unterminated texts, flood, stop reading, leave frames half sent, open
// connections by the hundred, trickle sign-up forms, guess passwords and
// flood the server list. At the end a new client logs in. Exits 0 when the
// well-behaved clients were served throughout (each answer within a generous
// time-out) and the new one got in; prints what it measured, and the secrets
// it used ("secret <text>" lines) so that the caller can look for them in
// the server's log.
//   server_hostile_run --game PORT --signup PORT --list ADDRESS:PORT [--seconds N]
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>  // with the clocks (<chrono> does not build as CP949)
#include <utility>
#include <vector>

#include "TestSocket.h"
#include "protocol/Login.h"
#include "protocol/Messages.h"
#include "protocol/ServerList.h"
#include "protocol/SignUp.h"

namespace {

using protocol::Bytes;
using servertest::TestSocket;
namespace id = protocol::id;

// An answer that takes longer than this counts as not served.
constexpr int kAnswerMs = 10000;

std::uint16_t gGamePort = 0, gSignUpPort = 0, gListPort = 0;
std::string gListAddress;
std::atomic<bool> gFailed{false};
std::atomic<bool> gHostileDone{false};

void Fail(const std::string& what) {
  std::printf("FAILED: %s\n", what.c_str());
  std::fflush(stdout);
  gFailed = true;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Person {
  std::string gameId, password, residentFirst, residentSecond;
};

// Accounts the run makes; passwords and resident numbers are the secrets
// that must never reach the log.
const Person kAlpha{"alpha", "Aw7pass", "900101", "1234568"};
const Person kBravo{"bravo", "Bw7pass", "900101", "1234568"};
const Person kCharlie{"charlie", "Cw7pass", "900101", "1234568"};
const Person kMallory{"mallory", "Mw7pass", "900101", "1000171"};
const Person kMallet{"mallet", "Nw7pass", "900101", "1000171"};
const Person kTrudy{"trudy", "Tw7pass", "900101", "1000171"};
const char* const kFloodPassword = "Fw7pass";
const char* const kFloodNumbers[] = {"8505052457109", "8505052457205", "8505052457301", "8505052457408"};

protocol::SignUpForm FormOf(const Person& p) {
  return {"Kim", p.gameId, "", "", "", p.password, p.residentFirst, p.residentSecond};
}

// Reads frames from a socket as they come.
class FrameReader {
 public:
  explicit FrameReader(TestSocket& socket) : socket_(socket) {}
  // The next frame, or nothing when none came within `timeoutMs` (or the stream broke).
  std::optional<Bytes> Next(int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      std::span<const std::uint8_t> input(pending_);
      Bytes frame;
      const auto result = cutter_.Next(&input, &frame);
      pending_.erase(pending_.begin(), pending_.end() - static_cast<long>(input.size()));
      if (result == protocol::FrameCutter::Result::kFrame) return frame;
      if (result == protocol::FrameCutter::Result::kBroken) return std::nullopt;
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0) return std::nullopt;
      const Bytes more = socket_.Receive(1, static_cast<int>(left.count()));
      pending_.insert(pending_.end(), more.begin(), more.end());
    }
  }

 private:
  TestSocket& socket_;
  protocol::FrameCutter cutter_;
  Bytes pending_;
};

std::vector<std::string> Texts(const Bytes& frame) {
  protocol::FrameView view;
  std::vector<std::string> texts;
  if (!protocol::ViewFrame(frame, &view)) return texts;
  std::string text;
  for (std::uint8_t b : view.payload) {
    if (b == 0) texts.push_back(std::exchange(text, ""));
    else text += static_cast<char>(b);
  }
  return texts;
}

std::uint8_t IdOf(const Bytes& frame) { return frame.size() > 2 ? frame[2] : 0; }

// Signs `p` up from `from`; the result code, or -1 when no answer came.
int SignUp(const Person& p, const std::string& from) {
  auto socket = TestSocket::Connect(gSignUpPort, from);
  if (!socket) return -1;
  socket->Send(protocol::EncodeSignUpForm(FormOf(p)));
  const Bytes answer = socket->Receive(5, kAnswerMs);
  protocol::FrameView view;
  if (!protocol::ViewFrame(answer, &view)) return -1;
  auto result = protocol::DecodeSignUpResult(view);
  return result ? static_cast<int>(*result) : -1;
}

// A game connection logged in as `p` from `from`, its login answers read
// (the login's result, then the address report); null when it was not let in.
std::unique_ptr<TestSocket> LogIn(const Person& p, const std::string& from,
                                  std::unique_ptr<FrameReader>* reader) {
  auto socket = TestSocket::Connect(gGamePort, from);
  if (!socket) return nullptr;
  socket->Send(protocol::EncodeLogin(p.gameId, p.password));
  *reader = std::make_unique<FrameReader>(*socket);
  auto result = (*reader)->Next(kAnswerMs);
  if (!result || *result != protocol::EncodeLoginResult(protocol::LoginResult::kAccepted)) return nullptr;
  auto address = (*reader)->Next(kAnswerMs);
  if (!address || IdOf(*address) != id::kAddressReport) return nullptr;
  return socket;
}

// ---- The well-behaved clients ---------------------------------------------------------

struct Served {
  std::vector<double> answerMs;              // each probe's round trip
  std::set<std::string> chatSent, chatSeen;  // lines of this client, lines of the partner seen
};

// Asks for the lobby's event state every 200 ms (one answer each) and says
// a chat line every 2.5 s, for `seconds` at least and until the hostile ones
// are done; reads everything that comes.
void WellBehaved(const Person& me, const Person& partner, const std::string& from, double seconds,
                 Served* served, std::atomic<int>* ready) {
  std::unique_ptr<FrameReader> reader;
  auto socket = LogIn(me, from, &reader);
  if (!socket) return Fail(me.gameId + " could not log in");
  ++*ready;
  while (*ready < 2) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const auto start = std::chrono::steady_clock::now();
  int round = 0;
  while ((SecondsSince(start) < seconds || !gHostileDone) && !gFailed) {
    if (round % 12 == 0) {
      const std::string line = me.gameId + " line " + std::to_string(round / 12);
      socket->Send(protocol::EncodeText(id::kChatLine, line));
      served->chatSent.insert(line);
    }
    ++round;
    const auto asked = std::chrono::steady_clock::now();
    socket->Send(protocol::EncodeEmpty(id::kLobbyEventState));
    bool answered = false;
    while (!answered) {
      auto frame = reader->Next(kAnswerMs);
      if (!frame) return Fail(me.gameId + " got no answer within the time-out");
      if (IdOf(*frame) == id::kLobbyEventState) answered = true;
      if (IdOf(*frame) == id::kRemoved) return Fail(me.gameId + " was removed");
      if (IdOf(*frame) == id::kChatLine) {
        const auto texts = Texts(*frame);
        if (texts.size() == 2 && texts[0] == partner.gameId) served->chatSeen.insert(texts[1]);
      }
    }
    served->answerMs.push_back(SecondsSince(asked) * 1000);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  // The partner's last line may still be on its way.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(3000);
  while (std::chrono::steady_clock::now() < end) {
    auto frame = reader->Next(200);
    if (frame && IdOf(*frame) == id::kChatLine) {
      const auto texts = Texts(*frame);
      if (texts.size() == 2 && texts[0] == partner.gameId) served->chatSeen.insert(texts[1]);
    }
  }
}

// ---- The hostile ones -----------------------------------------------------------------

std::map<std::string, std::string> gFigures;
std::mutex gFiguresMutex;

void Figure(const std::string& name, const std::string& value) {
  std::lock_guard lock(gFiguresMutex);
  gFigures[name] = value;
}

Bytes Concat(const std::vector<Bytes>& parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Frames whose length byte lies (too long, too short, no end byte), each on
// a connection logged in for it: each connection is closed.
void LyingLengths() {
  const std::vector<Bytes> lies = {
      {0xF1, 0x40, id::kChatLine, 'h', 'i', 0, 0xF2, 0xF1, 0x05},  // says 64, sends 9, then waits
      {0xF1, 0x02, id::kChatLine},                                 // below the least length
      {0xF1, 0x05, id::kLocation, 0x01, 0x00},                     // no end byte
      {0xF1, 0x00},
      {0x00, 0xF1, 0x04, 0x1D, 0xF2},  // no start byte
  };
  int closed = 0;
  for (const Bytes& lie : lies) {
    std::unique_ptr<FrameReader> reader;
    auto socket = LogIn(kMallory, "127.0.0.1", &reader);
    if (!socket) return Fail("mallory could not log in");
    socket->Send(lie);
    closed += socket->WaitClosed(kAnswerMs) ? 1 : 0;
  }
  Figure("lying lengths closed", std::to_string(closed) + " of " + std::to_string(lies.size()));
  if (closed != static_cast<int>(lies.size())) Fail("a connection with a lying length stayed open");
}

// Every frame id with a payload of 251 bytes without a zero byte (texts
// that never end), then with the longest texts and counts of 0xFF, paced
// under the flood limit.
void HugeAndUnterminated() {
  std::unique_ptr<FrameReader> reader;
  auto socket = LogIn(kTrudy, "127.0.0.1", &reader);
  if (!socket) return Fail("trudy could not log in");
  const Bytes noZero(protocol::kMaxPayload, 0xB0);
  Bytes longest;
  for (int i = 0; i < 4; ++i) {
    const Bytes text(60, 'x');
    longest.insert(longest.end(), text.begin(), text.end());
    longest.push_back(0);
  }
  longest.resize(protocol::kMaxPayload, 0xFF);
  int sent = 0;
  for (const Bytes* payload : std::array<const Bytes*, 2>{&noZero, &longest}) {
    for (int frameId = 0; frameId < 256; frameId += 32) {
      std::vector<Bytes> batch;
      for (int i = frameId; i < frameId + 32; ++i)
        batch.push_back(protocol::FrameWriter(static_cast<std::uint8_t>(i)).Raw(*payload).Finish());
      socket->Send(Concat(batch));
      sent += 32;
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
  }
  Figure("huge and unterminated frames sent", std::to_string(sent));
}

// A connection logged in that sends 20,000 frames at once, five times over.
void Flood() {
  int closed = 0;
  const Bytes one = protocol::EncodeEmpty(id::kUserList);
  Bytes many;
  for (int i = 0; i < 20000; ++i) many.insert(many.end(), one.begin(), one.end());
  for (int round = 0; round < 5; ++round) {
    std::unique_ptr<FrameReader> reader;
    auto socket = LogIn(kTrudy, "127.0.0.1", &reader);
    if (!socket) return Fail("trudy could not log in to flood");
    socket->Send(many);
    closed += socket->WaitClosed(kAnswerMs) ? 1 : 0;
  }
  Figure("floods closed", std::to_string(closed) + " of 5");
  if (closed != 5) Fail("a flood was not closed");
}

// A client that logs in and never reads again; it asks for the user list
// now and then, and stays until the end.
std::unique_ptr<TestSocket> gNonReader;
void StartNonReader() {
  std::unique_ptr<FrameReader> reader;
  gNonReader = LogIn(kMallet, "127.0.0.11", &reader);
  if (!gNonReader) return Fail("mallet could not log in");
  for (int i = 0; i < 10; ++i) {
    gNonReader->Send(Concat(std::vector<Bytes>(50, protocol::EncodeEmpty(id::kUserList))));
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
  }
}

// Hundreds of connections from one address that send nothing, half a login
// text or half a frame, and more from many addresses, past the limit in all;
// they stay until the end of the run, but for those the server closes.
void HalfOpen(std::vector<std::unique_ptr<TestSocket>>* kept) {
  int made = 0;
  for (int i = 0; i < 200; ++i) {
    auto socket = TestSocket::Connect(gGamePort, "127.0.0.7");
    if (!socket) continue;
    ++made;
    if (i % 3 == 1) socket->Send({'m', 'a', 'l'});  // half a login text
    if (i % 3 == 2) socket->Send({0xF1});           // half a frame, before a login
    kept->push_back(std::move(socket));
  }
  for (int a = 20; a < 28; ++a)
    for (int i = 0; i < 32; ++i)
      if (auto socket =
              TestSocket::Connect(i % 2 ? gGamePort : gSignUpPort, "127.0.0." + std::to_string(a))) {
        kept->push_back(std::move(socket));
        ++made;
      }
  auto closed = [&] {
    int count = 0;
    for (auto& socket : *kept) count += socket->WaitClosed(2) ? 1 : 0;
    return count;
  };
  const int refused = closed();
  // Past the deadline of a frame begun (the run's settings make it short).
  std::this_thread::sleep_for(std::chrono::milliseconds(4500));
  const int late = closed() - refused;
  Figure("half-open connections", std::to_string(made) + " made, " + std::to_string(refused) +
                                      " closed at once, " + std::to_string(late) + " at their deadline");
  if (refused == 0) Fail("no connection past the limits was refused");
  if (late == 0) Fail("no half-sent login or frame met its deadline");
}

// Sign-up forms sent a byte every half second from 32 connections.
void SignUpSlowloris() {
  std::vector<std::unique_ptr<TestSocket>> sockets;
  for (int i = 0; i < 32; ++i)
    if (auto socket = TestSocket::Connect(gSignUpPort, "127.0.0.8")) sockets.push_back(std::move(socket));
  const Bytes form = protocol::EncodeSignUpForm(FormOf(kMallory));
  for (std::size_t at = 0; at < 12; ++at) {
    for (auto& socket : sockets) socket->Send({form[at]});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  int closed = 0;
  for (auto& socket : sockets) closed += socket->WaitClosed(kAnswerMs) ? 1 : 0;
  Figure("sign-up slowloris connections closed",
         std::to_string(closed) + " of " + std::to_string(sockets.size()));
  if (closed != static_cast<int>(sockets.size())) Fail("a trickled sign-up form stayed open");
}

// Twenty sign-up forms from one address, and game ids with path separators
// and control bytes.
void SignUpFlood() {
  std::map<int, int> codes;
  for (int i = 0; i < 20; ++i) {
    const std::string number = kFloodNumbers[i % 4];
    const Person p{"flood" + std::to_string(i), kFloodPassword, number.substr(0, 6), number.substr(6)};
    ++codes[SignUp(p, "127.0.0.9")];
  }
  std::string text;
  for (auto [code, count] : codes)
    text += "code " + std::to_string(code) + ": " + std::to_string(count) + "  ";
  Figure("sign-up flood answers", text);
  if (codes[1] > 10) Fail("more sign-ups from one address than its rate");
  for (const char* name : {"../etc", "a\\b", "a\x01z", "a\nb"}) {
    const int code = SignUp({name, kFloodPassword, "850505", "2457109"}, "127.0.0.12");
    if (code != 3 && code != 4)
      Fail(std::string("a game id with a separator or control byte: code ") + std::to_string(code));
  }
}

// Thirty wrong passwords for alpha, one connection each.
void GuessPasswords() {
  int atOnce = 0;
  for (int i = 0; i < 30; ++i) {
    auto socket = TestSocket::Connect(gGamePort, "127.0.0.10");
    if (!socket) continue;
    const auto start = std::chrono::steady_clock::now();
    socket->Send(protocol::EncodeLogin(kAlpha.gameId, "guess" + std::to_string(i)));
    // Refused as a wrong login, or, once the guesses come too fast, removed unchecked.
    const Bytes wrong = protocol::EncodeLoginResult(protocol::LoginResult::kWrongLogin);
    const Bytes answer = socket->Receive(wrong.size(), kAnswerMs);
    if (answer != wrong && answer != protocol::EncodeEmpty(id::kRemoved))
      Fail("a wrong password was not refused");
    atOnce += SecondsSince(start) < 0.02 ? 1 : 0;
  }
  Figure("guessed passwords refused",
         "30, of them " + std::to_string(atOnce) + " within 20 ms (not checked)");
}

// 2,000 server-list requests from one address.
void ListFlood() {
  const auto replies = servertest::AskServerList(gListAddress, gListPort, 4000, 2000, 2000, "127.0.0.1");
  Figure("server-list datagrams for 2000 requests", std::to_string(replies.size()));
  if (replies.size() > 2 * 12) Fail("the server list answered past its rate");
  const auto other = servertest::AskServerList(gListAddress, gListPort, 2, kAnswerMs, 1, "127.0.0.3");
  if (other.size() != 2) Fail("another address got no server list");
}

// Names that reach the log and the rooms: a whisper to a path, a chat line
// with a terminal's escape.
void BadNames() {
  std::unique_ptr<FrameReader> reader;
  auto socket = LogIn(kTrudy, "127.0.0.1", &reader);
  if (!socket) return Fail("trudy could not log in");
  socket->Send(protocol::EncodeTextPair(id::kWhisper, "../../etc/passwd", "x"));
  socket->Send(protocol::EncodeTextPair(id::kWhisper, "a\nb", "x"));
  socket->Send(protocol::EncodeText(id::kChatLine, "\x1b[2J"));
  socket->Send(protocol::EncodeTextPair(id::kIdCheck, kTrudy.residentFirst, kTrudy.residentSecond));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

bool ParseArgs(int argc, char** argv, double* seconds) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i], value = argv[i + 1];
    if (key == "--game") gGamePort = static_cast<std::uint16_t>(std::stoi(value));
    else if (key == "--signup") gSignUpPort = static_cast<std::uint16_t>(std::stoi(value));
    else if (key == "--seconds") *seconds = std::stod(value);
    else if (key == "--list" && value.find(':') != std::string::npos) {
      gListAddress = value.substr(0, value.find(':'));
      gListPort = static_cast<std::uint16_t>(std::stoi(value.substr(value.find(':') + 1)));
    } else return false;
  }
  return gGamePort && gSignUpPort && gListPort;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 20;
  if (!ParseArgs(argc, argv, &seconds)) {
    std::fprintf(stderr, "usage: %s --game PORT --signup PORT --list ADDRESS:PORT [--seconds N]\n", argv[0]);
    return 2;
  }
  // The passwords, the guesses and the resident numbers' second parts.
  for (const Person* p : {&kAlpha, &kBravo, &kCharlie, &kMallory, &kMallet, &kTrudy})
    std::printf("secret %s\nsecret %s\n", p->password.c_str(), p->residentSecond.c_str());
  std::printf("secret %s\nsecret guess\n", kFloodPassword);
  for (const char* number : kFloodNumbers) std::printf("secret %s\n", number + 6);
  int from = 3;
  for (const Person* p : {&kAlpha, &kBravo, &kCharlie, &kMallory, &kMallet, &kTrudy})
    if (SignUp(*p, "127.0.0." + std::to_string(from++)) != 1) Fail("cannot sign up " + p->gameId);
  if (gFailed) return 1;

  Served alpha, bravo;
  std::atomic<int> ready{0};
  std::thread a(WellBehaved, kAlpha, kBravo, "127.0.0.3", seconds, &alpha, &ready);
  std::thread b(WellBehaved, kBravo, kAlpha, "127.0.0.4", seconds, &bravo, &ready);
  while (ready < 2 && !gFailed) std::this_thread::sleep_for(std::chrono::milliseconds(10));

  // First the frames, floods, sign-ups, guesses and the server list, side by
  // side; then the connections by the hundred, while the well-behaved go on.
  std::vector<std::thread> hostile;
  hostile.emplace_back(LyingLengths);
  hostile.emplace_back([] {
    HugeAndUnterminated();
    BadNames();
    Flood();
  });
  hostile.emplace_back(StartNonReader);
  hostile.emplace_back(SignUpSlowloris);
  hostile.emplace_back(SignUpFlood);
  hostile.emplace_back(GuessPasswords);
  hostile.emplace_back(ListFlood);
  for (auto& t : hostile) t.join();
  std::vector<std::unique_ptr<TestSocket>> halfOpen;
  HalfOpen(&halfOpen);
  gHostileDone = true;
  a.join();
  b.join();
  halfOpen.clear();
  gNonReader.reset();

  // The well-behaved were served, and a newcomer gets in.
  for (Served* s : {&alpha, &bravo}) {
    if (s->answerMs.empty()) Fail("a well-behaved client was never answered");
  }
  if (!std::includes(alpha.chatSeen.begin(), alpha.chatSeen.end(), bravo.chatSent.begin(),
                     bravo.chatSent.end()) ||
      !std::includes(bravo.chatSeen.begin(), bravo.chatSeen.end(), alpha.chatSent.begin(),
                     alpha.chatSent.end()))
    Fail("a chat line between the well-behaved clients was lost");
  // The server hears of the hundreds of closes in its own time.
  bool newcomer = false;
  const auto start = std::chrono::steady_clock::now();
  while (!newcomer && SecondsSince(start) < kAnswerMs / 1000.0) {
    std::unique_ptr<FrameReader> reader;
    newcomer = LogIn(kCharlie, "127.0.0.6", &reader) != nullptr;
    if (!newcomer) std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  if (!newcomer) Fail("a newcomer could not log in after the run");

  std::vector<double> all = alpha.answerMs;
  all.insert(all.end(), bravo.answerMs.begin(), bravo.answerMs.end());
  std::sort(all.begin(), all.end());
  if (!all.empty()) {
    char text[128];
    std::snprintf(text, sizeof text, "%zu answers: median %.1f ms, 99th %.1f ms, longest %.1f ms", all.size(),
                  all[all.size() / 2], all[all.size() * 99 / 100], all.back());
    Figure("well-behaved clients", text);
    Figure("chat lines between them", std::to_string(alpha.chatSent.size() + bravo.chatSent.size()));
  }
  for (const auto& [name, value] : gFigures) std::printf("%s: %s\n", name.c_str(), value.c_str());
  std::printf("%s\n", gFailed ? "hostile run FAILED" : "hostile run passed");
  return gFailed ? 1 : 0;
}

/*
 * Carries one connection from its first bytes through the login to play and to its end. Bytes are
 * cut into frames, which go to the login until it is accepted and to RouteFrame afterwards. The
 * password is verified in a job; until its continuation runs, the state is kChecking and arriving
 * bytes are held, then ContinueReading feeds them on. Remove, Drop and OnClosed run Leave and end
 * in kClosed, after which Send does nothing.
 */
#include "game/Session.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

#include "Log.h"
#include "economy/Rules.h"
#include "game/Routes.h"
#include "game/World.h"
#include "protocol/Messages.h"

namespace server {
namespace {

// A connection gets this many tries at the login; the last wrong one removes it.
constexpr int kLoginTries = 5;

}  // namespace

Session::Session(World& world, Outbox& outbox, std::uint64_t connection, std::string peerAddress)
    : world_(world), outbox_(outbox), connection_(connection), peerAddress_(std::move(peerAddress)) {}

// The world's online map holds a plain pointer to this session, so it must be out of there before
// it is gone.
Session::~Session() { Leave(); }

std::string Session::Describe() const {
  std::string text = "connection " + std::to_string(connection_);
  if (!name_.empty()) text += " (" + Printable(name_) + ")";
  return text;
}

void Session::Refuse(const char* format, ...) {
  // A longer text is cut to 255 characters.
  char what[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(what, sizeof what, format, args);
  va_end(args);
  refusals_.Log(Describe(), what);
}

bool Session::TakeChatLine() {
  const Rate rate = world_.limits().chatLines;
  if (chatRate_.Take(rate, world_.clock().NowMs())) return true;
  Refuse("a chat line past %d in %d s", rate.count, rate.seconds);
  return false;
}

void Session::Send(const protocol::Bytes& frame) {
  if (state_ == State::kClosed) return;
  if (frame.empty()) {
    Log("%s: a frame too long to send was dropped", Describe().c_str());
    return;
  }
  outbox_.Send(frame);
}

void Session::Remove(const char* why) {
  if (state_ == State::kClosed) return;
  Log("%s: removed: %s", Describe().c_str(), why);
  // Sent before Drop, since Send is silent once the state is kClosed.
  Send(protocol::EncodeEmpty(protocol::id::kRemoved));
  Drop();
}

void Session::Drop() {
  Leave();
  state_ = State::kClosed;
  deadline_.Stop();
  outbox_.Close();
}

void Session::OnClosed() {
  // After a Drop the state is kClosed already, so a removed player is not logged a second time as
  // having left.
  if (state_ != State::kClosed && !name_.empty()) Log("%s: left", Describe().c_str());
  Leave();
  state_ = State::kClosed;
  deadline_.Stop();
}

void Session::Leave() {
  // Only Admit sets the name, so a connection that never got in has nothing to leave. The name is
  // not cleared here: Drop, OnClosed and the destructor may each come through, so every step below
  // must bear a session that has left already.
  if (name_.empty()) return;
  world_.warehouse().Flush(*this);
  world_.field().Leave(*this);
  world_.matches().Gone(*this);
  world_.events().Leave(*this);
  world_.modes().Leave(*this);
  world_.strategyRoom().Leave(*this);
  world_.interface().Leave(*this);
  world_.RemoveOnline(*this);
}

void Session::OnBytes(std::span<const std::uint8_t> bytes) {
  if (state_ == State::kChecking) {
    heldBytes_.insert(heldBytes_.end(), bytes.begin(), bytes.end());
    return;
  }
  TakeFrames(bytes);
  WatchInput();
}

void Session::WatchInput() {
  // Not timed in kChecking: reading is paused then, so the client cannot be blamed for an
  // unfinished frame.
  const bool midway = (state_ == State::kLogin || state_ == State::kPlaying) && cutter_.Midway();
  const int seconds = world_.limits().frameSeconds;
  deadline_.Update(world_.clock(), seconds, midway, std::exchange(finishedFrame_, false), [this, seconds] {
    Refuse("a frame not finished within %d s, and closed it", seconds);
    Drop();
  });
}

void Session::TakeFrames(std::span<const std::uint8_t> bytes) {
  protocol::Bytes frame;
  // The state is read again before each frame, because the last one may have changed it: a login
  // sets kChecking, a refusal kClosed. If 10 bytes follow a login in one read, the loop stops with
  // those 10 left in bytes, and they are held below.
  while (state_ == State::kLogin || state_ == State::kPlaying) {
    switch (cutter_.Next(&bytes, &frame)) {
      case protocol::FrameCutter::Result::kNeedMore: return;
      case protocol::FrameCutter::Result::kBroken:
        Refuse("a stream of %s, and closed it", cutter_.Problem());
        return Drop();
      case protocol::FrameCutter::Result::kFrame: {
        finishedFrame_ = true;
        const Rate rate = world_.limits().frames;
        // Counted before the frame is looked at, so login frames use up the rate too.
        if (!frameRate_.Take(rate, world_.clock().NowMs())) {
          Refuse("a flood of frames (more than %d in %d s), and closed it", rate.count, rate.seconds);
          return Drop();
        }
        protocol::FrameView view;
        protocol::ViewFrame(frame, &view);
        if (state_ == State::kLogin) OnLoginFrame(view);
        else RouteFrame(world_, *this, view);
        break;
      }
    }
  }
  // A login is being checked: what came with it waits for the answer.
  if (state_ == State::kChecking) heldBytes_.insert(heldBytes_.end(), bytes.begin(), bytes.end());
}

void Session::OnLoginFrame(const protocol::FrameView& frame) {
  std::optional<protocol::Login> login = protocol::DecodeLogin(frame);
  if (!login) {
    Refuse("a connection that does not start with a login");
    return Drop();
  }
  CheckLogin(std::move(*login));
}

void Session::CheckLogin(protocol::Login login) {
  const std::int64_t wait = world_.loginThrottle().Begin(peerAddress_, login.gameId, world_.clock().NowMs());
  if (wait > 0) {
    // Not checked at all: guessing costs the guesser time and the server nothing.
    Wipe(&login.password);
    // The wait is in milliseconds and rounded up: 1 is logged as 1 s, 2500 as 3 s.
    Log("connection %llu: refused a login: too many logins of its game id or from its address; the next "
        "in %lld s",
        static_cast<unsigned long long>(connection_), static_cast<long long>((wait + 999) / 1000));
    Send(protocol::EncodeEmpty(protocol::id::kRemoved));
    return Drop();
  }
  state_ = State::kChecking;
  outbox_.PauseReading();
  std::optional<Account> account;
  world_.storage().Transact([&](Transaction& t) {
    account = t.FindAccount(login.gameId);
    return true;
  });
  // The game id must match as spelled: the client compares it with the names it gets.
  if (account && account->name != login.gameId) account.reset();
  const PasswordCost cost = world_.settings().passwordCost;
  // An unknown game id is verified against a decoy of the same cost, so the time of the answer
  // does not tell which ids exist.
  std::string hash = account ? account->passwordHash : DecoyHash(cost);
  Wipe(&login.gameId);
  std::weak_ptr<bool> alive = alive_;
  // Behind a pointer, so that copies of the job share one string and a single wipe clears it.
  auto password = std::make_shared<std::string>(std::move(login.password));
  // The job works on its captures alone; the session is touched only in the continuation, once it
  // is known to exist.
  world_.jobs().Run([this, alive, account, hash, password]() -> Jobs::Continuation {
    const bool match = VerifyPassword(hash, *password);
    Wipe(password.get());
    return [this, alive, account, match] {
      // The order matters: state_ may be read only if the session is still there. Another state
      // means the connection closed during the check.
      if (alive.expired() || state_ != State::kChecking) return;
      if (!account || !match) {
        // An unknown game id is not logged: it may be a password typed in the wrong field.
        if (account)
          Log("connection %llu: refused the login of %s: wrong password",
              static_cast<unsigned long long>(connection_), Printable(account->name).c_str());
        else
          Log("connection %llu: refused a login: unknown game id",
              static_cast<unsigned long long>(connection_));
        RefuseLogin();
        return;
      }
      Admit(*account);
    };
  });
}

void Session::RefuseLogin() {
  // With five tries, the first four wrong logins are answered and the fifth closes. A character
  // that cannot be started counts as one too.
  if (++wrongLogins_ >= kLoginTries) {
    Log("connection %llu: %d wrong logins, closed", static_cast<unsigned long long>(connection_),
        wrongLogins_);
    Send(protocol::EncodeEmpty(protocol::id::kRemoved));
    return Drop();
  }
  // The player may try again on the same connection.
  Send(protocol::EncodeLoginResult(protocol::LoginResult::kWrongLogin));
  // Set before reading goes on, or TakeFrames would only hold the bytes again.
  state_ = State::kLogin;
  ContinueReading();
}

void Session::ContinueReading() {
  // Taken out first, because a second login among these bytes makes TakeFrames fill heldBytes_
  // anew.
  protocol::Bytes held = std::move(heldBytes_);
  heldBytes_.clear();
  outbox_.ResumeReading();
  TakeFrames(held);
  WatchInput();
}

void Session::Admit(const Account& account) {
  // A character that never played gets its starting kit first.
  if (!world_.storage().Transact(
          [&](Transaction& t) { return economy::StartIfNew(t, account.id, world_.catalogue()); })) {
    Log("connection %llu: refused the login of %s: its character cannot be started",
        static_cast<unsigned long long>(connection_), Printable(account.name).c_str());
    RefuseLogin();
    return;
  }
  world_.loginThrottle().Succeeded(peerAddress_, account.name);
  // Must come before AddOnline: the earlier session's Leave flushes its warehouse, takes its robot
  // off the field and frees the name, all before this session loads or claims anything.
  if (Session* earlier = world_.FindOnline(account.name)) earlier->Remove("logged in again elsewhere");
  account_ = account.id;
  name_ = account.name;
  state_ = State::kPlaying;
  world_.AddOnline(*this);
  Log("%s: logged in from %s", Describe().c_str(), Printable(peerAddress_).c_str());
  Send(protocol::EncodeLoginResult(protocol::LoginResult::kAccepted));
  Send(protocol::EncodeText(protocol::id::kAddressReport, peerAddress_));
  world_.interface().Enter(*this);
  world_.interface().SendUserList(*this);
  // Last, since the held frames may be for rooms and need the player online and in kPlaying.
  ContinueReading();
}

}  // namespace server

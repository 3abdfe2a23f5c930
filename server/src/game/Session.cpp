#include "game/Session.h"

#include <cstdarg>
#include <cstdio>

#include "Log.h"
#include "game/Routes.h"
#include "game/World.h"
#include "protocol/Messages.h"

namespace server {
namespace {

// Refusals past this many per connection are counted, not logged one by one.
constexpr int kLoggedRefusals = 20;

}  // namespace

Session::Session(World& world, Outbox& outbox, std::uint64_t connection, std::string peerAddress)
    : world_(world), outbox_(outbox), connection_(connection), peerAddress_(std::move(peerAddress)) {}

Session::~Session() { Leave(); }

std::string Session::Describe() const {
  std::string text = "connection " + std::to_string(connection_);
  if (!name_.empty()) text += " (" + Printable(name_) + ")";
  return text;
}

void Session::Refuse(const char* format, ...) {
  ++refusals_;
  if (refusals_ > kLoggedRefusals) return;
  char what[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(what, sizeof what, format, args);
  va_end(args);
  if (refusals_ == kLoggedRefusals)
    Log("%s: refused %s; its further refusals are not logged", Describe().c_str(), what);
  else Log("%s: refused %s", Describe().c_str(), what);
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
  Send(protocol::EncodeEmpty(protocol::id::kRemoved));
  Leave();
  state_ = State::kClosed;
  outbox_.Close();
}

void Session::OnClosed() {
  if (state_ != State::kClosed && !name_.empty()) Log("%s: left", Describe().c_str());
  Leave();
  state_ = State::kClosed;
}

void Session::Leave() {
  if (name_.empty()) return;
  world_.field().Leave(*this);
  world_.strategyRoom().Leave(*this);
  world_.interface().Leave(*this);
  world_.RemoveOnline(*this);
}

void Session::OnBytes(std::span<const std::uint8_t> bytes) {
  if (state_ == State::kLogin) {
    protocol::Login login;
    switch (login_.Next(&bytes, &login)) {
      case protocol::LoginTextReader::Result::kNeedMore: return;
      case protocol::LoginTextReader::Result::kBroken:
        Refuse("a connection that does not start with a login");
        state_ = State::kClosed;
        outbox_.Close();
        return;
      case protocol::LoginTextReader::Result::kLogin:
        heldBytes_.assign(bytes.begin(), bytes.end());
        OnLogin(std::move(login));
        return;
    }
  }
  if (state_ == State::kChecking) {
    heldBytes_.insert(heldBytes_.end(), bytes.begin(), bytes.end());
    return;
  }
  if (state_ == State::kPlaying) TakeFrames(bytes);
}

void Session::TakeFrames(std::span<const std::uint8_t> bytes) {
  protocol::Bytes frame;
  for (;;) {
    switch (cutter_.Next(&bytes, &frame)) {
      case protocol::FrameCutter::Result::kNeedMore: return;
      case protocol::FrameCutter::Result::kBroken:
        Refuse("a stream of %s, and closed it", cutter_.Problem());
        Leave();
        state_ = State::kClosed;
        outbox_.Close();
        return;
      case protocol::FrameCutter::Result::kFrame: {
        protocol::FrameView view;
        protocol::ViewFrame(frame, &view);
        RouteFrame(world_, *this, view);
        if (state_ != State::kPlaying) return;
        break;
      }
    }
  }
}

void Session::OnLogin(protocol::Login login) {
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
  std::string hash = account ? account->passwordHash : DecoyHash(cost);
  std::weak_ptr<bool> alive = alive_;
  auto password = std::make_shared<std::string>(std::move(login.password));
  world_.jobs().Run([this, alive, account, hash, password]() -> Jobs::Continuation {
    const bool match = VerifyPassword(hash, *password);
    Wipe(password.get());
    return [this, alive, account, match] {
      if (alive.expired() || state_ != State::kChecking) return;
      if (!account || !match) {
        // An unknown game id is not logged: it may be a password typed in the wrong field.
        if (account)
          Log("connection %llu: refused the login of %s: wrong password",
              static_cast<unsigned long long>(connection_), Printable(account->name).c_str());
        else
          Log("connection %llu: refused a login: unknown game id",
              static_cast<unsigned long long>(connection_));
        Send(protocol::EncodeEmpty(protocol::id::kRemoved));
        state_ = State::kClosed;
        outbox_.Close();
        return;
      }
      Admit(*account);
    };
  });
}

void Session::Admit(const Account& account) {
  if (Session* earlier = world_.FindOnline(account.name)) earlier->Remove("logged in again elsewhere");
  account_ = account.id;
  name_ = account.name;
  state_ = State::kPlaying;
  world_.AddOnline(*this);
  Log("%s: logged in from %s", Describe().c_str(), Printable(peerAddress_).c_str());
  Send(protocol::EncodeText(protocol::id::kAddressReport, peerAddress_));
  world_.interface().Enter(*this);
  world_.interface().SendUserList(*this);
  protocol::Bytes held = std::move(heldBytes_);
  heldBytes_.clear();
  outbox_.ResumeReading();
  TakeFrames(held);
}

}  // namespace server

#include "signup/SignUpSession.h"

#include "Log.h"
#include "accounts/SignUpRules.h"

namespace server {

SignUpSession::SignUpSession(Storage& storage, Jobs& jobs, const SignUpSettings& settings, Outbox& outbox,
                             std::uint64_t connection)
    : storage_(storage), jobs_(jobs), settings_(settings), outbox_(outbox), connection_(connection) {}

void SignUpSession::OnBytes(std::span<const std::uint8_t> bytes) {
  if (closed_) return;
  if (busy_) {
    heldBytes_.insert(heldBytes_.end(), bytes.begin(), bytes.end());
    return;
  }
  protocol::Bytes frame;
  while (!busy_ && !closed_) {
    switch (cutter_.Next(&bytes, &frame)) {
      case protocol::FrameCutter::Result::kNeedMore: return;
      case protocol::FrameCutter::Result::kBroken:
        Log("sign-up connection %llu: refused a stream of %s, and closed it",
            static_cast<unsigned long long>(connection_), cutter_.Problem());
        closed_ = true;
        outbox_.Close();
        return;
      case protocol::FrameCutter::Result::kFrame: {
        protocol::FrameView view;
        protocol::ViewFrame(frame, &view);
        if (view.id != protocol::kSignUpId) {
          Log("sign-up connection %llu: refused frame id 0x%02X",
              static_cast<unsigned long long>(connection_), view.id);
          break;
        }
        auto form = protocol::DecodeSignUpForm(view);
        if (!form) {
          Log("sign-up connection %llu: refused a malformed form",
              static_cast<unsigned long long>(connection_));
          Answer(protocol::SignUpResult::kUnknownError);
          break;
        }
        OnForm(std::move(*form));
        break;
      }
    }
  }
  // A form is being made: what came after it waits.
  heldBytes_.insert(heldBytes_.end(), bytes.begin(), bytes.end());
}

void SignUpSession::Answer(protocol::SignUpResult result) {
  outbox_.Send(protocol::EncodeSignUpResult(result));
}

void SignUpSession::OnForm(protocol::SignUpForm form) {
  const protocol::SignUpResult check = CheckSignUpForm(form);
  if (check != protocol::SignUpResult::kRegistered) {
    Wipe(&form.password);
    Wipe(&form.residentFirst);
    Wipe(&form.residentSecond);
    Log("sign-up connection %llu: refused the game id %s (code %d)",
        static_cast<unsigned long long>(connection_), Printable(form.gameId).c_str(),
        static_cast<int>(check));
    return Answer(check);
  }
  busy_ = true;
  outbox_.PauseReading();
  NewAccount account;
  account.name = form.gameId;
  account.realName = form.realName;
  account.email = form.email;
  account.address = form.address;
  account.homePage = form.homePage;
  std::string number = form.residentFirst + form.residentSecond;
  account.residentDigest = ResidentDigest(settings_.residentKey, number);
  Wipe(&number);
  Wipe(&form.residentFirst);
  Wipe(&form.residentSecond);
  auto password = std::make_shared<std::string>(std::move(form.password));
  auto pending = std::make_shared<NewAccount>(std::move(account));
  const PasswordCost cost = settings_.passwordCost;
  std::weak_ptr<bool> alive = alive_;
  jobs_.Run([this, alive, password, pending, cost]() -> Jobs::Continuation {
    std::optional<std::string> hash = HashPassword(*password, cost);
    Wipe(password.get());
    return [this, alive, pending, hash] {
      if (alive.expired()) return;
      protocol::SignUpResult result = protocol::SignUpResult::kUnknownError;
      if (hash) {
        pending->passwordHash = *hash;
        std::optional<CreateAccountResult> created;
        if (storage_.Transact([&](Transaction& t) {
              created = t.CreateAccount(*pending, kMaxGameIdsPerPerson);
              return *created == CreateAccountResult::kCreated;
            }))
          result = protocol::SignUpResult::kRegistered;
        else if (created == CreateAccountResult::kNameTaken) result = protocol::SignUpResult::kGameIdTaken;
        else if (created == CreateAccountResult::kTooManyForResident)
          result = protocol::SignUpResult::kTooManyGameIds;
      }
      Log("sign-up connection %llu: game id %s: code %d", static_cast<unsigned long long>(connection_),
          Printable(pending->name).c_str(), static_cast<int>(result));
      Answer(result);
      busy_ = false;
      outbox_.ResumeReading();
      protocol::Bytes held = std::move(heldBytes_);
      heldBytes_.clear();
      OnBytes(held);
    };
  });
}

}  // namespace server

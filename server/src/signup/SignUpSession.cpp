/*
 * Cuts a connection's bytes into frames, decodes each sign-up form, and turns an acceptable one
 * into an account. OnBytes drives it all: it hands each frame to OnFrame, which passes a decoded
 * form to OnForm. There busy_ is set and the password goes to a job for hashing; the job's
 * continuation stores the account, answers, and feeds the bytes held meanwhile back into OnBytes.
 * Once closed_ is set, further input is ignored.
 */
#include "signup/SignUpSession.h"

#include "Log.h"
#include "accounts/SignUpRules.h"

namespace server {

SignUpSession::SignUpSession(SignUpServer& server, Outbox& outbox, std::uint64_t connection,
                             std::string peerAddress)
    : server_(server), outbox_(outbox), connection_(connection), peerAddress_(std::move(peerAddress)) {}

// Only logs. Whether to answer, go on or close is left to the caller.
void SignUpSession::Refuse(const std::string& what) {
  refusals_.Log("sign-up connection " + std::to_string(connection_), what.c_str());
}

// Sets closed_ first, so that bytes still arriving are ignored by OnBytes.
void SignUpSession::Drop() {
  closed_ = true;
  deadline_.Stop();
  outbox_.Close();
}

void SignUpSession::OnBytes(std::span<const std::uint8_t> bytes) {
  if (closed_) return;
  // Bytes can still come in after reading is paused. They are kept in order behind what is already
  // held, and not parsed until the form is done.
  if (busy_) {
    heldBytes_.insert(heldBytes_.end(), bytes.begin(), bytes.end());
    return;
  }
  const Limits& limits = server_.settings.limits;
  protocol::Bytes frame;
  bool finished = false;
  // One read may hold several frames, so the loop goes on until the bytes run out, the session
  // closes or a form makes it busy.
  while (!busy_ && !closed_) {
    switch (cutter_.Next(&bytes, &frame)) {
      case protocol::FrameCutter::Result::kNeedMore:
        deadline_.Update(server_.clock, limits.frameSeconds, cutter_.Midway(), finished, [this, &limits] {
          Refuse("a frame not finished within " + std::to_string(limits.frameSeconds) + " s, and closed it");
          Drop();
        });
        return;
      case protocol::FrameCutter::Result::kBroken:
        Refuse(std::string("a stream of ") + cutter_.Problem() + ", and closed it");
        return Drop();
      case protocol::FrameCutter::Result::kFrame: {
        finished = true;
        // Each complete frame counts, before its id or content is looked at, so frames of no use
        // are limited too.
        if (!frameRate_.Take(limits.frames, server_.clock.NowMs())) {
          Refuse("a flood of frames (more than " + std::to_string(limits.frames.count) + " in " +
                 std::to_string(limits.frames.seconds) + " s), and closed it");
          return Drop();
        }
        protocol::FrameView view;
        protocol::ViewFrame(frame, &view);
        OnFrame(view);
        break;
      }
    }
  }
  // A form is being made: what came after it waits (reading is paused, so
  // this is the rest of one read at most).
  deadline_.Stop();
  // Next has moved bytes past the frames already cut, so only the unread rest is kept.
  heldBytes_.insert(heldBytes_.end(), bytes.begin(), bytes.end());
}

void SignUpSession::OnFrame(const protocol::FrameView& frame) {
  char id[8];
  std::snprintf(id, sizeof id, "0x%02X", frame.id);
  // Logged without an answer, and the connection stays open; a malformed form, by contrast, gets
  // an error code.
  if (frame.id != protocol::kSignUpId) return Refuse(std::string("frame id ") + id);
  auto form = protocol::DecodeSignUpForm(frame);
  if (!form) {
    Refuse("a malformed form");
    return Answer(protocol::SignUpResult::kUnknownError);
  }
  OnForm(std::move(*form));
}

void SignUpSession::Answer(protocol::SignUpResult result) {
  outbox_.Send(protocol::EncodeSignUpResult(result));
}

// Here kRegistered from the checks means only that nothing speaks against the form yet. The
// account exists once the continuation's transaction has committed.
void SignUpSession::OnForm(protocol::SignUpForm form) {
  protocol::SignUpResult check = CheckSignUpForm(form);
  // A game id taken is answered before its password is hashed.
  if (check == protocol::SignUpResult::kRegistered) {
    // An early look that spares the hashing. The name may still be taken before the account is
    // made, so CreateAccount's result decides in the end.
    server_.storage.Transact([&](Transaction& t) {
      if (t.FindAccount(form.gameId)) check = protocol::SignUpResult::kGameIdTaken;
      return true;
    });
  }
  // The && order matters: a form already refused takes nothing from its address's rate.
  const bool withinRate = check != protocol::SignUpResult::kRegistered ||
                          server_.formsByAddress.Take(peerAddress_, server_.clock.NowMs());
  if (check != protocol::SignUpResult::kRegistered || !withinRate) {
    Wipe(&form.password);
    Wipe(&form.residentFirst);
    Wipe(&form.residentSecond);
    if (!withinRate) {
      const Rate rate = server_.settings.limits.signUps;
      Refuse("a sign-up past " + std::to_string(rate.count) + " in " + std::to_string(rate.seconds) +
             " s from its address");
      return Answer(protocol::SignUpResult::kUnknownError);
    }
    Refuse("the game id " + Printable(form.gameId) + " (code " + std::to_string(static_cast<int>(check)) +
           ")");
    return Answer(check);
  }
  // Set before the job starts, so OnBytes leaves its loop after this frame and a second form waits
  // its turn.
  busy_ = true;
  outbox_.PauseReading();
  NewAccount account;
  account.name = form.gameId;
  account.realName = form.realName;
  account.email = form.email;
  account.address = form.address;
  account.homePage = form.homePage;
  // Both parts are joined and kept only as a keyed digest; the plain number and its parts are
  // wiped at once.
  std::string number = form.residentFirst + form.residentSecond;
  account.residentDigest = ResidentDigest(server_.settings.residentKey, number);
  Wipe(&number);
  Wipe(&form.residentFirst);
  Wipe(&form.residentSecond);
  auto password = std::make_shared<std::string>(std::move(form.password));
  auto pending = std::make_shared<NewAccount>(std::move(account));
  const PasswordCost cost = server_.settings.passwordCost;
  std::weak_ptr<bool> alive = alive_;
  // The job works on what it captured by value and does not touch the session, which may be gone
  // before the hash is ready.
  server_.jobs.Run([this, alive, password, pending, cost]() -> Jobs::Continuation {
    std::optional<std::string> hash = HashPassword(*password, cost);
    Wipe(password.get());
    return [this, alive, pending, hash] {
      // alive_ dies with the session, so an expired pointer means this must not be used. No
      // account is made then.
      if (alive.expired()) return;
      protocol::SignUpResult result = protocol::SignUpResult::kUnknownError;
      if (hash) {
        pending->passwordHash = *hash;
        std::optional<CreateAccountResult> created;
        // Returning false undoes the transaction, and created tells why. The storage may run the
        // action more than once, so created is assigned afresh each time. If the transaction fails
        // for another reason, the result stays kUnknownError.
        if (server_.storage.Transact([&](Transaction& t) {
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
      // Must be cleared before OnBytes below, which would otherwise just hold the bytes again.
      busy_ = false;
      outbox_.ResumeReading();
      // Moved to a local because OnBytes may meet another form and fill heldBytes_ again while it
      // still reads from these bytes.
      protocol::Bytes held = std::move(heldBytes_);
      heldBytes_.clear();
      OnBytes(held);
    };
  });
}

}  // namespace server

// One connection to the sign-up server: each sign-up form (id 2) is checked,
// its password hashed off the loop, the account made in one transaction, and
// answered with the code the sign-up screen shows. One form at a time: the
// connection is not read while a form is being made into an account. The
// connections share the forms counted by address, within their rate.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "Clock.h"
#include "accounts/Secrets.h"
#include "game/Outbox.h"
#include "limits/InputDeadline.h"
#include "limits/Limits.h"
#include "limits/Rates.h"
#include "limits/Refusals.h"
#include "protocol/Frame.h"
#include "protocol/SignUp.h"
#include "storage/Storage.h"

namespace server {

struct SignUpSettings {
  PasswordCost passwordCost = PasswordCost::Interactive();
  std::string residentKey;
  Limits limits;
};

// What the sign-up connections share.
struct SignUpServer {
  SignUpServer(Storage& storage, Jobs& jobs, Clock& clock, SignUpSettings settings)
      : storage(storage), jobs(jobs), clock(clock), settings(std::move(settings)) {}
  Storage& storage;
  Jobs& jobs;
  Clock& clock;
  SignUpSettings settings;
  // The forms that went on to be made into accounts, by address.
  KeyedRate formsByAddress{settings.limits.signUps};
};

class SignUpSession {
 public:
  SignUpSession(SignUpServer& server, Outbox& outbox, std::uint64_t connection, std::string peerAddress);
  void OnBytes(std::span<const std::uint8_t> bytes);

 private:
  void OnFrame(const protocol::FrameView& frame);
  void OnForm(protocol::SignUpForm form);
  void Answer(protocol::SignUpResult result);
  void Refuse(const std::string& what);
  void Drop();

  SignUpServer& server_;
  Outbox& outbox_;
  std::uint64_t connection_;
  std::string peerAddress_;
  protocol::FrameCutter cutter_;
  protocol::Bytes heldBytes_;
  RefusalLog refusals_;
  TokenBucket frameRate_;
  InputDeadline deadline_;
  bool busy_ = false;
  bool closed_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace server

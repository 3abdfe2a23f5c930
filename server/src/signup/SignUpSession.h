// One connection to the sign-up server: each sign-up form (id 2) is checked,
// its password hashed off the loop, the account made in one transaction, and
// answered with the code the sign-up screen shows. One form at a time: the
// connection is not read while a form is being made into an account.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "accounts/Secrets.h"
#include "game/Outbox.h"
#include "protocol/Frame.h"
#include "protocol/SignUp.h"
#include "storage/Storage.h"

namespace server {

struct SignUpSettings {
  PasswordCost passwordCost = PasswordCost::Interactive();
  std::string residentKey;
};

class SignUpSession {
 public:
  SignUpSession(Storage& storage, Jobs& jobs, const SignUpSettings& settings, Outbox& outbox,
                std::uint64_t connection);
  void OnBytes(std::span<const std::uint8_t> bytes);

 private:
  void OnForm(protocol::SignUpForm form);
  void Answer(protocol::SignUpResult result);

  Storage& storage_;
  Jobs& jobs_;
  const SignUpSettings& settings_;
  Outbox& outbox_;
  std::uint64_t connection_;
  protocol::FrameCutter cutter_;
  protocol::Bytes heldBytes_;
  bool busy_ = false;
  bool closed_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace server

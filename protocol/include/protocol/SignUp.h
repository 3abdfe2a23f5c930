// The sign-up server's frames: the form (id 2) from the sign-up screen and
// the result (id 2, one code byte) from the server.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "protocol/Frame.h"

namespace protocol {

inline constexpr std::uint8_t kSignUpId = 2;

// The form's input limits, in bytes.
inline constexpr std::size_t kMaxSignUpGameId = 10;
inline constexpr std::size_t kMaxSignUpPassword = 8;
inline constexpr std::size_t kMaxSignUpRealName = 20;
inline constexpr std::size_t kMaxSignUpEmail = 30;
inline constexpr std::size_t kMaxSignUpAddress = 50;
inline constexpr std::size_t kMaxSignUpHomePage = 100;
inline constexpr std::size_t kResidentFirstLength = 6;
inline constexpr std::size_t kResidentSecondLength = 7;

struct SignUpForm {
  std::string realName;
  std::string gameId;
  std::string email;
  std::string address;
  std::string homePage;
  std::string password;
  std::string residentFirst;
  std::string residentSecond;
};

// The codes the sign-up screen knows; any other is shown as an unknown error.
enum class SignUpResult : std::uint8_t {
  kUnknownError = 0,
  kRegistered = 1,
  kGameIdTaken = 2,
  kGameIdUnusable = 3,
  kSpecialCharacters = 4,
  kTooManyGameIds = 5,
};

Bytes EncodeSignUpForm(const SignUpForm& form);
// The form, when the frame holds exactly its eight texts within the form's limits.
std::optional<SignUpForm> DecodeSignUpForm(const FrameView& frame);
Bytes EncodeSignUpResult(SignUpResult result);
std::optional<SignUpResult> DecodeSignUpResult(const FrameView& frame);

}  // namespace protocol

// The rules a sign-up form meets before an account is made; the store adds
// the last two (a game id taken, too many game ids for one person).
#pragma once

#include <string_view>

#include "protocol/SignUp.h"

namespace server {

// How many game ids one resident number may have (the sign-up screen's own message says 5).
inline constexpr int kMaxGameIdsPerPerson = 5;

// The resident registration number's check, as the sign-up screen makes it:
// 13 bytes whose last digit is the check digit of the twelve before it, and
// not three equal pairs at the seventh to twelfth digits.
bool IsValidResidentNumber(std::string_view number);

// kRegistered when the form may make an account; otherwise the answer:
// special characters in the game id (or a '|' in the password, which the
// login text cannot carry), a game id that is not one (empty, spaces, not
// CP949 text), or an unknown error for what the screen itself never sends
// (control bytes or broken characters in any text, among others).
protocol::SignUpResult CheckSignUpForm(const protocol::SignUpForm& form);

}  // namespace server

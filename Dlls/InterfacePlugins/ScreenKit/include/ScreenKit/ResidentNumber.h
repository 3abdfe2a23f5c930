// The resident registration number test and the sign-up server's answers,
// shared by the sign-up and the resident-number check screens.
#pragma once

#include <string_view>

#include "platform/types.h"

namespace screenkit {

// True for 13 digits whose last is the check digit of the first twelve
// (weights 2..9, 2..5; 11 - sum mod 11, taken mod 10) and whose seventh to
// twelfth digits are not three equal pairs.
bool IsValidResidentNumber(std::string_view number);

// The main program's string id for a sign-up answer code; `knowsIdLimit`
// gives code 5 (too many ids for one person) its own text.
UINT SignUpResultStringId(BYTE code, bool knowsIdLimit);

}  // namespace screenkit

/*
 * Checks a form in a fixed order, game id first, and returns the first problem found.
 */
#include "accounts/SignUpRules.h"

#include "protocol/Cp949.h"

namespace server {

bool IsValidResidentNumber(std::string_view number) {
  if (number.size() != 13) return false;
  static constexpr int kWeights[12] = {2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5};
  int sum = 0;
  for (int i = 0; i < 12; ++i) {
    if (number[i] < '0' || number[i] > '9') return false;
    sum += (number[i] - '0') * kWeights[i];
  }
  // The result is 1 to 11, and the two-digit ones keep their last digit: a sum of 130 leaves 9 and
  // gives 2, 122 leaves 1 and gives 10, so 0, and 121 leaves 0 and gives 11, so 1.
  int check = 11 - sum % 11;
  if (check > 9) check %= 10;
  // Since check is 0 to 9, this also refuses a last byte that is not a digit.
  if (number[12] - '0' != check) return false;
  return !(number[6] == number[7] && number[8] == number[9] && number[10] == number[11]);
}

protocol::SignUpResult CheckSignUpForm(const protocol::SignUpForm& form) {
  using protocol::SignUpResult;
  static constexpr std::string_view kSpecial = "\\/:*?\"<>|";
  // Comes before the next test, so an id with both a colon and a space is answered with
  // kSpecialCharacters.
  if (form.gameId.find_first_of(kSpecial) != std::string::npos) return SignUpResult::kSpecialCharacters;
  if (form.gameId.empty() || form.gameId.find(' ') != std::string::npos ||
      !protocol::IsCp949Text(form.gameId))
    return SignUpResult::kGameIdUnusable;
  if (form.password.find('|') != std::string::npos) return SignUpResult::kSpecialCharacters;
  if (form.password.empty() || !protocol::IsCp949Text(form.password) || form.realName.empty() ||
      !IsValidResidentNumber(form.residentFirst + form.residentSecond))
    return SignUpResult::kUnknownError;
  // What is kept is text the screens typed: no control bytes reach the store.
  for (const std::string* text : {&form.realName, &form.email, &form.address, &form.homePage})
    if (!protocol::IsCp949Text(*text)) return SignUpResult::kUnknownError;
  return SignUpResult::kRegistered;
}

}  // namespace server

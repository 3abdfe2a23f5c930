#include "ScreenKit/ResidentNumber.h"

namespace screenkit {

bool IsValidResidentNumber(std::string_view number) {
  constexpr std::size_t kLength = 13;
  constexpr int kWeights[12] = {2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5};
  if (number.size() != kLength) return false;
  // Anything but digits would weigh in with a meaningless value.
  for (char c : number)
    if (c < '0' || c > '9') return false;
  int sum = 0;
  for (int i = 0; i < 12; ++i) sum += (number[static_cast<std::size_t>(i)] - '0') * kWeights[i];
  int check = 11 - sum % 11;
  if (check > 9) check %= 10;
  if (number[12] - '0' != check) return false;
  return !(number[6] == number[7] && number[8] == number[9] && number[10] == number[11]);
}

UINT SignUpResultStringId(BYTE code, bool knowsIdLimit) {
  switch (code) {
    case 1: return 40;                      // registered
    case 2: return 41;                      // id taken
    case 3: return 42;                      // id not allowed
    case 4: return 49;                      // special characters
    case 5: return knowsIdLimit ? 51 : 52;  // five ids per person
    default: return 52;
  }
}

}  // namespace screenkit

#include "ChatText/ChatText.h"

#include <climits>
#include <cstdint>

namespace hudchat {
namespace {

bool IsLead(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// The length of the character at `i`: 2 for a lead byte followed by its
// trail byte, else 1 (0 for a lone lead byte at the end).
std::size_t CharLength(std::string_view text, std::size_t i) {
  if (!IsLead(text[i])) return 1;
  return i + 1 < text.size() && text[i + 1] != '\0' ? 2 : 0;
}

// The decimal number at the start of `text` as the C library's atoi reads
// it (spaces, a sign, digits), held within the range of int.
int ReadDecimal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    if (value <= INT_MAX) value = value * 10 + (text[i] - '0');
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

void MakeUpper(std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsLead(text[i])) {
      ++i;  // the trail byte belongs to the character
    } else if (text[i] >= 'a' && text[i] <= 'z') {
      text[i] = static_cast<char>(text[i] - 'a' + 'A');
    }
  }
}

ChatCommandLine ReadChatCommand(std::string_view upper) {
  upper = upper.substr(0, upper.find('\0'));
  if (upper.size() < 3 || upper[0] != '#' || upper[1] != 'M') return {};
  ChatCommand command = ChatCommand::kNone;
  if (upper[2] == 'O') command = ChatCommand::kDropMoney;
  if (upper[2] == 'I') command = ChatCommand::kDropMinerals;
  if (command == ChatCommand::kNone) return {};
  return {command, upper.size() > 4 ? ReadDecimal(upper.substr(4)) : 0};
}

std::string WrapBalloonText(std::string_view text, std::size_t capacity) {
  std::string out;
  if (capacity == 0) return out;
  const std::size_t room = capacity - 1;  // the NUL
  std::size_t rows = 1;
  for (std::size_t i = 0; i < text.size() && text[i] != '\0';) {
    const std::size_t length = CharLength(text, i);
    if (length == 0 || out.size() + length > room) break;
    out.append(text.substr(i, length));
    i += length;
    if (i - 1 > 16 * rows) {
      if (out.size() + 2 > room) break;
      out += "\r\n";
      ++rows;
    }
  }
  return out;
}

void CopyText(char* dest, std::size_t size, std::string_view text) {
  if (!dest || size == 0) return;
  text = text.substr(0, text.find('\0'));
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t length = CharLength(text, end);
    if (length == 0 || end + length > size - 1) break;
    end += length;
  }
  text.copy(dest, end);
  dest[end] = '\0';
}

}  // namespace hudchat

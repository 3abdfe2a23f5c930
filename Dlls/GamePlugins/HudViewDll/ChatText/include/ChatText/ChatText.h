// The screen view's rules for chat text. Text is CP949: a byte of 0x80 or
// above starts a two-byte character, whose second byte may look like an
// ASCII letter; nothing here cuts or changes a character in the middle.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hudchat {

// Upper-cases the single-byte letters; two-byte characters stay as they are.
void MakeUpper(std::string& text);

// The chat commands that drop money or minerals instead of sending a line:
// "#MO <amount>" and "#MI <amount>" (upper-cased first). The character after
// the command is skipped unread; the amount is read from the one after it as
// a decimal number, 0 when the line ends before it.
enum class ChatCommand { kNone, kDropMoney, kDropMinerals };
struct ChatCommandLine {
  ChatCommand command = ChatCommand::kNone;
  int amount = 0;
};
ChatCommandLine ReadChatCommand(std::string_view upper);

// A balloon's text in rows: CR LF after the character that ends at byte 17,
// then after every 16 bytes more. The result and its NUL fit in `capacity`
// bytes; a lone lead byte at the end is dropped.
std::string WrapBalloonText(std::string_view text, std::size_t capacity);

// Copies `text` and a NUL into `dest` of `size` bytes, cut before the first
// character that does not fit; an empty text gives an empty field.
void CopyText(char* dest, std::size_t size, std::string_view text);
template <std::size_t N>
void CopyText(char (&dest)[N], std::string_view text) {
  CopyText(dest, N, text);
}

}  // namespace hudchat

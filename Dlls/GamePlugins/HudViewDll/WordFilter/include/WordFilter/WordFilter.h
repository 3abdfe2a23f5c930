// The list of forbidden chat words and the test of a chat line against it.
//
// Words are kept by the key of their first two bytes; a line is searched only
// where a double-byte (CP949) character starts, so a word whose first byte is
// below 0x80 is kept but never found. A stored word matches wherever it is a
// prefix of the rest of the line.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

// The word list file: a 32-bit little-endian count, then that many 21-byte
// records, each a word of at most 20 bytes padded with NUL bytes.
constexpr const char* kChatWordFilterFile = ".\\Data\\main.sco";

class CWordFilter {
 public:
  static constexpr std::size_t kRecordSize = 21;
  static constexpr std::size_t kMaxWordLength = 23;  // a 24-byte buffer with its NUL

  void Clear();
  // Replaces the list with the file's words. A file that cannot be read shows
  // "화일을 읽을 수 없습니다." and leaves the list as it was. A file shorter
  // than its count gives the words it holds.
  void LoadFile(const char* path);
  // Replaces the list with the words of a word list file's bytes.
  void LoadBytes(const BYTE* bytes, std::size_t size);
  // 0 when added, 1 when the word was already stored. A word is cut to
  // kMaxWordLength bytes.
  int AddWord(std::string_view word);
  // 1 when the line holds a stored word at the start of a double-byte
  // character, else 0.
  int FindWord(std::string_view text) const;

  std::uint32_t GetWordCount() const { return wordCount_; }

  // The key of the two bytes at `text` (little-endian); a missing second byte
  // counts as 0.
  static std::uint16_t KeyOf(std::string_view text);

 private:
  const std::vector<std::string>* FindNode(std::uint16_t key) const;
  static bool MatchChain(const std::vector<std::string>& chain, std::string_view text);

  std::uint32_t wordCount_ = 0;
  std::map<std::uint16_t, std::vector<std::string>> nodes_;
};

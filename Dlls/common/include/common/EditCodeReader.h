// Reader of packed text files (".cod"): the tag "EditCode", a zero byte and
// one further byte, then one little-endian 16-bit word per character.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"

class CEditCodeReader {
 public:
  static constexpr std::size_t kHeaderSize = 10;

  // The file's text, zero-terminated, or null after a message box when the
  // file is missing or is not a packed text file.
  std::unique_ptr<char[]> ReadFile(const std::string& path);
  // The text of a packed file held in memory; null when the tag is wrong
  // (the caller reports it). An odd last byte is ignored.
  static std::unique_ptr<char[]> DecodeFile(const BYTE* bytes, std::size_t size);
  // A packed file of the text (the tag's tenth byte is 0).
  static std::vector<BYTE> EncodeFile(const std::string& text);

  // The packing, one word per character; Decode is the exact inverse of
  // Encode for every byte value.
  static void Decode(char* text, std::size_t n, const WORD* words);
  static void Encode(const char* text, std::size_t n, WORD* words);
};

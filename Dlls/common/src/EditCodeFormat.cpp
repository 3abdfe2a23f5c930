// CEditCodeReader: the packing of a packed text file, in memory.
#include "common/EditCodeReader.h"

#include <cstring>

#include "common/ByteOrder.h"

namespace {

constexpr char kTag[] = "EditCode";  // with its zero byte: the first 9 bytes of the file

// The packing: each byte is mixed with a key and spread over a word.
constexpr BYTE kKey = 0x6B;
constexpr WORD kBias = 0x0E11;
constexpr int kShift = 4;

}  // namespace

void CEditCodeReader::Encode(const char* text, std::size_t n, WORD* words) {
  for (std::size_t i = 0; i < n; ++i) {
    BYTE mixed = static_cast<BYTE>(static_cast<BYTE>(text[i]) ^ kKey);
    words[i] = static_cast<WORD>((mixed << kShift) + kBias);
  }
}

void CEditCodeReader::Decode(char* text, std::size_t n, const WORD* words) {
  for (std::size_t i = 0; i < n; ++i) {
    BYTE mixed = static_cast<BYTE>(static_cast<WORD>(words[i] - kBias) >> kShift);
    text[i] = static_cast<char>(mixed ^ kKey);
  }
}

std::unique_ptr<char[]> CEditCodeReader::DecodeFile(const BYTE* bytes, std::size_t size) {
  if (size < kHeaderSize || std::memcmp(bytes, kTag, sizeof kTag) != 0) return nullptr;
  std::size_t n = (size - kHeaderSize) / 2;
  std::vector<WORD> words(n);
  for (std::size_t i = 0; i < n; ++i) words[i] = common::LoadU16(bytes + kHeaderSize + 2 * i);
  auto text = std::make_unique<char[]>(n + 1);
  Decode(text.get(), n, words.data());
  text[n] = '\0';
  return text;
}

std::vector<BYTE> CEditCodeReader::EncodeFile(const std::string& text) {
  std::vector<BYTE> file(kHeaderSize + 2 * text.size(), 0);
  std::memcpy(file.data(), kTag, sizeof kTag);
  std::vector<WORD> words(text.size());
  Encode(text.data(), text.size(), words.data());
  for (std::size_t i = 0; i < words.size(); ++i) common::StoreU16(&file[kHeaderSize + 2 * i], words[i]);
  return file;
}

/*
 * Sorts forbidden words into chains by their first two bytes and scans chat lines against them.
 * LoadFile hands the bytes to LoadBytes, which empties the map and passes each record to AddWord.
 * FindWord builds its keys with the same KeyOf, so each double-byte character is compared with one
 * chain only.
 */
#include "WordFilter/WordFilter.h"

#include <algorithm>
#include <cstring>

#include "platform/system.h"
#include "platform/window.h"

void CWordFilter::Clear() {
  wordCount_ = 0;
  nodes_.clear();
}

void CWordFilter::LoadFile(const char* path) {
  std::vector<BYTE> bytes;
  if (!plat::ReadWholeFile(path, &bytes)) {
    plat::MessageBox(plat::GetMainWindow(), "화일을 읽을 수 없습니다.", "", MB_OK);
    return;
  }
  LoadBytes(bytes.data(), bytes.size());
}

void CWordFilter::LoadBytes(const BYTE* bytes, std::size_t size) {
  Clear();
  if (!bytes || size < 4) return;
  // The top byte is widened to unsigned before its shift, since a value of 0x80 or more would
  // reach the sign bit of an int.
  const std::uint32_t count =
      bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
  const std::size_t available = (size - 4) / kRecordSize;
  // Only whole records count: 50 bytes hold (50 - 4) / 21 = 2 records, even if the count says 5.
  const std::size_t records = std::min<std::size_t>(count, available);
  for (std::size_t k = 0; k < records; ++k) {
    const char* record = reinterpret_cast<const char*>(bytes + 4 + k * kRecordSize);
    // At most 20 bytes of text: a record without a NUL is cut before its last byte.
    AddWord(std::string_view(record, strnlen(record, kRecordSize - 1)));
  }
}

std::uint16_t CWordFilter::KeyOf(std::string_view text) {
  const std::uint8_t first = text.empty() ? 0 : static_cast<std::uint8_t>(text[0]);
  const std::uint8_t second = text.size() < 2 ? 0 : static_cast<std::uint8_t>(text[1]);
  return static_cast<std::uint16_t>(first | (second << 8));
}

int CWordFilter::AddWord(std::string_view word) {
  word = word.substr(0, std::min(word.size(), kMaxWordLength));
  word = word.substr(0, word.find('\0'));
  std::vector<std::string>& chain = nodes_[KeyOf(word)];
  if (std::find(chain.begin(), chain.end(), word) != chain.end()) return 1;
  chain.emplace_back(word);
  ++wordCount_;
  return 0;
}

const std::vector<std::string>* CWordFilter::FindNode(std::uint16_t key) const {
  const auto it = nodes_.find(key);
  return it == nodes_.end() ? nullptr : &it->second;
}

bool CWordFilter::MatchChain(const std::vector<std::string>& chain, std::string_view text) {
  for (const std::string& word : chain) {
    // substr stops at the end of the text, so a word longer than the rest of the line compares
    // unequal.
    if (text.substr(0, word.size()) == word) return true;
  }
  return false;
}

int CWordFilter::FindWord(std::string_view text) const {
  text = text.substr(0, text.find('\0'));
  std::size_t i = 0;
  // Both bytes of a character must be present, so a lone last byte is not looked up.
  while (i + 1 < text.size()) {
    if (static_cast<std::uint8_t>(text[i]) >= 0x80) {
      const std::vector<std::string>* chain = FindNode(KeyOf(text.substr(i)));
      if (chain && MatchChain(*chain, text.substr(i))) return 1;
      // Stepping over the trail byte keeps it from being taken for a lead: B0 A1 B0 A2 is tested
      // at 0 and 2, not at 1.
      i += 2;
    } else {
      i += 1;
    }
  }
  return 0;
}

// CCommonUtil: bounded string copies.
#include "common/CommonUtil.h"

#include <algorithm>
#include <cstring>

#include "platform/system.h"

std::string CCommonUtil::GetFileNamePart(std::string_view path) {
  // Only the backslash separates. Without one the whole path is the name, and a trailing one gives
  // an empty name.
  std::size_t slash = path.rfind('\\');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::size_t CCommonUtil::CopyStringToBuffer(char* dest, std::size_t destSize, std::string_view text) {
  // Returns before any write, so dest keeps its old content.
  if (text.empty() || destSize == 0) return 0;
  std::size_t n = std::min(text.size(), destSize - 1);
  if (n < text.size()) {
    // Do not keep the lead byte of a two-byte character whose trail is cut.
    std::size_t i = 0;
    while (i < n) i += plat::IsCp949LeadByte(static_cast<BYTE>(text[i])) ? 2 : 1;
    // i passes n only when a lead byte sits at n - 1. With n = 3 and two-byte characters i goes 0,
    // 2, 4, so the copy is cut to 2 bytes.
    if (i > n) n -= 1;
  }
  std::memcpy(dest, text.data(), n);
  dest[n] = '\0';
  return n;
}

void CCommonUtil::CopyStringToBufferN(char* dest, std::string_view text, std::size_t n) {
  // The caller must provide count + 1 bytes, as the size of dest is not known here.
  std::size_t count = std::min(n, text.size());
  std::memcpy(dest, text.data(), count);
  dest[count] = '\0';
}

void CCommonUtil::CopySubstring(char* dest, std::string_view text, int start, int end) {
  int length = static_cast<int>(text.size());
  // With "abcdef" and start 1, end 4 gives stop 3 and so "bc", while end 6 reaches the length and
  // gives "bcdef".
  int stop = end < length ? end - 1 : length;
  int first = std::max(0, start);
  int count = std::max(0, stop - first);
  if (count > 0) std::memcpy(dest, text.data() + first, static_cast<std::size_t>(count));
  dest[count] = '\0';
}

std::unique_ptr<char[]> CCommonUtil::NewStringCopy(std::string_view text) {
  auto copy = std::make_unique<char[]>(text.size() + 1);
  std::memcpy(copy.get(), text.data(), text.size());
  copy[text.size()] = '\0';
  return copy;
}

// CP949 <-> UTF-8 through iconv, for the edges that need Unicode (drawing,
// message boxes, input-method text).
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "internal.h"

namespace {

// One conversion direction with its descriptor, opened on first use in each
// thread (iconv descriptors must not be shared between threads).
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != kInvalid) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts `in`; where a character does not convert, `skip` tells how many
  // input bytes to drop, and one '?' stands for them.
  template <class SkipFn>
  std::string Run(std::string_view in, SkipFn skip) {
    std::string out;
    if (cd_ == kInvalid) return out;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    out.resize(in.size() * 2 + 16);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    std::size_t used = 0;
    while (srcLeft > 0) {
      char* dst = out.data() + used;
      std::size_t dstLeft = out.size() - used;
      const std::size_t result = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      used = out.size() - dstLeft;
      if (result != static_cast<std::size_t>(-1)) break;
      if (errno == E2BIG) {
        out.resize(out.size() * 2);
        continue;
      }
      // EILSEQ (no such character) or EINVAL (cut off at the end).
      const std::size_t drop = errno == EINVAL ? srcLeft : skip(std::string_view(src, srcLeft));
      if (out.size() - used < 1) out.resize(out.size() * 2);
      out[used++] = '?';
      src += drop;
      srcLeft -= drop;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(used);
    return out;
  }

 private:
  static inline const iconv_t kInvalid = reinterpret_cast<iconv_t>(-1);
  iconv_t cd_;
};

// Length of the well-formed UTF-8 sequence at the start of `s`, or 1 when the
// bytes there are not one.
std::size_t Utf8SequenceLength(std::string_view s) {
  const auto b = static_cast<unsigned char>(s[0]);
  const std::size_t length = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 1;
  if (length > s.size()) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

}  // namespace

namespace plat {

std::string Cp949ToUtf8(std::string_view cp949) {
  thread_local Converter converter("UTF-8", "CP949");
  // A byte that starts no character is dropped alone; its neighbour may be
  // plain text.
  return converter.Run(cp949, [](std::string_view) { return std::size_t{1}; });
}

std::string Utf8ToCp949(std::string_view utf8) {
  thread_local Converter converter("CP949", "UTF-8");
  // A character CP949 lacks is dropped whole, a malformed byte alone.
  return converter.Run(utf8, Utf8SequenceLength);
}

namespace detail {

std::size_t Cp949FitLength(std::string_view text, std::size_t maxBytes) {
  std::size_t length = 0;
  while (length < text.size()) {
    const std::size_t next = IsCp949LeadByte(static_cast<BYTE>(text[length])) ? length + 2 : length + 1;
    if (next > maxBytes) break;
    length = next;
  }
  return std::min(length, text.size());
}

}  // namespace detail

}  // namespace plat

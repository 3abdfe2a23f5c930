/*
 * Gathers small helpers for palettes, text buffers, rectangles, random numbers, con tables and
 * timed waits. Most of them work on their arguments alone, but three keep state between calls: the
 * palette held for its users, the last random result and the time base of the pacing. The con
 * loaders share one path: read the file, parse it by element type, and show a message if either
 * step fails.
 */
#include "common/CommonUtil.h"

#include <algorithm>
#include <cstring>

#include "common/AppMessage.h"
#include "common/ByteReader.h"
#include "platform/system.h"

namespace {

// End of the file and information headers of a bitmap with a 40-byte
// information header: where its colour table starts.
constexpr std::size_t kBitmapColourTableOffset = 54;
constexpr const char* kConLoadFailed = "con file을 로드할수 없습니다";

// The last result of GetRandom in this module.
DWORD lastRandom = 0;

// Both ends belong to a span, so 0 to 5 and 5 to 9 overlap.
bool SpansOverlap(int a1, int b1, int a2, int b2) { return a1 <= b2 && a2 <= b1; }
bool Within(int v, int low, int high) { return low <= v && v <= high; }

// An unreadable file and one too short for its header both show failText and give an empty
// optional. A table with zero elements is a success and shows nothing.
template <class T>
std::optional<std::vector<T>> LoadConTable(const std::string& path, const std::string& failText) {
  std::vector<BYTE> bytes;
  std::optional<std::vector<T>> table;
  if (plat::ReadWholeFile(path, &bytes)) table = CCommonUtil::ParseConTable<T>(bytes.data(), bytes.size());
  if (!table) common::ShowAppMessage(failText);
  return table;
}

}  // namespace

// The palette stays owned by this object, and the next load destroys it, so callers must not keep
// the pointer across loads. If the file cannot be read, the old palette is dropped and the result
// is null.
const LogicalPalette* CCommonUtil::LoadPalette(const std::string& bitmapPath) {
  std::vector<BYTE> bitmap;
  if (!plat::ReadWholeFile(bitmapPath, &bitmap)) {
    common::ShowAppMessage(" palette가 존재하지 안습니다.");
    return PickPalette(true);
  }
  return BuildPalette(bitmap);
}

const LogicalPalette* CCommonUtil::PickPalette(bool replace) {
  if (palette_ && replace) palette_.reset();
  return palette_.get();
}

const LogicalPalette* CCommonUtil::BuildPalette(const std::vector<BYTE>& bitmap) {
  common::ByteReader reader(bitmap);
  if (reader.Seek(kBitmapColourTableOffset)) reader.Read(paletteBytes_, sizeof paletteBytes_);
  palette_ = std::make_unique<LogicalPalette>();
  for (int i = 0; i < 256; ++i) {
    const BYTE* quad = paletteBytes_ + 4 * i;
    // The colour table stores blue, green, red, so the bytes are turned round: 10, 20, 30 becomes
    // red 30, green 20, blue 10.
    palette_->entries[i] = PaletteEntry{quad[2], quad[1], quad[0], 1};
  }
  return palette_.get();
}

// Only a backslash separates; a path without one comes back whole.
std::string CCommonUtil::GetFileNamePart(std::string_view path) {
  std::size_t slash = path.rfind('\\');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::size_t CCommonUtil::CopyStringToBuffer(char* dest, std::size_t destSize, std::string_view text) {
  // Nothing is written in this case, not even the terminator.
  if (text.empty() || destSize == 0) return 0;
  std::size_t n = std::min(text.size(), destSize - 1);
  if (n < text.size()) {
    // Do not keep the lead byte of a two-byte character whose trail is cut.
    std::size_t i = 0;
    while (i < n) i += plat::IsCp949LeadByte(static_cast<BYTE>(text[i])) ? 2 : 1;
    // For three two-byte characters and a destSize of 6, n is 5 while i steps 2, 4, 6; passing n
    // shows that a character is cut, so n drops to 4.
    if (i > n) n -= 1;
  }
  std::memcpy(dest, text.data(), n);
  dest[n] = '\0';
  return n;
}

// dest needs room for n characters and the terminator. The cut goes by bytes and may split a
// two-byte character.
void CCommonUtil::CopyStringToBufferN(char* dest, std::string_view text, std::size_t n) {
  std::size_t count = std::min(n, text.size());
  std::memcpy(dest, text.data(), count);
  dest[count] = '\0';
}

void CCommonUtil::CopySubstring(char* dest, std::string_view text, int start, int end) {
  int length = static_cast<int>(text.size());
  // For "abcdef", start 1 and end 4 stop at 3 and copy "bc"; an end of 6 or more copies through to
  // the last character.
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

// Points on the right and bottom edges count as inside, unlike in the Win32 PtInRect.
bool CCommonUtil::IsPointInRect(const RECT& rect, const POINT& point) {
  return Within(point.x, rect.left, rect.right) && Within(point.y, rect.top, rect.bottom);
}

bool CCommonUtil::RectsOverlap(const RECT& a, const RECT& b) {
  bool vertical = SpansOverlap(a.top, a.bottom, b.top, b.bottom);
  bool horizontal = SpansOverlap(a.left, a.right, b.left, b.right);
  return (vertical && (Within(a.left, b.left, b.right) || Within(a.right, b.left, b.right))) ||
         (horizontal && (Within(a.top, b.top, b.bottom) || Within(a.bottom, b.top, b.bottom)));
}

bool CCommonUtil::RectsOverlapWithMargin(const RECT& a, const RECT& b, int margin) {
  auto shrink = [margin](const RECT& r) {
    return RECT{r.left + margin, r.top + margin, r.right - margin, r.bottom - margin};
  };
  // Spans 0 to 10 and 8 to 18 overlap, but with a margin of 2 they shrink to 2 to 8 and 10 to 16
  // and no longer meet.
  return RectsOverlap(shrink(a), shrink(b));
}

int CCommonUtil::GetRandom(int min, int max) {
  if (min == max) return min;
  DWORD t1 = plat::GetTickCount();
  DWORD t2 = plat::GetTickCount();
  // Width of [min, max]; 0 stands for the whole 32-bit range.
  DWORD range = static_cast<DWORD>(max) - static_cast<DWORD>(min) + 1u;
  // For 1 to 6 with both ticks at 1000, raw is 4250, the offset 2 and the value 3; if 3 was also
  // the last result, 4 is returned. min must not exceed max.
  DWORD raw = t2 / 4 + t1 * 4;
  DWORD offset = range == 0 ? raw : raw % range;
  DWORD value = static_cast<DWORD>(min) + offset;
  if (value == lastRandom) {
    // The tick count may not have moved: take the next value in range
    // instead of waiting for it to move.
    offset = range == 0 ? offset + 1 : (offset + 1) % range;
    value = static_cast<DWORD>(min) + offset;
  }
  // Shared by all callers in this module, whatever their ranges.
  lastRandom = value;
  return static_cast<int>(value);
}

template <class T>
std::optional<std::vector<T>> CCommonUtil::ParseConTable(const BYTE* bytes, std::size_t size) {
  if (size < kConHeaderSize) return std::nullopt;
  std::size_t count = common::LoadU32(bytes + kConCountOffset);
  // Cuts the count to the whole elements present: 10 bytes after the header hold at most two
  // 32-bit values. The size check above keeps the subtraction from wrapping.
  count = std::min(count, (size - kConHeaderSize) / sizeof(T));
  std::vector<T> items(count);
  if (count != 0) std::memcpy(items.data(), bytes + kConHeaderSize, count * sizeof(T));
  return items;
}

// The template body lives in this source file, so other files can link only against the element
// types listed here.
template std::optional<std::vector<std::uint8_t>> CCommonUtil::ParseConTable(const BYTE*, std::size_t);
template std::optional<std::vector<std::int16_t>> CCommonUtil::ParseConTable(const BYTE*, std::size_t);
template std::optional<std::vector<std::int32_t>> CCommonUtil::ParseConTable(const BYTE*, std::size_t);
template std::optional<std::vector<float>> CCommonUtil::ParseConTable(const BYTE*, std::size_t);

std::optional<std::vector<std::uint8_t>> CCommonUtil::LoadConByteTable(const std::string& path) {
  return LoadConTable<std::uint8_t>(path, path + kConLoadFailed);
}
std::optional<std::vector<std::int16_t>> CCommonUtil::LoadConShortTable(const std::string& path) {
  return LoadConTable<std::int16_t>(path, kConLoadFailed);
}
std::optional<std::vector<std::int32_t>> CCommonUtil::LoadConIntTable(const std::string& path) {
  return LoadConTable<std::int32_t>(path, kConLoadFailed);
}
std::optional<std::vector<float>> CCommonUtil::LoadConFloatTable(const std::string& path) {
  return LoadConTable<float>(path, kConLoadFailed);
}

void CCommonUtil::StartPacing() { pacingBase_ = plat::GetTickCount(); }

void CCommonUtil::WaitPacing(DWORD ms) {
  // The base advances by ms instead of being read anew, so lateness does not add up: from 1000,
  // waits of 50 aim at 1050 and 1100 even if the first returns at 1055. StartPacing must set the
  // base first.
  pacingBase_ += ms;
  // Signed difference: the wait ends correctly across the wrap of the tick count.
  while (static_cast<std::int32_t>(plat::GetTickCount() - pacingBase_) <= 0) plat::Sleep(1);
}

/*
 * Walks the chunks of an in-memory RIFF file, takes the format from "fmt " and returns at the
 * first "data" chunk with a copy of its samples. The format has to come before the data; other
 * chunks are skipped.
 */
#include "Wave.h"

#include <cstring>

namespace audiodll {
namespace {
std::uint32_t U32(const std::uint8_t* p) {
  // The top byte is widened to unsigned before the shift, as shifting it as an int could reach the
  // sign bit.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

std::optional<WaveData> ParseWave(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr || size < 12 || std::memcmp(data, "RIFF", 4) != 0 ||
      std::memcmp(data + 8, "WAVE", 4) != 0)
    return std::nullopt;
  WaveData wave;
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + 8 <= size) {
    const std::uint8_t* chunk = data + at;
    const std::uint32_t length = U32(chunk + 4);
    const std::size_t body = at + 8;
    // Subtracting cannot wrap, since body is at most size here.
    if (length > size - body) return std::nullopt;  // cut short
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (length < 16 || U16(chunk + 8) != 1) return std::nullopt;  // PCM only
      wave.channels = U16(chunk + 10);
      wave.rate = static_cast<int>(U32(chunk + 12));
      wave.bitsPerSample = U16(chunk + 22);
      if ((wave.channels != 1 && wave.channels != 2) || wave.rate < 1000 || wave.rate > 192000 ||
          (wave.bitsPerSample != 8 && wave.bitsPerSample != 16))
        return std::nullopt;
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return std::nullopt;
      const std::size_t frameBytes = static_cast<std::size_t>(wave.channels) * (wave.bitsPerSample / 8);
      // A trailing partial frame is dropped: 10 bytes of 16-bit stereo keep 8.
      wave.samples.assign(data + body, data + body + (length / frameBytes) * frameBytes);
      return wave;
    }
    at = body + length + (length & 1);  // chunks are padded to even sizes
  }
  return std::nullopt;
}

}  // namespace audiodll

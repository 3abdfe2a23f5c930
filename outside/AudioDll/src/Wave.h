// Reading PCM WAV files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace audiodll {

struct WaveData {
  int rate = 0;
  int channels = 0;       // 1 or 2
  int bitsPerSample = 0;  // 8 (unsigned) or 16 (signed little-endian)
  std::vector<std::uint8_t> samples;
};

// Parses a RIFF WAVE file of PCM samples; nullopt for anything else, and for
// a file whose data chunk is cut short.
std::optional<WaveData> ParseWave(const std::uint8_t* data, std::size_t size);

}  // namespace audiodll

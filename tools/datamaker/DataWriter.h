// The registry of the data maker: each kind of data is one source file that
// registers a writer; the maker runs them in order inside the game folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace datamaker {

// Writes its files below the working directory (the game folder); false on failure.
using WriterFn = bool (*)();

struct DataWriter {
  const char* name;
  int order;  // lower first: picture sets that other data is sized from come early
  WriterFn write;
};

// Registers a writer; use it to initialise a file-scope constant.
bool RegisterDataWriter(const char* name, int order, WriterFn write);
std::vector<DataWriter> RegisteredWriters();

// Writes a file of the game folder, creating its folders; `gamePath` is in
// the game's spelling (".\KitCharacter\Spw.chr").
bool WriteGameFile(const std::string& gamePath, const std::vector<std::uint8_t>& bytes);
// A short tone that fades out, as a RIFF WAVE file (8-bit mono PCM).
std::vector<std::uint8_t> ToneWave(double frequency);
// The local path of a game path (for writers that use a library to write).
std::string LocalPath(const std::string& gamePath);

}  // namespace datamaker

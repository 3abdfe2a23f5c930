// The user-status file "GStatus" in the working directory: the storage's
// status text with its NUL byte and nothing else (one NUL byte for a robot
// that may go out; 0 bytes after a reset of the user data). The storage
// writes it when it is left; the mission room reads it when it starts.
#pragma once

#include <cstddef>

namespace economy {

inline constexpr const char* kStatusFileName = "GStatus";
// The storage's status text, NUL included.
inline constexpr std::size_t kStatusTextSize = 301;

// Creates or truncates the file and writes the text (at most
// kStatusTextSize - 1 bytes of it) with its NUL; false when it cannot be
// opened or written.
bool WriteStatusFile(const char* text);
// Creates or truncates the file and writes nothing; false when it cannot be
// opened.
bool EmptyStatusFile();
// Reads the file into `text` (`size` bytes, size >= 1): at most size - 1
// bytes, cut at the file's first NUL and always terminated. A missing file
// gives an empty text.
void ReadStatusFile(char* text, std::size_t size);

}  // namespace economy

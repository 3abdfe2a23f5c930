// A read cursor over bytes held in memory: the file object of the parsers.
// Files are read whole and parsed from memory, so the same parsers serve
// files, tests and fuzzing.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "common/ByteOrder.h"

namespace common {

class ByteReader {
 public:
  ByteReader(const BYTE* data, std::size_t size) : data_(data), size_(size) {}
  explicit ByteReader(const std::vector<BYTE>& bytes) : ByteReader(bytes.data(), bytes.size()) {}

  std::size_t Size() const { return size_; }
  std::size_t Position() const { return pos_; }
  std::size_t Remaining() const { return size_ - pos_; }

  // Moves to an absolute position; false (and no move) past the end.
  bool Seek(std::size_t pos) {
    if (pos > size_) return false;
    pos_ = pos;
    return true;
  }
  bool Skip(std::size_t count) { return count <= Remaining() && Seek(pos_ + count); }

  // Copies as many of `count` bytes as there are (as a short read of a file
  // does); true only when all of them were there.
  bool Read(void* out, std::size_t count) {
    std::size_t n = std::min(count, Remaining());
    if (n != 0) std::memcpy(out, data_ + pos_, n);
    pos_ += n;
    return n == count;
  }
  bool ReadU16(WORD* v) { return ReadLe(v, 2, LoadU16); }
  bool ReadU32(DWORD* v) { return ReadLe(v, 4, LoadU32); }

 private:
  template <class T, class Load>
  bool ReadLe(T* v, std::size_t width, Load load) {
    if (Remaining() < width) return false;
    *v = load(data_ + pos_);
    pos_ += width;
    return true;
  }

  const BYTE* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace common

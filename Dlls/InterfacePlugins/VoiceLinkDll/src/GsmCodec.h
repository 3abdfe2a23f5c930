// GSM 06.10 between 320-sample blocks of 8-bit sound and 65-byte blocks in
// the packing of WAVE_FORMAT_GSM610 (two 160-sample frames of 32 and 33 bytes).
#pragma once

#include "platform/types.h"

struct gsm_state;

class CGsmCodec {
 public:
  CGsmCodec() = default;
  virtual ~CGsmCodec();
  CGsmCodec(const CGsmCodec&) = delete;
  CGsmCodec& operator=(const CGsmCodec&) = delete;

  // The codec is built in: always found.
  bool FindDriver();
  // Makes the compression and decompression states (fresh streams).
  bool Open();
  bool Close();
  bool IsOpen() const { return open_; }

  // 320 samples in, 65 bytes out; the bytes written, 0 when not open or the
  // buffers are too small.
  int Compress(const BYTE* source, int sourceLength, BYTE* target, int targetLength);
  // 65 bytes in, 320 samples out; the bytes written, 0 on failure.
  int Decompress(const BYTE* source, int sourceLength, BYTE* target, int targetLength);

 private:
  bool found_ = false;
  bool open_ = false;
  gsm_state* encoder_ = nullptr;
  gsm_state* decoder_ = nullptr;
};

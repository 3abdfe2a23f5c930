/*
 * Turns blocks of 320 unsigned 8-bit samples into 65-byte GSM blocks and back with libgsm. Encoder
 * and decoder are separate states that carry over from frame to frame, so one object serves one
 * talk stream in each direction. FindDriver must come before Open, and Compress and Decompress
 * return 0 until Open has succeeded.
 */
#include "GsmCodec.h"

#include <gsm.h>

#include <algorithm>

#include "VoicePacket.h"

namespace {

constexpr int kFrameSamples = 160;
constexpr int kFirstFrameBytes = 32;  // the WAV49 pair: 32 bytes, then 33

gsm MakeState() {
  gsm state = gsm_create();
  if (!state) return nullptr;
  int wav49 = 1;
  gsm_option(state, GSM_OPT_WAV49, &wav49);
  return state;
}

}  // namespace

CGsmCodec::~CGsmCodec() {
  // States can exist only after FindDriver, because Open refuses to run without it.
  if (found_) Close();
}

bool CGsmCodec::FindDriver() {
  found_ = true;
  return true;
}

bool CGsmCodec::Open() {
  if (open_) return true;
  if (!found_) return false;
  encoder_ = MakeState();
  decoder_ = MakeState();
  if (!encoder_ || !decoder_) {
    Close();
    return false;
  }
  open_ = true;
  return true;
}

bool CGsmCodec::Close() {
  // Also cleans up after Open when only one state could be made. It clears the found flag too, so
  // reopening needs FindDriver again.
  if (encoder_) gsm_destroy(encoder_);
  if (decoder_) gsm_destroy(decoder_);
  encoder_ = decoder_ = nullptr;
  open_ = false;
  found_ = false;
  return true;
}

int CGsmCodec::Compress(const BYTE* source, int sourceLength, BYTE* target, int targetLength) {
  if (!open_ || !source || !target || sourceLength < static_cast<int>(voice::kBlockSamples) ||
      targetLength < static_cast<int>(voice::kGsmBlockSize))
    return 0;
  gsm_signal samples[voice::kBlockSamples];
  // Centres the sample on zero and widens it to 16 bits: 0x80 becomes 0, 0xFF becomes 32512 and 0
  // becomes -32768.
  for (std::size_t i = 0; i < voice::kBlockSamples; ++i)
    samples[i] = static_cast<gsm_signal>((static_cast<int>(source[i]) - voice::kSilence) << 8);
  gsm_encode(encoder_, samples, target);
  gsm_encode(encoder_, samples + kFrameSamples, target + kFirstFrameBytes);
  return static_cast<int>(voice::kGsmBlockSize);
}

int CGsmCodec::Decompress(const BYTE* source, int sourceLength, BYTE* target, int targetLength) {
  if (!open_ || !source || !target || sourceLength < static_cast<int>(voice::kGsmBlockSize) ||
      targetLength < static_cast<int>(voice::kBlockSamples))
    return 0;
  // gsm_decode takes a non-const frame; it only reads it.
  BYTE block[voice::kGsmBlockSize];
  std::copy(source, source + voice::kGsmBlockSize, block);
  gsm_signal samples[voice::kBlockSamples];
  // The decoder splits the pair the other way round from the encoder: the first call reads 33
  // bytes and keeps half of the last one for the second call, which therefore starts at byte 33,
  // not 32.
  if (gsm_decode(decoder_, block, samples) != 0 ||
      gsm_decode(decoder_, block + 33, samples + kFrameSamples) != 0)
    return 0;
  // Keeps the high byte only; -32768 gives 0 and 32767 gives 255, so no clamping is needed.
  for (std::size_t i = 0; i < voice::kBlockSamples; ++i)
    target[i] = static_cast<BYTE>((samples[i] >> 8) + voice::kSilence);
  return static_cast<int>(voice::kBlockSamples);
}

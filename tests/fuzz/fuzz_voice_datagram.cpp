// A received voice datagram: the acceptance test, then the decoder.
#include <cstdint>

#include "GsmCodec.h"
#include "VoicePacket.h"

// Only a datagram the acceptance test takes reaches the decoder, whose static codec, once open, is
// reused by later inputs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::uint32_t kOwn = 0x7F000002, kPeer = 0x7F000003;
  if (!voice::AcceptVoiceDatagram(data, static_cast<int>(size), kPeer, kOwn, kPeer)) return 0;
  static CGsmCodec codec;
  if (!codec.IsOpen() && (!codec.FindDriver() || !codec.Open())) return 0;
  BYTE block[voice::kBlockSamples];
  // The input's size is not passed on, so a full block after the header rests on the acceptance
  // test.
  codec.Decompress(data + voice::kHeaderSize, voice::kGsmBlockSize, block, sizeof block);
  return 0;
}

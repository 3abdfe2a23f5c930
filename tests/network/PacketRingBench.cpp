// Throughput of the frame cutter on 30-byte frames, fed in 1024-byte reads
// as the connection receives them.
#include <benchmark/benchmark.h>

#include <vector>

#include "PacketRing.h"

namespace {

// Feeds a prebuilt stream of 30-byte frames through one CPacketRing in fixed-size chunks, with a
// receiver that just counts them and keeps the compiler from dropping the work.
struct Counter : IFrameReceiver {
  long frames = 0;
  void OnPacketReceived(BYTE* frame, int length) override {
    benchmark::DoNotOptimize(frame);
    ++frames;
  }
};

void BM_CutThirtyByteFrames(benchmark::State& state) {
  const int chunk = static_cast<int>(state.range(0));
  std::vector<BYTE> stream;
  for (int i = 0; i < 30 * 1024; ++i) {
    std::vector<BYTE> f(30, static_cast<BYTE>(i));
    f[0] = 0xF1;
    f[1] = 30;
    f[29] = 0xF2;
    stream.insert(stream.end(), f.begin(), f.end());
  }
  CPacketRing ring;
  Counter counter;
  for (auto _ : state) {
    // The stream's 921600 bytes make exactly 900 chunks of 1024 or 225 of 4096, so every iteration
    // ends on a frame's end.
    for (std::size_t at = 0; at + chunk <= stream.size(); at += chunk)
      ring.AssemblePackets(stream.data() + at, chunk, counter);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long>(stream.size() / chunk * chunk));
}
BENCHMARK(BM_CutThirtyByteFrames)->Arg(1024)->Arg(4096);

}  // namespace

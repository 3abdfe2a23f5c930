// Measures the response time of one server line with a single ICMP echo
// request, on a worker thread of its own.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

#include "platform/types.h"

class CLinePinger {
 public:
  static constexpr int kRequestSize = 44;  // 12 header bytes, 32 data bytes
  static constexpr int kTimeoutMs = 1000;
  static constexpr std::int32_t kNotStartedTime = 400;
  static constexpr std::int32_t kNoAnswer = 10000;

  CLinePinger() = default;
  // Waits for the worker, which gives up at once if it is still waiting for
  // its turn.
  ~CLinePinger();
  CLinePinger(const CLinePinger&) = delete;
  CLinePinger& operator=(const CLinePinger&) = delete;

  // Starts the one ping of this pinger; the response time reads kNoAnswer
  // until a reply from `address` arrives.
  void Start(const char* address);
  bool IsStarted() const { return started_; }
  // Milliseconds, kNoAnswer while no reply has come.
  std::int32_t ResponseTime() const { return responseTime_.load(std::memory_order_relaxed); }
  // 1 (fastest) to 10 for the current response time.
  BYTE GetQualityLevel();

  // The Internet checksum: 16-bit little-endian words, carries folded twice.
  static WORD Checksum(const BYTE* bytes, std::size_t length);
  // The quality level of a response time in ms.
  static BYTE QualityLevelOf(std::uint32_t ms);
  // The echo request with `sequence`, its checksum filled in.
  static void BuildEchoRequest(WORD identifier, WORD sequence, BYTE (&request)[kRequestSize]);

 private:
  void ThreadProc();
  void PingOnce();

  BYTE qualityLevel_ = 0;
  bool started_ = false;
  std::string address_;
  WORD sequence_ = 0;
  std::atomic<std::int32_t> responseTime_{kNotStartedTime};
  std::atomic<bool> stopping_{false};
  std::thread worker_;
};

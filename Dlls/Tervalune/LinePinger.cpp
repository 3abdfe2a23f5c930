#include "LinePinger.h"

#include "common/ByteOrder.h"
#include "platform/net.h"
#include "platform/system.h"

namespace {

// One pinger at a time opens its socket and pings: every raw socket sees
// every echo reply.
std::atomic_flag gBusy = ATOMIC_FLAG_INIT;

constexpr BYTE kEchoRequest = 8;
constexpr BYTE kEchoReply = 0;
constexpr int kReplyBufferSize = 1024;

// Tells this process's echo requests from other programs' ones: the low 16
// bits of the process id.
WORD ProcessIdentifier() { return static_cast<WORD>(plat::GetCurrentProcessId() & 0xFFFF); }

}  // namespace

CLinePinger::~CLinePinger() {
  stopping_ = true;
  if (worker_.joinable()) worker_.join();
}

void CLinePinger::Start(const char* address) {
  if (started_) return;
  sequence_ = 0;
  started_ = true;
  responseTime_ = kNoAnswer;
  address_ = address ? address : "";
  worker_ = std::thread(&CLinePinger::ThreadProc, this);
}

BYTE CLinePinger::GetQualityLevel() {
  qualityLevel_ = QualityLevelOf(static_cast<std::uint32_t>(ResponseTime()));
  return qualityLevel_;
}

WORD CLinePinger::Checksum(const BYTE* bytes, std::size_t length) {
  std::uint32_t sum = 0;
  std::size_t i = 0;
  for (; i + 1 < length; i += 2) sum += common::LoadU16(bytes + i);
  if (i < length) sum += bytes[i];
  sum = (sum >> 16) + (sum & 0xFFFF);
  sum += sum >> 16;
  return static_cast<WORD>(~sum);
}

BYTE CLinePinger::QualityLevelOf(std::uint32_t ms) {
  static constexpr std::uint32_t kLimits[] = {20, 60, 100, 120, 160, 200, 280, 360, 400};
  BYTE level = 1;
  for (std::uint32_t limit : kLimits) {
    if (ms < limit) return level;
    ++level;
  }
  return level;
}

void CLinePinger::BuildEchoRequest(WORD identifier, WORD sequence, BYTE (&request)[kRequestSize]) {
  request[0] = kEchoRequest;
  request[1] = 0;
  common::StoreU16(request + 2, 0);
  common::StoreU16(request + 4, identifier);
  common::StoreU16(request + 6, sequence);
  common::StoreU32(request + 8, 0);
  for (int i = 12; i < kRequestSize; ++i) request[i] = 'E';
  common::StoreU16(request + 2, Checksum(request, kRequestSize));
}

void CLinePinger::ThreadProc() {
  while (gBusy.test_and_set(std::memory_order_acquire)) {
    if (stopping_) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  PingOnce();
  gBusy.clear(std::memory_order_release);
}

// Sends one echo request and waits up to the time-out for its own reply: an
// echo reply from the line's address with this process's identifier and the
// request's sequence number. Anything else (another line's late reply, other
// ICMP traffic) is skipped. Without a reply the time stays kNoAnswer.
void CLinePinger::PingOnce() {
  std::uint32_t ip = 0;
  if (!plat::net::ResolveHost(address_.c_str(), &ip)) return;
  plat::net::Socket s = plat::net::CreateIcmp();
  if (s == plat::net::kInvalidSocket) return;
  plat::net::SetTimeouts(s, kTimeoutMs, kTimeoutMs);

  WORD sequence = sequence_++;
  BYTE request[kRequestSize];
  BuildEchoRequest(ProcessIdentifier(), sequence, request);
  DWORD sentAt = plat::GetTickCount();
  if (plat::net::SendTo(s, request, kRequestSize, plat::net::Address{ip, 0}) == kRequestSize) {
    BYTE reply[kReplyBufferSize];
    while (!stopping_) {
      DWORD waited = plat::GetTickCount() - sentAt;
      if (waited >= static_cast<DWORD>(kTimeoutMs) ||
          !plat::net::WaitReadable(s, kTimeoutMs - static_cast<int>(waited)))
        break;
      plat::net::Address from;
      int n = plat::net::RecvFrom(s, reply, sizeof reply, &from);
      if (n <= 0) break;
      int header = (reply[0] & 0x0F) * 4;
      if (from.ip != ip || n < header + 8) continue;
      const BYTE* icmp = reply + header;
      if (icmp[0] == kEchoReply && common::LoadU16(icmp + 4) == ProcessIdentifier() &&
          common::LoadU16(icmp + 6) == sequence) {
        responseTime_ = static_cast<std::int32_t>(plat::GetTickCount() - sentAt);
        break;
      }
    }
  }
  plat::net::Close(s);
}

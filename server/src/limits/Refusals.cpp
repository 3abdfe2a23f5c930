#include "limits/Refusals.h"

#include "Log.h"

namespace server {
namespace {

constexpr int kLoggedPerConnection = 20;
constexpr std::int64_t kBurstMs = 60 * 1000;

}  // namespace

void RefusalLog::Log(const std::string& who, const char* what) {
  ++count_;
  if (count_ > kLoggedPerConnection) return;
  if (count_ == kLoggedPerConnection)
    server::Log("%s: refused %s; its further refusals are not logged", who.c_str(), what);
  else server::Log("%s: refused %s", who.c_str(), what);
}

void RefusalBursts::End(const std::string& address, const Burst& burst) const {
  if (burst.unlogged > 0)
    Log("%s from %s: %d more refused", what_.c_str(), Printable(address).c_str(), burst.unlogged);
}

void RefusalBursts::Refused(const std::string& address, std::int64_t nowMs, const std::string& line) {
  auto found = bursts_.find(address);
  if (found != bursts_.end() && nowMs - found->second.startMs >= kBurstMs) {
    End(address, found->second);
    bursts_.erase(found);
    found = bursts_.end();
  }
  if (found != bursts_.end()) {
    ++found->second.unlogged;
    return;
  }
  if (bursts_.size() >= maxKeys_) {
    std::erase_if(bursts_, [&](const auto& entry) {
      if (nowMs - entry.second.startMs < kBurstMs) return false;
      End(entry.first, entry.second);
      return true;
    });
    // Bursts from this many addresses at once: the others go unlogged.
    if (bursts_.size() >= maxKeys_) return;
  }
  bursts_.emplace(address, Burst{nowMs, 0});
  Log("%s", line.c_str());
}

void RefusalBursts::Served(const std::string& address) {
  if (bursts_.empty()) return;
  auto found = bursts_.find(address);
  if (found == bursts_.end()) return;
  End(address, found->second);
  bursts_.erase(found);
}

}  // namespace server

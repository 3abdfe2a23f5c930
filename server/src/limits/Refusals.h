// Refusals in the log: each once, with the connection or the address, and
// never so many that a hostile peer fills the log.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace server {

// One connection's refusals: the first 20 are logged, the 20th saying that
// the further ones are not.
class RefusalLog {
 public:
  // `who`: the connection, as Session::Describe gives it.
  void Log(const std::string& who, const char* what);
  int Count() const { return count_; }

 private:
  int count_ = 0;
};

// Refusals that come in bursts from one address (connections past a limit,
// server-list requests past their rate): the first of a burst is logged, the
// others are counted, and their number is logged when the burst ends (the
// address is served again, or a minute has passed since the first).
class RefusalBursts {
 public:
  // `what`: what is refused, plural ("connections").
  explicit RefusalBursts(std::string what, std::size_t maxKeys = 4096)
      : what_(std::move(what)), maxKeys_(maxKeys) {}
  // Logs `line` when this is the first refusal of a burst from `address`.
  void Refused(const std::string& address, std::int64_t nowMs, const std::string& line);
  // `address` was served: its burst, if any, ends.
  void Served(const std::string& address);

 private:
  struct Burst {
    std::int64_t startMs = 0;
    int unlogged = 0;
  };
  void End(const std::string& address, const Burst& burst) const;

  std::string what_;
  std::size_t maxKeys_;
  std::unordered_map<std::string, Burst> bursts_;
};

}  // namespace server

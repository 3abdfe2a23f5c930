/*
 * Counts open connections in all and by address. Each admitted connection must be released once,
 * with the same address; refused ones are not counted.
 */
#include "limits/Connections.h"

namespace server {

ConnectionCounter::Verdict ConnectionCounter::Admit(const std::string& address) {
  if (total_ >= limits_.connections) return Verdict::kTooMany;
  int& count = byAddress_[address];
  if (count >= limits_.connectionsPerAddress) return Verdict::kTooManyFromAddress;
  ++count;
  ++total_;
  return Verdict::kAdmitted;
}

void ConnectionCounter::Release(const std::string& address) {
  auto found = byAddress_.find(address);
  if (found == byAddress_.end()) return;
  --total_;
  // Dropping an address at 0 keeps the map from growing with past visitors.
  if (--found->second == 0) byAddress_.erase(found);
}

}  // namespace server

// The server-list reply parser and the tables built from its replies.
#include <cstdint>

#include "ServerList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  serverlist::Tables tables;
  if (auto reply = serverlist::ParseReply(data, size)) tables.Apply(*reply);
  return 0;
}

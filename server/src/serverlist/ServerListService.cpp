#include "serverlist/ServerListService.h"

#include "Log.h"
#include "protocol/ServerList.h"

namespace server {

std::vector<protocol::Bytes> ServerListService::Answer(std::span<const std::uint8_t> request,
                                                       const std::string& localAddress,
                                                       const std::string& sourceAddress) {
  if (!protocol::DecodeServerListRequest(request)) return {};
  const std::int64_t now = clock_.NowMs();
  if (!bySource_.Take(sourceAddress, now)) {
    refusals_.Refused(sourceAddress, now,
                      "server list: refused requests from " + Printable(sourceAddress) + ": more than " +
                          std::to_string(perSource_.count) + " in " + std::to_string(perSource_.seconds) +
                          " s");
    return {};
  }
  refusals_.Served(sourceAddress);
  const std::string& address = lineAddress_.empty() ? localAddress : lineAddress_;
  ++batch_;
  return {protocol::EncodeGameServerReply({name_, address, static_cast<std::uint32_t>(online_()), batch_}),
          protocol::EncodeLineReply({address, batch_})};
}

}  // namespace server

#include "serverlist/ServerListService.h"

#include "protocol/ServerList.h"

namespace server {

std::vector<protocol::Bytes> ServerListService::Answer(std::span<const std::uint8_t> request,
                                                       const std::string& localAddress) {
  if (!protocol::DecodeServerListRequest(request)) return {};
  const std::string& address = lineAddress_.empty() ? localAddress : lineAddress_;
  ++batch_;
  return {protocol::EncodeGameServerReply({name_, address, static_cast<std::uint32_t>(online_()), batch_}),
          protocol::EncodeLineReply({address, batch_})};
}

}  // namespace server

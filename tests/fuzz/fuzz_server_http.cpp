// The server's web board request reader, fed in chunks whose size the first
// byte chooses, and the form reader and escaping over what it read.
#include <cstdint>
#include <span>

#include "web/Http.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t chunk = data[0] % 64 + 1;
  std::span<const std::uint8_t> input(data + 1, size - 1);
  server::web::HttpRequestReader reader;
  server::web::HttpRequest request;
  while (!input.empty()) {
    const std::size_t take = input.size() < chunk ? input.size() : chunk;
    const auto result = reader.Add(input.first(take), &request);
    input = input.subspan(take);
    if (result == server::web::HttpRequestReader::Result::kRequest) {
      server::web::ParseForm(request.query);
      if (auto form = server::web::ParseForm(request.body))
        for (const auto& [name, value] : *form) server::web::HtmlEscape(value);
    }
    if (result != server::web::HttpRequestReader::Result::kNeedMore) break;
  }
  return 0;
}

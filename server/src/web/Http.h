// Just enough HTTP/1.1 for the web board: one request per connection (the
// answer closes it), read with bounds on every part, and answers built whole.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace server::web {

// The most a request's head (request line and headers) and body may hold.
inline constexpr std::size_t kMaxHead = 8 * 1024;
inline constexpr std::size_t kMaxBody = 16 * 1024;

struct HttpRequest {
  std::string method;
  std::string path;                            // the target up to '?'
  std::string query;                           // after '?', as sent
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

// Reads one request from bytes that arrive in chunks.
class HttpRequestReader {
 public:
  enum class Result {
    kRequest,   // whole: in `request`
    kNeedMore,  // all the bytes were taken
    kBad,       // not a request this server reads (400)
    kTooLarge,  // a head or body past the bounds (413)
  };
  Result Add(std::span<const std::uint8_t> bytes, HttpRequest* request);

 private:
  Result ReadHead(HttpRequest* request);

  std::string buffer_;
  bool headRead_ = false;
  std::size_t bodyLength_ = 0;
  HttpRequest pending_;
};

struct HttpResponse {
  int status = 200;
  std::string body;                                       // HTML unless said otherwise
  std::string contentType = "text/html; charset=euc-kr";  // the game's text is CP949
  std::string location;                                   // for a redirection

  static HttpResponse Html(int status, std::string body);
  // 303: the browser goes on to `location` with a GET.
  static HttpResponse SeeOther(std::string location);
};

// The whole answer: status line, headers (Connection: close) and body.
std::string FormatResponse(const HttpResponse& response);

// The fields of an application/x-www-form-urlencoded text (a query or a
// posted form); nothing when an escape is broken. A field named twice keeps
// its first value.
std::optional<std::map<std::string, std::string>> ParseForm(std::string_view text);

// Text fit to stand in HTML: & < > " ' written as entities.
std::string HtmlEscape(std::string_view text);

}  // namespace server::web

/*
 * Turns the bytes of a connection into one request, and an answer into bytes. Add gathers chunks
 * in buffer_ until ReadHead finds the blank line, fills pending_ and sets bodyLength_; later
 * chunks then count towards the body, and a whole request is moved out and the reader reset. The
 * reader leaves escapes as sent, so ParseForm takes a query or a posted body apart afterwards.
 * Answers are built by Html or SeeOther and written out by FormatResponse; outside text needs
 * HtmlEscape before it goes into a page.
 */
#include "web/Http.h"

#include <algorithm>
#include <charconv>

namespace server::web {
namespace {

// Changes ASCII letters alone, whatever the locale: 'A' (65) + 32 is 'a' (97), and bytes of
// two-byte characters above 127 pass unchanged.
std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return lower;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 303: return "See Other";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Content Too Large";
    case 503: return "Service Unavailable";
    default: return "Error";
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes one name or value: '+' is a space and "%41" is the byte 0x41, 'A'. The result is raw
// bytes, which may include a zero or half of a two-byte character.
std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%') {
      // Both digits must lie inside the text: "%41" passes with i = 0 and size 3, while "%4" is
      // refused before text[i + 2] is read.
      if (i + 2 >= text.size()) return std::nullopt;
      const int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

// A chunk may end anywhere, even inside the blank line, so the caller feeds on while this says
// kNeedMore. `request` is written just before kRequest is returned; after kBad or kTooLarge the
// reader is not reset.
HttpRequestReader::Result HttpRequestReader::Add(std::span<const std::uint8_t> bytes, HttpRequest* request) {
  buffer_.append(bytes.begin(), bytes.end());
  if (!headRead_) {
    const Result head = ReadHead(&pending_);
    // From ReadHead, kRequest means that the head is done; the body may still be on its way, or
    // already in buffer_ behind it.
    if (head != Result::kRequest) return head;
  }
  if (buffer_.size() > bodyLength_) return Result::kBad;  // more than one request
  if (buffer_.size() < bodyLength_) return Result::kNeedMore;
  pending_.body = std::move(buffer_);
  // A moved-from string has no promised content, so it is emptied before the reader's next use.
  buffer_.clear();
  *request = std::move(pending_);
  pending_ = HttpRequest{};
  headRead_ = false;
  bodyLength_ = 0;
  return Result::kRequest;
}

HttpRequestReader::Result HttpRequestReader::ReadHead(HttpRequest* request) {
  const std::size_t end = buffer_.find("\r\n\r\n");
  // The bound is tested while the end is still missing too, so a head that never ends cannot make
  // buffer_ grow without limit.
  if (end == std::string::npos) return buffer_.size() > kMaxHead ? Result::kTooLarge : Result::kNeedMore;
  if (end > kMaxHead) return Result::kTooLarge;
  const std::string head = buffer_.substr(0, end);
  // Drops the head and its four-byte blank line; what stays in buffer_ is body, which Add compares
  // with bodyLength_.
  buffer_.erase(0, end + 4);
  std::string_view rest(head);
  const std::size_t lineEnd = std::min(rest.find("\r\n"), rest.size());
  const std::string_view line = rest.substr(0, lineEnd);
  rest.remove_prefix(std::min(lineEnd + 2, rest.size()));
  // METHOD SP target SP HTTP/1.x
  const std::size_t first = line.find(' '), last = line.rfind(' ');
  if (first == std::string_view::npos || first == last || line.substr(last + 1).substr(0, 7) != "HTTP/1.")
    return Result::kBad;
  request->method = std::string(line.substr(0, first));
  const std::string_view target = line.substr(first + 1, last - first - 1);
  if (target.empty() || target[0] != '/') return Result::kBad;
  const std::size_t question = target.find('?');
  // Without a '?' the position is npos, and substr then gives the whole target.
  request->path = std::string(target.substr(0, question));
  if (question != std::string_view::npos) request->query = std::string(target.substr(question + 1));
  while (!rest.empty()) {
    const std::size_t next = std::min(rest.find("\r\n"), rest.size());
    const std::string_view header = rest.substr(0, next);
    rest.remove_prefix(std::min(next + 2, rest.size()));
    const std::size_t colon = header.find(':');
    if (colon == std::string_view::npos || colon == 0) return Result::kBad;
    // emplace keeps the first of two headers with the same name. Lower-case names let the lookups
    // below match however the client spelled them.
    request->headers.emplace(Lower(Trim(header.substr(0, colon))),
                             std::string(Trim(header.substr(colon + 1))));
  }
  if (request->headers.count("transfer-encoding")) return Result::kBad;  // only a stated length is read
  if (auto length = request->headers.find("content-length"); length != request->headers.end()) {
    const std::string& text = length->second;
    std::size_t value = 0;
    // from_chars takes no sign or space for an unsigned value and reports overflow; the test of
    // `at` refuses trailing text, so "12a" is bad rather than 12.
    auto [at, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || at != text.data() + text.size()) return Result::kBad;
    if (value > kMaxBody) return Result::kTooLarge;
    bodyLength_ = value;
  }
  headRead_ = true;
  return Result::kRequest;
}

HttpResponse HttpResponse::Html(int status, std::string body) {
  HttpResponse response;
  response.status = status;
  response.body = std::move(body);
  return response;
}

HttpResponse HttpResponse::SeeOther(std::string location) {
  HttpResponse response;
  response.status = 303;
  response.location = std::move(location);
  return response;
}

std::string FormatResponse(const HttpResponse& response) {
  std::string text = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n";
  text += "Content-Type: " + response.contentType + "\r\n";
  // Counts bytes, not characters, so the body must already be in the page's encoding here.
  text += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
  if (!response.location.empty()) text += "Location: " + response.location + "\r\n";
  // The pages run nothing and may be framed by nobody.
  text +=
      "Content-Security-Policy: default-src 'none'; style-src 'unsafe-inline'; form-action 'self'; "
      "frame-ancestors 'none'\r\n";
  text += "X-Content-Type-Options: nosniff\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n";
  return text + response.body;
}

// "a=1&&b&a=2" gives a = "1" and b = "": empty pairs are skipped, a name without '=' has an empty
// value, and emplace ignores the second a.
std::optional<std::map<std::string, std::string>> ParseForm(std::string_view text) {
  std::map<std::string, std::string> fields;
  while (!text.empty()) {
    const std::size_t amp = std::min(text.find('&'), text.size());
    const std::string_view pair = text.substr(0, amp);
    text.remove_prefix(std::min(amp + 1, text.size()));
    if (pair.empty()) continue;
    const std::size_t equals = std::min(pair.find('='), pair.size());
    std::optional<std::string> name = Unescape(pair.substr(0, equals));
    std::optional<std::string> value =
        Unescape(equals < pair.size() ? pair.substr(equals + 1) : std::string_view());
    if (!name || !value) return std::nullopt;
    fields.emplace(std::move(*name), std::move(*value));
  }
  return fields;
}

// Works byte by byte, which suits CP949: the second byte of a character is a letter or above 127,
// so it cannot be mistaken for one of the five marks.
std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace server::web

// The solo-mission build's wait notice, a text of its own.
#include <string>

namespace prompt {
std::string NoticeText() { return "서버와 연결중입니다. \n잠시만 기다려 주십시요."; }
}  // namespace prompt

// Tells the user that the connection to the server was lost.
#include "NoticeProgram.h"

int main() {
  return RunNoticeProgram(
      NoticeLayout{"서버와 연결 실패", "서버와의 접속이 끊겼습니다.", 115, 47, 32, 26, 12, 6, 92, 10});
}

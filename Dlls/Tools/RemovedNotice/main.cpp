// Tells the user that the server ended the connection at the user's request.
#include "NoticeProgram.h"

int main() {
  return RunNoticeProgram(NoticeLayout{"Disconnect", "사용자의 요구에 의해서 접속이 끊겼습니다.", 163, 47, 56,
                                       28, 10, 9, 142, 12});
}

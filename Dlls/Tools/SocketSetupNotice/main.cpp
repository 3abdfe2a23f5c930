// Tells the user that the network library could not be started.
#include "NoticeProgram.h"

int main() {
  return RunNoticeProgram(NoticeLayout{"SocketSetupNotice",
                                       "Winsock 2를 설치하시기 바랍니다. 자료실에서 다운 받을 수 있습니다.",
                                       135, 51, 42, 31, 11, 7, 112, 18});
}

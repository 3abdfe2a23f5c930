// Tells the user that the game server could not be reached.
#include "NoticeProgram.h"

int main() {
  return RunNoticeProgram(NoticeLayout{"ServerAbsentNotice",
                                       "서버에 접속할 수 없습니다. 잠시 후 다시 시도해 주십시요.", 150, 47,
                                       50, 26, 10, 7, 130, 12});
}

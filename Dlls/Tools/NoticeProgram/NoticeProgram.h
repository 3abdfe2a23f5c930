// A notice program: one modal dialog with a fixed text and an OK button; the
// program ends when the dialog is closed (OK, Enter, Escape or the close box).
#pragma once

#include "platform/window.h"

struct NoticeLayout {
  const char* caption;  // CP949
  const char* text;     // CP949
  int cx, cy;           // dialog size
  int buttonX, buttonY;
  int textX, textY, textCx, textCy;
};

// Shows the notice and returns the program's exit code. Headless, the notice
// is written to standard error as "messagebox: <caption> | <text>" and its
// OK button is pressed.
int RunNoticeProgram(const NoticeLayout& layout);

// The error and report log of a module: error boxes, an accumulated error
// text, names of the graphics layer's result codes and hexadecimal dumps of
// packets into "Report.txt".
//
// Each module holds one instance as a global object; constructing it empties
// "Error.txt" and "Report.txt" in the working directory. Damaged data files
// are noted in "Error.txt" without a box (LogOnce).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/types.h"

class CErrorLog {
 public:
  CErrorLog();
  ~CErrorLog() = default;
  CErrorLog(const CErrorLog&) = delete;
  CErrorLog& operator=(const CErrorLog&) = delete;

  // Appends the text and a line feed to the accumulated text.
  void AddError(const std::string& text);
  std::string GetText() const { return text_; }
  std::size_t GetLength() const { return text_.size(); }

  // The accumulated text in a box owned by `owner`, or "에러가 없습니다."
  // when there is none.
  void ShowAll(HWND owner) const;

  // A box over the main window with the text, caption "Error" and the stop
  // icon; returns when the user closes it.
  static void ShowError(const std::string& text);
  // The platform's text of the last failure in the application's box.
  static void ShowLastError();
  // Symbolic name of a graphics-layer result code.
  static std::string GetDxErrorText(std::int32_t code);
  // A failed code (non-zero) is shown and ends the program through the quit
  // message with exit code 1.
  static void CheckDxResult(std::int32_t code);
  // Appends the text and a line feed to "Error.txt" the first time this
  // module logs that text; later calls with the same text add nothing, so a
  // damaged file read frame by frame is noted once.
  static void LogOnce(const std::string& text);
  // Takes an error text and records nothing.
  static void ReportError(const std::string& text) {}
  // Appends a hexadecimal dump of the bytes to "Report.txt".
  static void DumpPacket(const BYTE* bytes, std::size_t length);

 private:
  std::string text_;
};

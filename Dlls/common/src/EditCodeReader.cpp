/*
 * Reads a packed text file whole and has DecodeFile unpack it; an unreadable file and a refused
 * format show different messages, and both give null.
 */
#include "common/EditCodeReader.h"

#include "common/AppMessage.h"
#include "platform/system.h"

std::unique_ptr<char[]> CEditCodeReader::ReadFile(const std::string& path) {
  std::vector<BYTE> bytes;
  if (!plat::ReadWholeFile(path, &bytes)) {
    common::ShowAppMessage(path + " : 이 화일이 존재하지 않습니다.");
    return nullptr;
  }
  std::unique_ptr<char[]> text = DecodeFile(bytes.data(), bytes.size());
  if (!text) common::ShowAppMessage("이것은 EditCoder의 화일이 아닙니다.");
  return text;
}

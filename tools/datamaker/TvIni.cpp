// TV.ini in the game folder, pointing at a server on this machine (the main
// program moves it into the Windows directory at start-up). The server-list
// service listens on 127.0.0.2: the client binds the service's port number
// itself, on the address its datagrams leave from (127.0.0.1). The board and
// help pages are the game server's web board (its first port + 300).
#include "DataWriter.h"
#include "platform/system.h"

namespace datamaker {
namespace {

struct IniValue {
  const char* section;
  const char* key;
  const char* value;
};

constexpr IniValue kValues[] = {
    {"Server List IP", "IP", "127.0.0.2"},
    {"Server List IP", "Port", "4100"},
    {"Newuser IP", "IP", "127.0.0.1"},
    {"Newuser IP", "Port", "4200"},
    {"SelectLine", "IP", "127.0.0.1"},
    {"SelectLine", "Port", "4000"},
    {"Screen", "FullScreen", "0"},
    {"Config", "Sreen Resolution", "2"},
    {"UserInfo", "GameID", ""},
    {"Web", "Board", "http://127.0.0.1:4300/board/"},
    {"Web", "Help", "http://127.0.0.1:4300/help/"},
};

bool WriteTvIni() {
  const char* path = ".\\TV.ini";
  plat::DeleteFile(path);
  for (const IniValue& v : kValues)
    if (!plat::WritePrivateProfileString(v.section, v.key, v.value, path)) return false;
  return true;
}

const bool registered = RegisterDataWriter("TV.ini", 30, &WriteTvIni);

}  // namespace
}  // namespace datamaker

/*
 * Runs the server selection as a modal dialog driven by window messages. Initialisation opens the
 * UDP socket, sends the first request and starts the timer. Arriving datagrams only fill the
 * tables; the timer tick does the rest, repeating the request while nothing has answered, starting
 * pingers and rebuilding the list. Connect or a double-click stores the choice in TV.ini, and the
 * dialog's result tells the caller how it ended.
 */
#include "ServerSelectDialog.h"

#include <string>

#include "tervalune/Messages.h"
#include "StringTable.h"
#include "common/AppMessage.h"
#include "platform/system.h"

namespace {

const plat::DialogTemplate& DialogTemplate() {
  static const plat::DialogTemplate tmpl{
      "가장 빠른 서버를 찾고 있습니다...",
      "굴림",
      10,
      179,
      108,
      {
          {WC_BUTTON, "&Connect", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 110, 68, 50, 14},
          {WC_BUTTON, "C&ancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 110, 85, 50, 14},
          {WC_LISTBOX, "", CServerSelectDialog::kListId,
           LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 3, 17, 84, 84},
          {WC_STATIC, "원하는 라인을 선택하여 주십시요. Ping수치는 낮을 수록 속도가 빠릅니다.", -1, SS_LEFT,
           97, 18, 79, 27},
          {WC_STATIC, "서버리스트", -1, SS_LEFT, 7, 5, 34, 8},
          {WC_EDIT, "", CServerSelectDialog::kFastestTextId, ES_READONLY | ES_AUTOHSCROLL | WS_BORDER, 90, 50,
           88, 11},
      }};
  return tmpl;
}

void WriteProfile(const char* section, const std::string& key, const std::string& value) {
  plat::WritePrivateProfileString(section, key.c_str(), value.c_str(), "TV.ini");
}

}  // namespace

CServerSelectDialog::CServerSelectDialog() : plat::Dialog(DialogTemplate()) {}

bool CServerSelectDialog::OnInitDialog() {
  if (!ConnectServerList()) {
    plat::MessageBox(hwnd(), MainText(kTextCannotConnect).c_str(), common::kApplicationTitle, MB_OK);
    // The modal loop is not running yet: end through Cancel once it is.
    openFailed_ = true;
    // With openFailed_ set, OnCancel turns this posted Cancel into kOpenFailed. No timer runs on
    // this path.
    plat::PostMessage(hwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return false;
  }
  selectedLine_ = 0;
  // Connect stays disabled until a tick finds a best line.
  plat::EnableWindow(GetDlgItem(IDOK), false);
  SendListRequest();
  plat::SetTimer(hwnd(), kTimerId, kTimerMs);
  return true;
}

bool CServerSelectDialog::ConnectServerList() {
  char address[101] = {};
  plat::GetPrivateProfileString("Server List IP", "IP", "", address, sizeof address, "TV.ini");
  int port = static_cast<int>(plat::GetPrivateProfileInt("Server List IP", "Port", 0, "TV.ini"));
  // A missing Port entry reads as 0 and so fails here like any number out of range, before a
  // socket is opened.
  if (port < 1 || port > 65535) return false;
  return udp_.Open(hwnd(), port, address);
}

void CServerSelectDialog::SendListRequest() {
  auto request = serverlist::MakeRequest(plat::GetTickCount());
  udp_.SendTo(request.data(), static_cast<int>(request.size()));
}

void CServerSelectDialog::OnServerListDatagram(const BYTE* datagram, int length) {
  // A negative length must stop here, since the cast to size_t below would turn it into a huge
  // size.
  if (!datagram || length <= 0) return;
  // A datagram that does not parse leaves answered_ unset, so requests go on and the wait still
  // counts.
  if (auto reply = serverlist::ParseReply(datagram, static_cast<std::size_t>(length))) {
    tables_.Apply(*reply);
    answered_ = true;
  }
}

void CServerSelectDialog::OnTimer(UINT id) {
  if (id != kTimerId) return;
  if (!answered_) {
    // The tenth silent tick gives up, about 30 seconds after opening at 3000 ms a tick. Ticks 1 to
    // 9 each resend, which with the first request makes ten.
    if (++unansweredTicks_ >= kReplyWaitTicks) {
      // The timer goes first because the message box runs its own message loop, where further
      // ticks would open more boxes.
      plat::KillTimer(hwnd(), kTimerId);
      plat::MessageBox(hwnd(), MainText(kTextCannotConnect).c_str(), common::kApplicationTitle, MB_OK);
      EndDialog(kNoReply);
      return;
    }
    SendListRequest();
  }
  HWND list = GetDlgItem(kListId);
  plat::SendMessage(list, LB_RESETCONTENT, 0, 0);
  auto& lines = tables_.lines;
  for (int i = 0; i < lines.count; ++i) {
    // Pinger i belongs to line i. Lines can arrive between ticks, so each is started on the first
    // tick that sees it.
    if (!pingers_[i].IsStarted()) pingers_[i].Start(lines.entries[i].address.c_str());
    lines.entries[i].responseTime = pingers_[i].ResponseTime();
  }
  serverlist::LineListView view = serverlist::BuildLineList(lines);
  for (int i = 0; i < lines.count; ++i) {
    plat::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(view.texts[i].c_str()));
    // The reset dropped the selection; this restores it once row selectedLine_ has been added.
    plat::SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(selectedLine_), 0);
  }
  // A negative best leaves the text, selection and button as they were. Rows count from 0 but the
  // text from 1, so row 2 is shown as 3.
  if (view.best >= 0) {
    plat::SetWindowText(GetDlgItem(kFastestTextId), FormatMainText(kTextFastestLine, view.best + 1).c_str());
    plat::SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(view.best), 0);
    selectedLine_ = view.best;
    plat::EnableWindow(GetDlgItem(IDOK), true);
  }
}

int CServerSelectDialog::ListSelection() const {
  LRESULT index = plat::SendMessage(GetDlgItem(kListId), LB_GETCURSEL, 0, 0);
  return index == LB_ERR ? -1 : static_cast<int>(index);
}

bool CServerSelectDialog::OnCommand(int id, int notification, HWND control) {
  if (id != kListId) return false;
  int selection = ListSelection();
  if (selection < 0 || selection >= tables_.lines.count) return true;
  if (notification == static_cast<int>(LBN_SELCHANGE)) {
    selectedLine_ = selection;
  } else if (notification == static_cast<int>(LBN_DBLCLK)) {
    selectedLine_ = selection;
    // A double-click bypasses the Connect button and its disabled state, so the line's own answer
    // is checked here.
    if (tables_.lines.entries[selection].responseTime != serverlist::kNoAnswer) OnOK();
  }
  return true;
}

void CServerSelectDialog::OnCancel() { EndDialog(openFailed_ ? kOpenFailed : IDCANCEL); }

void CServerSelectDialog::OnOK() {
  WriteProfile("SelectLine", "IP", tables_.lines.entries[selectedLine_].address);
  WriteProfile("SelectLine", "Port", "4000");  // the game server's port is fixed
  const auto& servers = tables_.servers;
  // Keys are numbered from 0: two servers give a total of 2 and Name0 and Name1. Higher keys left
  // by a longer list are not removed, so the total marks which ones count.
  WriteProfile("GameServerList", "TotalNumGameID", std::to_string(servers.count));
  for (int i = 0; i < servers.count; ++i) {
    const serverlist::GameServerEntry& entry = servers.entries[i];
    std::string n = std::to_string(i);
    WriteProfile("GameServerList", "Name" + n, entry.name);
    WriteProfile("GameServerList", "Address" + n, entry.address);
    WriteProfile("GameServerList", "UserNum" + n, std::to_string(entry.userCount));
  }
  EndDialog(IDOK);
}

LRESULT CServerSelectDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SERVERLIST_DATAGRAM:
      // The parser copies the texts into strings, so the datagram's memory is not needed after
      // this call.
      OnServerListDatagram(reinterpret_cast<const BYTE*>(wParam), static_cast<int>(lParam));
      return 0;
    case WM_DESTROY:
      // Socket and timer are both tied to this window, so they are released while its handle still
      // exists, whichever way the dialog ended.
      udp_.CloseSocket();
      plat::KillTimer(hwnd(), kTimerId);
      break;
    default: break;
  }
  return plat::Dialog::WindowProc(msg, wParam, lParam);
}

bool SelectServerLine() {
  CServerSelectDialog dialog;
  int result = dialog.DoModal();
  // kOpenFailed comes through OnCancel and kNoReply from OnTimer; a plain Cancel gives IDCANCEL
  // and just returns false.
  if (result == CServerSelectDialog::kOpenFailed || result == CServerSelectDialog::kNoReply)
    plat::ExitProcess(1);
  return result == IDOK;
}

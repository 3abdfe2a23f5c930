// The server selection dialog shown before the main window: asks the
// server-list service for the game servers and the server lines, pings every
// line, preselects the fastest and, on Connect, writes the chosen line to
// TV.ini for start-up.
#pragma once

#include <array>

#include "BroadcastUdpSocket.h"
#include "LinePinger.h"
#include "ServerList.h"
#include "platform/window.h"

class CServerSelectDialog : public plat::Dialog {
 public:
  static constexpr int kListId = 1000;
  static constexpr int kFastestTextId = 1003;
  static constexpr UINT kTimerId = 2;
  static constexpr UINT kTimerMs = 3000;
  // DoModal's result when the server-list socket cannot be opened, or the
  // service has not answered after kReplyWaitTicks ticks (the message box
  // has been shown).
  static constexpr int kOpenFailed = -2;
  static constexpr int kNoReply = -3;
  // The request goes out again at each tick until a reply arrives: a lost
  // datagram is asked for again.
  static constexpr int kReplyWaitTicks = 10;

  CServerSelectDialog();

  const serverlist::Tables& Tables() const { return tables_; }
  int SelectedLine() const { return selectedLine_; }

  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnTimer(UINT id) override;
  bool OnCommand(int id, int notification, HWND control) override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  bool ConnectServerList();
  void SendListRequest();
  void OnServerListDatagram(const BYTE* datagram, int length);
  // The list's selection, or -1.
  int ListSelection() const;

  CBroadcastUdpSocket udp_;
  serverlist::Tables tables_;
  std::array<CLinePinger, serverlist::kMaxEntries> pingers_;
  int selectedLine_ = 0;
  bool openFailed_ = false;
  bool answered_ = false;  // a reply of the service arrived
  int unansweredTicks_ = 0;
};

// Start-up's use of the dialog: true after Connect, false after Cancel; ends
// the program with exit code 1 when the server list cannot be asked or does
// not answer.
bool SelectServerLine();

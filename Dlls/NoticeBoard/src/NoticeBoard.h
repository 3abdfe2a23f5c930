// The on-screen message list: a singly linked list of timed texts.
#pragma once

#include "BlitDll/BlitDll.h"
#include "NoticeBoard/NoticeBoardApi.h"

class CNoticeBoard {
 public:
  CNoticeBoard() = default;
  ~CNoticeBoard() { RemoveAll(); }
  CNoticeBoard(const CNoticeBoard&) = delete;
  CNoticeBoard& operator=(const CNoticeBoard&) = delete;

  void Initialize(HINSTANCE blitDll);
  void RegisterMessage(const OnScreenMessage& layout);
  OnScreenMessage* FindMessage(BYTE id);
  void ReleaseMessage(BYTE id);
  void SetUserMessage(BYTE id, const OnScreenText& block);
  void DrawMessages();
  void RemoveAll();

 private:
  OnScreenMessage head_;  // head_.next starts the list
  HINSTANCE blitDll_ = nullptr;
  BlitDllDrawTextFn drawText_ = nullptr;
};

// The chat box: the chat log, the user list with whisper marks and voice
// icons, the chat line the player types in, and the voice-chat exchange.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "AudioDll/AudioDll.h"
#include "ChatFrames.h"
#include "BlitDll/BlitDll.h"
#include "KeyForwardEdit/KeyForwardEdit.h"
#include "ListContents/ListContents.h"
#include "ScreenKit/Screen.h"
#include "ScreenKit/SpriteLoader.h"
#include "VoiceLinkDll/VoiceLinkEntries.h"
#include "VoiceRequestBox.h"
#include "common/IntervalGate.h"
#include "WordFilter/WordFilter.h"
#include "platform/types.h"
#include "tervalune/SharedGameContext.h"

namespace chatbox {

// Frame ids.
constexpr BYTE kChatLine = 11, kWhisper = 12;
constexpr BYTE kMatchChatLine = 55, kMatchWhisper = 56;
constexpr BYTE kUserEnter = 28, kUserEnterAgain = 29, kUserLeave = 30;
constexpr BYTE kVoiceRequest = 53, kVoiceAnswer = 54, kVoiceEnd = 55;

// Chat log markers (the first byte of an entry) and their colours.
constexpr char kOwnLine = 1, kOtherLine = 2, kWhisperLine = 3;
constexpr COLORREF kOwnColour = 0x0000FAFA;
constexpr COLORREF kOtherColour = 0x001EFA1E;
constexpr COLORREF kWhisperColour = 0x0096AA96;
constexpr COLORREF kUserColour = 0x0000FAFA;

constexpr int kChatLineId = 10008;
constexpr RECT kChatLineRect{27, 553, 527, 574};
constexpr int kChatLineLimit = 60;
constexpr DWORD kSendIntervalMs = 2000;
constexpr const char* kFilteredLine = "♥웃으며 삽시다.♥";

constexpr int kVisibleLines = 10;
constexpr int kVisibleUsers = 5;
// Both lists keep at most these many entries: the oldest chat line goes, a
// further user is not listed.
constexpr int kMaxChatLines = 500;
constexpr int kMaxUsers = 500;

constexpr int kTrackTop = 424, kTrackHeight = 94, kTrackBottom = kTrackTop + kTrackHeight;
constexpr RECT kChatUpArrow{371, 412, 388, 421};
constexpr RECT kChatDownArrow{371, 526, 388, 535};
constexpr RECT kUserUpArrow{393, 412, 410, 421};
constexpr RECT kUserDownArrow{393, 526, 410, 535};
constexpr RECT kWhisperButton{413, 526, 472, 540};
constexpr RECT kWhisperOn{479, 527, 496, 538};
constexpr RECT kWhisperOff{503, 527, 526, 538};
constexpr RECT kCursorArea{0, 406, 549, 587};

// Hover codes.
enum Hover : BYTE { kHoverNone, kHoverChatUp, kHoverChatDown, kHoverThumb, kHoverUserUp, kHoverUserDown };
constexpr BYTE kChatLineHover = 11;

// Voice states.
enum VoiceState : BYTE { kVoiceIdle, kVoiceAsked, kVoiceWaiting, kVoiceConnected };
enum VoicePanelHover : BYTE { kPanelNone, kPanelTalk, kPanelEnd };
constexpr POINT kVoicePanelStart{680, 61};

// The text shown when the voice connection cannot be opened.
constexpr const char* kVoiceConnectFailed = "[연결실패]\n음성 연결을 열 수 \n없습니다.";

class CChatBox {
 public:
  CChatBox(plat::Window* mainWindow, SharedGameContext* context);
  ~CChatBox();
  CChatBox(const CChatBox&) = delete;
  CChatBox& operator=(const CChatBox&) = delete;

  void Initialize();
  void DoPlay();
  void ShowChatBox(int show);
  void GetProtocol(const BYTE* frame);
  void ResetUserList();
  int GetTotalUserNum() const { return users_.GetCount(); }
  void OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam);

  // For tests and the mission room's needs: what the lists hold.
  const CListContents& ChatList() const { return chat_; }
  const CListContents& UserList() const { return users_; }
  BYTE VoiceState() const { return voiceState_; }

 private:
  // ---- Chat (ChatBox.cpp) ----
  void LoadSprites();
  void SendChat(BYTE id);
  bool SendFrame(BYTE id, std::string_view payload);
  void OnChatLine(const BYTE* frame);
  void OnWhisper(const BYTE* frame);
  void OnUserEnter(const BYTE* frame);
  void OnUserLeave(const BYTE* frame);
  void AddChatLine(const std::string& line);
  void ShowNewestLines();
  void ScrollChatUp();
  void ScrollChatDown();
  void MoveThumb(int y);
  void DragThumb();
  void OnMouseMove(POINT point);
  void OnLButtonDown(POINT point);
  void OnLButtonUp(POINT point);
  void DrawChat(POINT cursor);

  // ---- Voice (ChatVoice.cpp) ----
  void BindVoiceLibrary();
  void LoadVoiceSprites();
  void DrawVoiceIcons(POINT cursor);
  void ClickVoiceIcons(POINT cursor);
  void SendVoiceRequest(const std::string& name);
  void SendVoiceAnswer(BYTE answer, const std::string& name);
  void SendVoiceEnd();
  void OnVoiceRequest(const BYTE* frame);
  void OnVoiceAnswer(const BYTE* frame);
  void OnVoiceEnd(const BYTE* frame);
  void StartVoiceLink();
  bool ConnectVoice(const char* address);
  void EndVoiceLink();
  void DrawVoicePanel();
  void UpdateVoicePanelRects();
  void VoicePanelHoverFrom(POINT cursor);
  void VoiceButtonDown(POINT cursor);
  void VoiceButtonUp(POINT cursor);
  void ShowVoiceBox(BYTE kind, const std::string& text);
  RECT VoiceCursorArea() const;

  plat::Window* mainWindow_;
  SharedGameContext* context_;

  CListContents chat_;
  CListContents users_;
  CKeyForwardEdit chatLine_;
  BYTE frame_[1024] = {};
  RECT thumbRect_{371, kTrackTop, 389, kTrackBottom};
  HFONT chatFont_ = nullptr;
  bool shown_ = false;
  bool whisperMode_ = false;
  bool draggingThumb_ = false;

  screenkit::ScreenGraphics gfx_;
  screenkit::CScreenSprites sprites_;
  SpriteRecord* thumb_ = nullptr;
  SpriteRecord* upArrow_ = nullptr;
  SpriteRecord* downArrow_ = nullptr;
  SpriteRecord* checkMark_ = nullptr;
  SpriteRecord* whisperButton_ = nullptr;
  SpriteRecord* whisperOnMark_ = nullptr;
  SpriteRecord* whisperOffMark_ = nullptr;
  screenkit::CScreenCursor cursor_;
  SoundMDllDestroyFn soundDestroy_ = nullptr;

  CWordFilter filter_;
  CIntervalGate sendGate_;  // shared by chat lines and whispers
  bool buttonDown_ = false;
  BYTE hover_ = kHoverNone;
  BYTE chatLineHover_ = 0;

  // Voice chat.
  BYTE voiceState_ = kVoiceIdle;
  char partner_[kMaxNameLength + 1] = {};
  // Set while an answer frame is welcome: after this client asked, or after
  // it accepted a request; one answer clears it.
  bool answerPending_ = false;
  CVoiceRequestBox voiceBox_;
  BYTE panelHover_ = kPanelNone;
  POINT panel_ = kVoicePanelStart;
  RECT talkRect_{}, endRect_{};
  POINT lastCursor_{};
  SpriteRecord* voiceIcon_ = nullptr;
  SpriteRecord* voiceIconHover_ = nullptr;
  SpriteRecord* voicePanel_ = nullptr;
  SpriteRecord* talkButton_ = nullptr;
  SpriteRecord* talkButtonDown_ = nullptr;
  SpriteRecord* endButton_ = nullptr;
  SpriteRecord* endButtonDown_ = nullptr;
  HMODULE voiceLibrary_ = nullptr;
  VoiceLinkDll_InitializeFn voiceInitialize_ = nullptr;
  VoiceLinkDll_DestroyFn voiceDestroy_ = nullptr;
  VoiceLinkDll_ConnectFn voiceConnect_ = nullptr;
  VoiceLinkDll_DisconnectFn voiceDisconnect_ = nullptr;
  VoiceLinkDll_Voice_HookFn voiceHook_ = nullptr;
};

}  // namespace chatbox

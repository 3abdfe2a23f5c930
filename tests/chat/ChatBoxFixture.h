// The chat box driven through its real exports, over the game folder's data,
// a recording graphics library and a main window that keeps the frames sent
// and hands every message to the chat box, as the interface host does.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AudioDll/AudioDll.h"
#include "KitFixture.h"
#include "ScreenKit/ChatBoxEntries.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "tervalune/Messages.h"
#include "tervalune/SharedGameContext.h"

namespace chat_test {

inline std::vector<std::string> g_sent;  // frames sent to the main window
// The chat box's message entry, which the main window hands every message to.
inline GetChattingBoxWindowMessageFn g_chatMessages = nullptr;

inline LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PACKET_SEND) {
    g_sent.emplace_back(reinterpret_cast<const char*>(wParam), static_cast<std::size_t>(lParam));
    return lParam;
  }
  if (g_chatMessages) g_chatMessages(msg, wParam, lParam);
  return plat::DefWindowProc(hwnd, msg, wParam, lParam);
}

// A received frame: 0xF1, length, id, payload, 0xF2.
inline std::string Frame(BYTE id, const std::string& payload) {
  std::string f;
  f += '\xF1';
  f += static_cast<char>(payload.size() + 4);
  f += static_cast<char>(id);
  f += payload;
  f += '\xF2';
  return f;
}
inline std::string Z(const std::string& text) { return text + '\0'; }

inline const plat::StringTableEntry kTexts[] = {
    {150, " : 입장하셨습니다."}, {151, " : 함대를 떠났습니다."}, {5505, "기다리고 있습니다."},
    {5506, "[연결성공]"},        {5507, "(으)로 부터 온 요청"},  {5508, "[연결실패] 대화중"},
    {5509, "[연결실패] 거절"},   {5510, "[연결실패] 없음"},      {5511, "접속이 끊겼습니다."},
};

class ChatBoxTest : public interface_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    g_sent.clear();
    plat::SetWindowProc(main_, RecordingProc);
    plat::RegisterStringTable(plat::GetMainModule(), kTexts, std::size(kTexts));
    plat::test::UseTestAudio({});
    // A host address of the test's own (127.1.N.1, N from its name), so that
    // tests run in parallel hold the voice port apart.
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    hostAddress_ = 0x7F010001u | static_cast<std::uint32_t>(1 + std::hash<std::string>{}(name) % 250) << 8;
    plat::test::UseHostAddress(hostAddress_);
    audio_ = plat::LoadLibrary(".\\Dlls\\AudioDll.dll");
    ASSERT_NE(audio_, nullptr);
    BIND_EXPORT(audio_, SoundMDllInitialize)(main_, nullptr);
    chat_ = plat::LoadLibrary(".\\Dlls\\InterfacePlugins\\ChatPanelDll.dll");
    ASSERT_NE(chat_, nullptr) << plat::GetLastErrorText();
    context_.hBlitDll = blit_;
    context_.hAudioDll = audio_;
    context_.gameId = "me";
    mainObject_.Attach(main_);
    ASSERT_EQ(BIND_EXPORT(chat_, ChatBoxDllInitialize)(&mainObject_, &context_), 1);
    g_chatMessages = BIND_EXPORT(chat_, GetChattingBoxWindowMessage);
  }
  void TearDown() override {
    g_chatMessages = nullptr;
    BIND_EXPORT(chat_, ChatBoxDllDestory)();
    mainObject_.Detach();
    BIND_EXPORT(audio_, SoundMDllDestroy)();
    plat::test::UseHostAddress(0);
    plat::test::UseRealAudio();
    KitTest::TearDown();
  }

  void Receive(BYTE id, const std::string& payload) {
    const std::string f = Frame(id, payload);
    BIND_EXPORT(chat_, ChatBoxDllGetProtocol)(reinterpret_cast<const BYTE*>(f.data()));
  }
  void Message(UINT msg, WPARAM wParam = 0) {
    BIND_EXPORT(chat_, GetChattingBoxWindowMessage)(msg, wParam, 0);
  }
  void DoPlay() { BIND_EXPORT(chat_, ChatBoxDllDoplay)(); }
  void Click(int x, int y) {
    MoveCursor(x, y);
    DoPlay();  // hover from the cursor, as every frame
    Message(WM_LBUTTONDOWN);
    Message(WM_LBUTTONUP);
  }
  HWND ChatLine() const { return plat::GetDlgItem(main_, 10008); }
  // Types `text` into the chat line and presses Enter there.
  void Say(const std::string& text) {
    plat::SetWindowText(ChatLine(), text.c_str());
    Message(WM_EDIT_KEYDOWN, VK_RETURN);
  }
  // Draws a frame and returns the texts drawn, one "text|colour" per line.
  std::string DrawnTexts() {
    interface_test::ClearBlitLog(blit_);
    DoPlay();
    return Log();
  }
  bool SoundLibraryAlive() {
    return BIND_EXPORT(audio_, SoundMDllLoadSound)(".\\Sound\\LobbyChatwindow.wav", 900, 1) != 0;
  }

  std::uint32_t hostAddress_ = 0;  // this client's host; the net's .2 is free for a peer
  HMODULE chat_ = nullptr;
  HMODULE audio_ = nullptr;
  SharedGameContext context_;
  plat::Window mainObject_;
};

}  // namespace chat_test

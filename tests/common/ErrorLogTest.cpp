/*
 * Tests the error log in its separate roles: text gathered by one log object and shown on request,
 * static message boxes, names for DirectX result codes, and packet dumps appended to Report.txt.
 * Constructing a log empties both files on disk, so a dump must come after the construction to
 * survive.
 */
#include "common/ErrorLog.h"

#include "CommonTestSupport.h"
#include "platform/window.h"

using ErrorLogTest = CommonTest;

TEST_F(ErrorLogTest, ConstructionEmptiesBothLogFiles) {
  WriteFile("Error.txt", {'x'});
  WriteFile("Report.txt", {'y'});
  CErrorLog log;
  EXPECT_EQ(ReadText("Error.txt"), "");
  EXPECT_EQ(ReadText("Report.txt"), "");
  CErrorLog::DumpPacket(reinterpret_cast<const BYTE*>("\x01"), 1);
  CErrorLog second;  // a second module loading empties them again
  EXPECT_EQ(ReadText("Report.txt"), "");
}

TEST_F(ErrorLogTest, ShowAllShowsTheAccumulatedTextOrNoErrors) {
  CErrorLog log;
  log.ShowAll(nullptr);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "에러가 없습니다.");
  EXPECT_EQ(boxes[0].caption, "Error");
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK));

  log.AddError("first failure with a longer text");
  log.AddError("second");
  // Each added text ends with a newline, and the length counts these: 33 + 7 = 40.
  EXPECT_EQ(log.GetText(), "first failure with a longer text\nsecond\n");
  EXPECT_EQ(log.GetLength(), log.GetText().size());
  log.ShowAll(nullptr);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, log.GetText());
}

TEST_F(ErrorLogTest, ShowErrorUsesTheStopIcon) {
  CErrorLog::ShowError("missing file");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Error");
  EXPECT_EQ(boxes[0].text, "missing file");
  EXPECT_TRUE(boxes[0].type & MB_ICONERROR);
}

TEST_F(ErrorLogTest, DxErrorNames) {
  EXPECT_EQ(CErrorLog::GetDxErrorText(0), "알려지지 않은 에러입니다.");
  EXPECT_EQ(CErrorLog::GetDxErrorText(0x12345678), "알려지지 않은 에러입니다.");
  // The code is the high half 0x8876 with the error number in the low half, here 0x88760318. The
  // cast is needed because the value does not fit a positive 32-bit integer.
  EXPECT_EQ(CErrorLog::GetDxErrorText(static_cast<std::int32_t>(0x88760000u | 792)),
            "D3DRMERR_BADMINORVERSION");
  EXPECT_EQ(CErrorLog::GetDxErrorText(static_cast<std::int32_t>(0x88760000u | 793)),
            "D3DRMERR_UNABLETOEXECUTE");
  EXPECT_EQ(CErrorLog::GetDxErrorText(static_cast<std::int32_t>(0x88760000u | 450)), "DDERR_SURFACELOST");
  EXPECT_EQ(CErrorLog::GetDxErrorText(static_cast<std::int32_t>(0x88760000u | 733)),
            "D3DERR_MAXTRIX_GETDATA_FAILED");
  EXPECT_EQ(CErrorLog::GetDxErrorText(static_cast<std::int32_t>(0x80004005u)), "DDERR_GENERIC");
}

TEST_F(ErrorLogTest, CheckDxResultShowsAFailureAndQuits) {
  CErrorLog::CheckDxResult(0);
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(plat::PumpMessages());

  CErrorLog::CheckDxResult(static_cast<std::int32_t>(0x88760000u | 450));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "DDERR_SURFACELOST");
  EXPECT_FALSE(plat::PumpMessages());  // the quit message is queued
  // The queued quit outlives the test body, so the window state is reset before another test pumps
  // messages.
  plat::test::ResetWindows();
}

TEST_F(ErrorLogTest, DumpLayout) {
  CErrorLog log;
  // A null pointer is accepted with length 0; only the head with the length is written.
  CErrorLog::DumpPacket(nullptr, 0);
  std::vector<BYTE> bytes(120);
  for (int i = 0; i < 120; ++i) bytes[i] = static_cast<BYTE>(i == 0 ? 0xAB : 1);
  CErrorLog::DumpPacket(bytes.data(), bytes.size());

  std::string expected = "\n [0] \n\n [120] \nab ";
  // Bytes are lower-case hex without padding, so 1 prints as "1". Byte 0 is already in the text,
  // and breaks follow bytes 50 and 100 but not the end.
  for (int i = 1; i < 120; ++i) {
    expected += "1 ";
    if ((i + 1) % 50 == 0) expected += "\n";
  }
  EXPECT_EQ(ReadText("Report.txt"), expected);
}

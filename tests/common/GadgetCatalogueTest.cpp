/*
 * Tests the catalogue of eight gadget types, which is filled by server records or by a file and
 * read back as entries and description texts. The fixture creates the entries before each test,
 * since records and files only fill entries that exist. A record's type selects the entry and also
 * how its values are laid out in the parameter block. Damaged input must either change nothing or
 * be cut to the entry's fields.
 */
#include "common/GadgetCatalogue.h"

#include <cstring>

#include "CommonTestSupport.h"

namespace {

// A server record: fields from byte 4, the name at p + 25.
std::vector<BYTE> Record(WORD type, DWORD weight, DWORD price, BYTE seconds, WORD v15, WORD v17, WORD v19,
                         const std::string& name, int p = 6) {
  // The number fields end at byte 20, so even p = 0, with the name at 25, keeps clear of them. The
  // extra byte leaves a zero after the name.
  std::vector<BYTE> r(static_cast<std::size_t>(p) + 25 + name.size() + 1, 0);
  common::StoreU16(&r[4], type);
  common::StoreU32(&r[6], weight);
  common::StoreU32(&r[10], price);
  r[14] = seconds;
  common::StoreU16(&r[15], v15);
  common::StoreU16(&r[17], v17);
  common::StoreU16(&r[19], v19);
  std::memcpy(&r[static_cast<std::size_t>(p) + 25], name.data(), name.size());
  return r;
}

class GadgetCatalogueTest : public CommonTest {
 protected:
  void SetUp() override {
    CommonTest::SetUp();
    catalogue.CreateEntries();
  }
  // The argument what selects only the answer, price or weight, and 0 for neither; the record is
  // stored in each case.
  int Apply(const std::vector<BYTE>& r, int what, int p = 6) {
    return catalogue.SetEntryFromPacket(r.data(), r.size(), what, p);
  }
  CGadgetCatalogue catalogue;
};

}  // namespace

TEST_F(GadgetCatalogueTest, FreshCatalogueDescriptions) {
  EXPECT_EQ(catalogue.GetFormatWord(), 1u);
  // Types run from 0 to 7, so 8 is the first one without an entry.
  EXPECT_EQ(catalogue.GetEntry(8), nullptr);
  EXPECT_EQ(catalogue.GetEntry(7)->type, 7u);
  EXPECT_STREQ(catalogue.GetDescriptionWithPrice(0),
               "[특수무기]\r\n이름 : \r\n가격 : 0coren\r\n무게 : 0\r\n특징 : 데미지를 0%만큼 "
               "줄여준다.\r\n지속시간 : 0초");
  // Entry 4 has no unit after its price, where entry 0 shows "coren".
  EXPECT_NE(std::strstr(catalogue.GetDescriptionWithPrice(4), "가격 : 0\r\n"), nullptr);
  const char* jammer = catalogue.GetDescription(3);
  // Two characters of two bytes each and a space make the five bytes compared.
  EXPECT_STREQ(jammer + std::strlen(jammer) - 5, "범위 ");
  EXPECT_EQ(catalogue.GetDescription(8), nullptr);
  EXPECT_EQ(catalogue.GetDescriptionWithPrice(8), nullptr);
}

TEST_F(GadgetCatalogueTest, PacketRecordsFillTheParameterBlocks) {
  EXPECT_EQ(Apply(Record(5, 60, 3500, 5, 300, 3, 0, "시한폭탄"), CGadgetCatalogue::kAnswerPrice), 3500);
  EXPECT_EQ(Apply(Record(0, 50, 3000, 20, 0, 0, 30, "보호막"), CGadgetCatalogue::kAnswerWeight), 50);
  EXPECT_EQ(Apply(Record(2, 1, 2, 0, 500, 5, 0, "nuke"), 0), 0);
  const GadgetParameterBlock& bomb = *catalogue.GetEntry(5)->params;
  // The same record fields land at different offsets by type: the bomb keeps its seconds at 8,
  // while the shield has the value from byte 19 there and its seconds at 12.
  EXPECT_EQ(bomb.U8(8), 5);
  EXPECT_EQ(bomb.U16(10), 300);
  EXPECT_EQ(bomb.U16(12), 3);
  EXPECT_STREQ(catalogue.GetEntry(5)->name, "시한폭탄");
  const GadgetParameterBlock& shield = *catalogue.GetEntry(0)->params;
  EXPECT_EQ(shield.U32(8), 30u);
  EXPECT_EQ(shield.U32(12), 20u);
  EXPECT_EQ(catalogue.GetEntry(2)->params->U16(8), 500);

  // Two descriptions live in two buffers.
  const char* timeBomb = catalogue.GetDescription(5);
  // Copies the text, because the pointer leads into a buffer of the catalogue that later calls may
  // reuse; one further call must still leave it intact.
  std::string before = timeBomb;
  catalogue.GetDescription(6);
  EXPECT_EQ(before, timeBomb);
  EXPECT_NE(before.find("5초 후에 자동 폭발된다.\r\n공격력 : 300"), std::string::npos);
}

TEST_F(GadgetCatalogueTest, BadRecordsChangeNothingOrAreBounded) {
  EXPECT_EQ(Apply(Record(8, 1, 2, 0, 0, 0, 0, "x"), CGadgetCatalogue::kAnswerPrice), 0);
  std::vector<BYTE> shortRecord = Record(1, 1, 2, 0, 0, 0, 0, "x");
  // The last field covers bytes 19 and 20, so a length of 20 is one byte short. The whole record
  // is refused, and nothing of it is stored.
  EXPECT_EQ(catalogue.SetEntryFromPacket(shortRecord.data(), 20, 1, 6), 0);  // fields cut
  EXPECT_EQ(catalogue.GetEntry(1)->params->U32(0), 0u);

  // A name that runs to the end of the record without a zero byte, and one
  // longer than the entry's field.
  std::vector<BYTE> unterminated = Record(1, 1, 2, 0, 0, 0, 0, "stealth");
  unterminated.pop_back();
  EXPECT_EQ(Apply(unterminated, 1), 2);
  EXPECT_STREQ(catalogue.GetEntry(1)->name, "stealth");
  // With p = 0 the name starts at byte 25. Its 300 characters are cut to leave room for the
  // terminator, and the record still counts.
  EXPECT_EQ(Apply(Record(7, 1, 2, 0, 0, 0, 0, std::string(300, 'n'), 0), 1, 0), 2);
  EXPECT_EQ(std::strlen(catalogue.GetEntry(7)->name), GadgetEntry::kNameSize - 1);
  // The name position past the record: an empty name.
  EXPECT_EQ(Apply(Record(6, 1, 2, 0, 0, 0, 9, ""), 1, 500), 2);
  EXPECT_STREQ(catalogue.GetEntry(6)->name, "");
}

TEST_F(GadgetCatalogueTest, FileRoundTripShortFileAndMissingFile) {
  Apply(Record(3, 30, 2500, 8, 0, 4, 0, "섬광탄"), 1);
  catalogue.SaveFile(".\\Spw.chr");
  EXPECT_EQ(std::filesystem::file_size("Spw.chr"), CGadgetCatalogue::kFileSize);

  CGadgetCatalogue loaded;
  loaded.CreateEntries();
  loaded.LoadFile(".\\Spw.chr");
  EXPECT_STREQ(loaded.GetEntry(3)->name, "섬광탄");
  EXPECT_EQ(*loaded.GetEntry(3)->params, *catalogue.GetEntry(3)->params);
  EXPECT_STREQ(loaded.GetDescriptionWithPrice(3), catalogue.GetDescriptionWithPrice(3));

  // A short file fills what it holds; a name without a zero byte is cut.
  std::vector<BYTE> file(4 + 120 + 50, 'A');
  common::StoreU32(file.data(), 9);
  common::StoreU32(&file[4], 0);
  WriteFile("Short.chr", file);
  // Loads over a filled catalogue on purpose, so that entries beyond the end of the short file can
  // be seen to keep their values.
  loaded.LoadFile(".\\Short.chr");
  EXPECT_EQ(loaded.GetFormatWord(), 9u);
  EXPECT_EQ(std::strlen(loaded.GetEntry(0)->name), GadgetEntry::kNameSize - 1);
  EXPECT_STREQ(loaded.GetEntry(3)->name, "섬광탄");  // beyond the end: kept
  EXPECT_TRUE(boxes.empty());

  // A missing file is reported in a box, whereas the short file above was accepted silently.
  loaded.LoadFile(".\\KitCharacter\\Missing.chr");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "화일을 열수가 없습니다.");
}

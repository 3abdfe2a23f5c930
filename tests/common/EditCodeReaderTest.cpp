/*
 * Checks the packing of text into words, one WORD for each byte, and the reading of whole packed
 * files. EncodeFile supplies the valid files, so the reader is tested against the matching writer,
 * and foreign or missing files must be refused with a message.
 */
#include "common/EditCodeReader.h"

#include "CommonTestSupport.h"

using EditCodeReaderTest = CommonTest;

TEST(EditCodePacking, DecodeInvertsEncodeForEveryByte) {
  // Uses each byte value once, zero included, so the packing may not treat zero as the end of the
  // text.
  char text[256], back[256];
  for (int i = 0; i < 256; ++i) text[i] = static_cast<char>(i);
  WORD words[256];
  CEditCodeReader::Encode(text, 256, words);
  CEditCodeReader::Decode(back, 256, words);
  EXPECT_EQ(std::string(text, 256), std::string(back, 256));
}

TEST_F(EditCodeReaderTest, ReadsPackedFiles) {
  CEditCodeReader reader;
  WriteFile("Data/Text.cod", CEditCodeReader::EncodeFile("첫 줄\r\n둘째 줄"));
  EXPECT_STREQ(reader.ReadFile(".\\Data\\Text.cod").get(), "첫 줄\r\n둘째 줄");

  std::vector<BYTE> tagOnly = CEditCodeReader::EncodeFile("");
  WriteFile("Data/Empty.cod", tagOnly);
  EXPECT_STREQ(reader.ReadFile(".\\Data\\Empty.cod").get(), "");
  tagOnly.push_back(0x55);  // an odd last byte is ignored
  WriteFile("Data/Odd.cod", tagOnly);
  EXPECT_STREQ(reader.ReadFile(".\\Data\\Odd.cod").get(), "");
  EXPECT_TRUE(boxes.empty());
}

TEST_F(EditCodeReaderTest, MissingAndForeignFiles) {
  CEditCodeReader reader;
  EXPECT_EQ(reader.ReadFile(".\\Data\\OpenExplain.cod"), nullptr);
  WriteFile("Data/Short.cod", {'E', 'd', 'i', 't'});  // shorter than the tag
  EXPECT_EQ(reader.ReadFile(".\\Data\\Short.cod"), nullptr);
  WriteFile("Data/Other.cod", {'E', 'd', 'i', 't', 'C', 'o', 'd', 'e', '!', 0, 1, 2});
  EXPECT_EQ(reader.ReadFile(".\\Data\\Other.cod"), nullptr);
  // Each refusal shows one box and returns null, which callers can tell from the empty string of a
  // file holding only the tag.
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, ".\\Data\\OpenExplain.cod : 이 화일이 존재하지 않습니다.");
  EXPECT_EQ(boxes[1].text, "이것은 EditCoder의 화일이 아닙니다.");
  EXPECT_EQ(boxes[2].caption, "Tervalune");
}

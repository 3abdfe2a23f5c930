// Packed texts (".cod"): the lobby's explanation boards and the solo
// mission list with one description per mission.
#include <string>

#include "DataWriter.h"
#include "common/EditCodeReader.h"

namespace datamaker {
namespace {

struct PackedText {
  const char* path;
  const char* text;
};

constexpr PackedText kTexts[] = {
    {".\\Data\\OpenExplain.cod", "테르발룬에 오신 것을 환영합니다.\r\n로봇을 조립하고 전장으로 나가세요."},
    {".\\Data\\chatexplain.cod", "채팅창에 글을 입력하고 Enter 키를 누르세요."},
    {".\\Data\\StoreExplain.cod", "상점에서 부품과 무기를 살 수 있습니다."},
    {".\\Data\\WareHouseExplain.cod", "창고에 부품을 보관할 수 있습니다."},
    {".\\Data\\BankExplain.cod", "은행에 돈을 맡길 수 있습니다."},
    {".\\Data\\MissionExplain.cod", "미션 방에서 혼자 또는 함께 미션을 수행하세요."},
    // Two solo missions; the last line has no line feed, so it is the last
    // mission. Titles and descriptions tell what each mission's map and
    // region events play (the briefings of RegionFiles.cpp).
    {".\\Data\\SingleMissionList.cod", "첫 번째 미션: 기지 정찰\r\n두 번째 미션: 기지 방어"},
    {".\\Data\\Single0.cod", "복도를 지키는 적을 물리치고\r\n남동쪽의 출구로 나가십시오."},
    {".\\Data\\Single1.cod",
     "기지로 몰려오는 적을 막아 내십시오.\r\n돈 10000을 모으면 미션을 이룹니다.\r\n출구는 처음 도착한 "
     "지점입니다."},
};

bool WritePackedTexts() {
  for (const PackedText& t : kTexts)
    if (!WriteGameFile(t.path, CEditCodeReader::EncodeFile(t.text))) return false;
  return true;
}

const bool registered = RegisterDataWriter("packed texts", 30, &WritePackedTexts);

}  // namespace
}  // namespace datamaker

#include "StringTable.h"

#include <iterator>
#include <mutex>

#include "platform/system.h"

namespace {

// Sorted by id, one text per id; "\n" is a line break of the text.
// clang-format off
const plat::StringTableEntry kEntries[] = {
    {40, "등록이 완료되었습니다."},  // sign-up answer: registered
    {41, "요청하신 ID는 존재하는 \nID입니다.다른 ID를 입력\n하시기 바랍니다."},  // sign-up answer: id taken
    {42, "요청하신 ID는 사용하실수 없는\n ID입니다."},  // sign-up answer: id not allowed
    {43, "패스워드가 일치하지 않습니다.\n 다시 한번 확인해 주십시오."},  // sign-up form: confirmation differs
    {44, "패스워드 항목이 비어 있습니다."},  // sign-up form: empty password
    {45, "실제이름항목이 비어 있습니다."},  // sign-up form: empty full name
    {46, "ID항목이 비어 있습니다."},  // sign-up form: empty game id
    {47, "[주의]\n은행의 돈을 제외한 당신의 아이템이\n모두 초기상태로 돌아갑니다."},  // storage: reset question
    {49, "특수문자는 사용할 수 없습니다.\n(\\,/,:,*,?,\",<,>,/)"},  // sign-up answer: special characters
    {50, "주민등록번호가 \n잘못 입력되었습니다."},  // sign-up, resident-number check: bad number
    {51, "한명의 사용자가 생성할 수 있는 \n아이디의 개수는 5개입니다."},  // sign-up answer: too many ids
    {52, "알수 없는 에러입니다."},  // sign-up answer: any other code
    {53, "GameID:"},  // sign-up label: game id
    {54, "Password:"},  // sign-up label: password
    {55, "Password Confirm:"},  // sign-up label: confirmation
    {56, "Real Name:"},  // sign-up label: full name
    {57, "주민등록번호:"},  // sign-up label: resident number
    {58, "E-Mail:"},  // sign-up label: e-mail
    {59, "Address(Option)"},  // sign-up label: address
    {60, "URL(Option)"},  // sign-up label: home page
    {81, "가방의 용량을 초과하였습니다."},  // storage: part does not fit the bag
    {82, "돈이 부족합니다."},  // storage: no money for repair or refill
    {83, "다리의 지탱 무게의 부족\n다리를 검사해 보세요."},  // storage: legs overloaded
    {84, "출력이 부족합니다. \n몸의 제너레이터 부분을 \n검사해 보세요."},  // storage: generator overloaded
    {91, " : 입장하셨습니다."},  // strategy room: member entered
    {92, " : 퇴장하셨습니다."},  // strategy room: member left
    {102, "선택하신 장비을 구입했습니다."},  // weapon store: bought
    {103, "장비을 살 수 없습니다. \n돈이 부족합니다."},  // weapon store: no money
    {104, "선택하신 장비를 팔았습니다."},  // weapon store: sold
    {105, "장비를 팔 수 없습니다."},  // weapon store: sale refused
    {107, "장비를 살 수 없습니다.\n수용할수 있는 양을 초과했습니다."},  // weapon store: no room
    {108, "잠시만 기다려 주십시오."},  // weapon store: waiting for the server
    {132, "사용자의 데이타를 재설정하는 \n중입니다.\n잠시만 기다려 주십시요."},  // storage: reset under way
    {133, "사용자 데이타 재설정에 \n성공하였습니다."},  // storage: reset done
    {134, "사용자 데이타 재설정에 \n실패하였습니다."},  // storage: reset failed
    {150, " : 입장하셨습니다."},  // chat box: user entered
    {151, " : 함대를 떠났습니다."},  // chat box: user left
    {kTextFastestLine, "[현재 가장 빠른 서버 : %d번째]"},  // server selection: fastest line
    {kTextCannotConnect, "서버에 연결할 수 가 없습니다."},  // server selection: no socket
    {kTextLineResponse, "서버 %d의 응답시간 : %dms"},  // server selection: line answered
    {kTextConnecting, "지금 연결 중 입니다."},  // server selection: line not answered yet
    {1100, "광석에 지불된 Coren은 은행으로 자동 입금 됩니다."},  // bank: ore sale note
    {1200, "운/영/자"},  // screen view: operator tag
    {1201, "#초보보호 상태에서 돈을 버릴 수 없습니다."},  // screen view: money drop refused
    {1202, "#초보보호 상태에서 광물을 버릴 수 없습니다."},  // screen view: mineral drop refused
    {1203, "#%s : 입장하셨습니다."},  // screen view: player entered
    {1204, "#%s : 퇴장하셨습니다."},  // screen view: player left
    {1205, "#%s : %s폭파시킴 (Point:%d)"},  // screen view: kill
    {1206, "#%s : 자폭되었습니다."},  // screen view: self-destruction
    {1207, "#%s : %s님과 동맹관계를 설정하였습니다."},  // screen view: alliance set
    {1208, "#%s : %s님과 동맹을 해지하였습니다."},  // screen view: alliance ended
    {1209, "#다리의 무게용량이 부족합니다.(%d/%d ,%d)"},  // screen view: legs overloaded
    {1210, "#트렁크의 무게용량이 부족합니다.(%d/%d , %d)"},  // screen view, map items: bag overloaded
    {1211, "#제너레이터 용량이 부족합니다.(%d/%d ,%d)"},  // screen view: generator overloaded
    {5000, "무게"},  // part label: weight
    {5001, "가격"},  // part label: price
    {5002, "출력소비율"},  // part label: output use
    {5003, "내구력"},  // part label: durability
    {5004, "공격력"},  // part label: attack
    {5005, "방어력"},  // part label: defence
    {5006, "탐색범위"},  // part label: search range
    {5007, "탐색레벨"},  // part label: search level
    {5008, "제너레이트용량"},  // part label: generator capacity
    {5009, "속도"},  // part label: speed
    {5010, "탄창"},  // part label: magazine
    {5012, "저장용량"},  // part label: bag capacity
    {5013, "가속능력"},  // part label: acceleration
    {5015, "총알속도"},  // part label: bullet speed
    {5016, "연사속도"},  // part label: rate of fire
    {5017, "지속시간"},  // part label: duration
    {5018, "지탱무게"},  // part label: supported weight
    {5100, "머리"},  // part category: head
    {5101, "몸"},  // part category: body
    {5102, "팔"},  // part category: arms
    {5103, "왼손무기"},  // part category: left-hand weapon
    {5104, "오른손무기"},  // part category: right-hand weapon
    {5105, "다리"},  // part category: leg
    {5106, "중화기"},  // part category: shoulder weapon
    {5107, "부스터"},  // part category: booster
    {5110, "트렁크"},  // part category: bag
    {5200, "서버와 연결중입니다.\n잠시만 기다려 주십시요."},  // lobby and in-game wait box
    {5201, "무기종류"},  // part label: weapon kind
    {5202, "검"},  // weapon kind: sword
    {5203, "총"},  // weapon kind: gun
    {5204, "유도총"},  // weapon kind: guided gun
    {5205, "부스터빔"},  // weapon kind: booster beam
    {5206, "빔"},  // weapon kind: beam
    {5207, "로켓"},  // weapon kind: rocket
    {5208, "유도미사일"},  // weapon kind: guided missile
    {5209, "플라즈마"},  // weapon kind: plasma
    {5210, "부위"},  // part label: category
    {5505, "상대방의 응답을 \n기다리고 있습니다.\n잠시만 기다려 주십시요."},  // voice chat: waiting for the answer
    {5506, "[연결성공]\n성공적으로 \n연결되었습니다."},  // voice chat: connected
    {5507, "(으)로 부터 온 일대일 \n대화에 응하시겠습니까?"},  // voice chat: request question, after the name
    {5508, "[연결실패]\n현재 다른 사용자와 \n대화중이므로\n연결할 수 없습니다."},  // voice chat: partner busy
    {5509, "[연결실패]\n1:1 대화 요청이\n거절되었습니다."},  // voice chat: refused
    {5510, "[연결실패]\n연결할 사용자가\n없습니다."},  // voice chat: no such user
    {5511, "접속이 끊겼습니다."},  // voice chat: partner ended the call
    {5600, "이존은 초보자가 테르발루네를 \n익히기 위한 존입니다. \n\n따라서 사용자 간에 공격을 금지하고 \n있습니다. \n\n몹을 사냥하고 미네랄을 채취하면서 \n테르발루네의 기능을 익히시기바랍니다."},  // beginner zone notice
    {5601, "귀하는 현재 이벤트에서 관전만 \n가능합니다. \n귀하의 현재 로봇은 다른 사용자에게는 \n보이지 않습니다."},  // private-combat event: spectator notice
};
// clang-format on

}  // namespace

std::span<const plat::StringTableEntry> MainStringTable() { return kEntries; }

void RegisterMainStringTable() {
  static std::once_flag once;
  std::call_once(once,
                 [] { plat::RegisterStringTable(plat::GetMainModule(), kEntries, std::size(kEntries)); });
}

std::string MainText(UINT id) {
  RegisterMainStringTable();
  return plat::LoadString(plat::GetMainModule(), id);
}

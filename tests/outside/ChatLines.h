// Ten lines of a busy chat panel, drawn by the graphics library's benchmarks.
#pragma once

namespace outside_bench {

// Supplies fixed Korean text as sample input, mixing Hangul with digits, spaces, brackets and
// ASCII punctuation. The array size is part of the type, so an eleventh string would not compile,
// while a removed one would leave a null pointer at the end.
inline const char* const kChatLines[10] = {"[전체] 용사: 오늘 저녁에 같이 미션 하실 분 계신가요?",
                                           "[전체] 마법사: 저요! 레벨 23입니다",
                                           "[귓속말] 친구: 상점 앞에서 만나요",
                                           "[길드] 길드장: 내일 길드전 잊지 마세요",
                                           "[전체] 초보: 부스터는 어디서 사나요?",
                                           "[전체] 고수: 무기 상점 2층에 있어요",
                                           "[시스템] 서버 점검이 30분 후에 시작됩니다.",
                                           "[전체] 용사: 감사합니다 ^^",
                                           "[길드] 부길드장: 집합 장소는 광장입니다",
                                           "[전체] 상인: 희귀 부품 팝니다 (가격 협상 가능)"};

}  // namespace outside_bench

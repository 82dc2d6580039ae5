/*
 * Supplies the words on the comic pages and tells which cartoon a page belongs to. First-panel
 * captions come from a list with one line per page, while the sounds and shouts repeat in cycles
 * of five. The panel painter picks the sky and the landmark by the cartoon number and draws the
 * captions over them.
 */
#include "tools/content/sheets/comic_story.h"

namespace content {

namespace {

// One line per page: the story the seven cartoons tell.
const char* const kStoryEn[22] = {
    "WellMart, five minutes to closing.",
    "The night shift stops answering.",
    "The dead walk the aisles.",
    "We hold the loading dock!",
    "The Butcher falls.",
    "A new friend: Bravo joins us.",
    "Next stop: Orange Street.",
    "The cemetery gates are open.",
    "Something digs beneath the graves.",
    "Charlie covers our backs.",
    "The park lights flicker on.",
    "The carousel keeps turning.",
    "Orange Street is burning.",
    "We push them back again.",
    "The hospital. It started here.",
    "The wards are full of them.",
    "The Overlord is waiting.",
    "Every zombie answers its call.",
    "Last stand on the roof.",
    "The Overlord is down!",
    "Dawn over a quiet city.",
    "Rotwatch: the watch goes on.",
};

// Kept in step with the English list line for line, since one index serves both.
const char* const kStoryKr[22] = {
    "웰마트, 마감 5분 전.",
    "야간 근무자가 응답하지 않는다.",
    "죽은 자들이 통로를 걷는다.",
    "하역장을 지켜라!",
    "부처가 쓰러졌다.",
    "새 동료 브라보가 합류했다.",
    "다음 목적지: 오렌지 거리.",
    "묘지 문이 열려 있다.",
    "무덤 아래에서 무언가 땅을 판다.",
    "찰리가 뒤를 지켜준다.",
    "놀이공원에 불이 켜진다.",
    "회전목마는 멈추지 않는다.",
    "오렌지 거리가 불타고 있다.",
    "다시 놈들을 밀어낸다.",
    "병원. 모든 것이 여기서 시작됐다.",
    "병동마다 놈들로 가득하다.",
    "오버로드가 기다리고 있다.",
    "모든 좀비가 부름에 답한다.",
    "옥상에서의 마지막 저항.",
    "오버로드를 쓰러뜨렸다!",
    "조용한 도시에 새벽이 온다.",
    "로트워치: 경계는 계속된다.",
};

}  // namespace

int comicCartoonOf(int page)
{
    static const int kFirstPages[7] = {1, 5, 8, 11, 13, 15, 19};
    int cartoon = 1;
    // The first pages ascend, so the last one not above the page wins: page 12 passes 1, 5, 8 and
    // 11 and gives cartoon 4. A page below 1 stays at 1 and one past 22 gives 7, so the result
    // always fits the seven skies.
    for (int c = 0; c < 7; ++c) {
        if (page >= kFirstPages[c]) {
            cartoon = c + 1;
        }
    }
    return cartoon;
}

std::string comicCaption(int page, int panel, bool korean)
{
    const int index = (page - 1) % 22;
    if (panel == 1) {
        return korean ? kStoryKr[index] : kStoryEn[index];
    }
    if (panel == 2) {
        // The sound of the dead coming.
        static const char* const kSoundsEn[] = {"GRRR...", "SHUFFLE SHUFFLE", "UUURGH!",
                                                "MOAN...", "THUD THUD"};
        static const char* const kSoundsKr[] = {"크르르...", "터벅터벅", "우어어억!", "끄으으...",
                                                "쿵 쿵"};
        // Page 7 has index 6 and takes entry 1, "SHUFFLE SHUFFLE"; both languages need five
        // entries for this.
        return korean ? kSoundsKr[index % 5] : kSoundsEn[index % 5];
    }
    static const char* const kShoutsEn[] = {"Hold the line!", "Here they come!", "Fire!",
                                            "Fall back!", "Reload!"};
    static const char* const kShoutsKr[] = {"전선을 지켜라!", "놈들이 온다!", "발사!", "후퇴하라!",
                                            "재장전!"};
    // Reached for any panel other than 1 or 2.
    return korean ? kShoutsKr[index % 5] : kShoutsEn[index % 5];
}

}  // namespace content

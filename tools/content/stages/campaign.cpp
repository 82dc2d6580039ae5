/*
 * Holds the campaign as two constant tables, the stages in play order and the areas they belong
 * to, with their texts in English and Korean. Each table is built on the first call of its
 * accessor and then shared by reference, so callers read the same data and never own it. Looking
 * up a stage by map id goes through the stage table, which keeps the two views consistent. The
 * link between stages and areas is by number and by title text; no code here checks it.
 */
#include "tools/content/stages/campaign.h"

namespace content {

// Level caps open one tower level at a time through the first ten stages so
// that every new level is announced on its own. Stage 11 keeps 1/1/1/0: any
// higher cap would announce a new tower instead of running the tutorial.
const std::vector<CampaignStage>& campaignStages()
{
    // Rows are positional, so a value must keep its place. The second number is ten times the area
    // id plus the place in that area: 35 is the fifth stage of area 3, the Cemetery. The first
    // number counts 1 to 25 in play order, which visits the areas as 1, 3, 4, 2, 5. The four level
    // caps never drop from one row to the next and are all 5 from row 15 on. A non-zero number
    // before the flag appears in every fifth row, and the flag is true in rows 14 and 18, whose
    // briefings announce a new front.
    static const std::vector<CampaignStage> stages = {
        {1, 11, {1, 1, 1, 0}, {3, 3, 4}, 400, {1000}, 0, false, "WellMart 1 - the first night",
         "웰마트 1 - 첫날 밤",
         "The dead are walking into the WellMart car park. Build gun towers beside the road "
         "and keep them away from the camp.",
         "죽은 자들이 웰마트 주차장으로 걸어오고 있다. 길가에 사격 타워를 세워 기지에 접근하지 "
         "못하게 하라."},
        {2, 12, {2, 1, 1, 1}, {4, 4, 5}, 400, {1004}, 0, false, "WellMart 2 - runners",
         "웰마트 2 - 러너",
         "Faster ones are coming. Barracks soldiers can hit runners but cannot hold them.",
         "더 빠른 놈들이 온다. 병영 병사는 러너를 공격할 수는 있지만 붙잡지는 못한다."},
        {3, 13, {2, 2, 1, 1}, {4, 3, 5}, 450, {1006, 1001}, 0, false, "WellMart 3 - carriers",
         "웰마트 3 - 캐리어",
         "Carriers spill crawlers when they fall. Molotovs clean up the crowd.",
         "캐리어는 쓰러지면 크롤러를 쏟아낸다. 화염병으로 무리를 정리하라."},
        {4, 14, {2, 2, 2, 2}, {5, 4, 6}, 450, {1014}, 0, false, "WellMart 4 - crows",
         "웰마트 4 - 까마귀",
         "Infected crows fly over the rooftops. Only guns can reach them.",
         "감염된 까마귀가 지붕 위를 난다. 총만이 닿는다."},
        {5, 15, {3, 2, 2, 2}, {5, 4, 6}, 540, {}, 4041, false, "WellMart 5 - the butcher",
         "웰마트 5 - 도살자",
         "Something big runs the WellMart horde. Hold out through the last wave.",
         "거대한 무언가가 웰마트 무리를 이끈다. 마지막 웨이브까지 버텨라."},
        {6, 31, {3, 3, 2, 2}, {5, 4, 6}, 500, {3004}, 0, false, "Cemetery 1 - blinkers",
         "묘지 1 - 블링커",
         "Blinkers skip ahead along the road. Spread your towers out.",
         "블링커는 길을 따라 앞으로 건너뛴다. 타워를 넓게 배치하라."},
        {7, 32, {3, 3, 3, 2}, {5, 4, 6}, 500, {3009}, 0, false, "Cemetery 2 - diggers",
         "묘지 2 - 디거",
         "Diggers tunnel under the graves. Mines reach them when nothing else does.",
         "디거는 무덤 아래로 굴을 판다. 다른 것이 통하지 않을 때 지뢰는 통한다."},
        {8, 33, {3, 3, 3, 3}, {6, 5, 7}, 550, {3015, 1010}, 0, false, "Cemetery 3 - spit and stun",
         "묘지 3 - 침과 기절",
         "Spitters hit soldiers from afar and brutes stun them. Back your soldiers with guns.",
         "스피터는 멀리서 병사를 공격하고 브루트는 병사를 기절시킨다. 총으로 병사를 지원하라."},
        {9, 34, {4, 3, 3, 3}, {6, 5, 7}, 550, {2001}, 0, false, "Cemetery 4 - the brood",
         "묘지 4 - 무리",
         "Brood mothers keep releasing crawlers. Kill them before they reach the camp.",
         "브루드 마더는 계속 크롤러를 풀어놓는다. 기지에 닿기 전에 처치하라."},
        {10, 35, {5, 3, 3, 3}, {6, 5, 7}, 600, {}, 4042, false, "Cemetery 5 - abomination",
         "묘지 5 - 어보미네이션",
         "The ground shakes under the cemetery. Mines will hurt it while it burrows.",
         "묘지 아래 땅이 흔들린다. 땅속에 숨어 있을 때는 지뢰가 통한다."},
        {11, 41, {5, 4, 3, 3}, {6, 5, 7}, 600, {2005}, 0, false, "Amusement Park 1 - screamers",
         "놀이공원 1 - 스크리머",
         "Screamers drive the horde into a run. Shoot them before they scream.",
         "스크리머는 무리를 달리게 만든다. 비명을 지르기 전에 쏴라."},
        {12, 42, {5, 5, 3, 3}, {6, 5, 7}, 600, {3001}, 0, false, "Amusement Park 2 - wreckers",
         "놀이공원 2 - 레커",
         "Wreckers jam your towers. Keep a second tower covering each stretch.",
         "레커는 타워를 고장 낸다. 구간마다 두 번째 타워로 엄호하라."},
        {13, 43, {5, 5, 4, 3}, {7, 6, 8}, 650, {4006, 2003}, 0, false,
         "Amusement Park 3 - nurses", "놀이공원 3 - 너스",
         "Nurses heal and bloaters burst. Focus fire and keep soldiers clear of the blasts.",
         "너스는 치료하고 블로터는 터진다. 집중 사격하고 병사를 폭발에서 떨어뜨려라."},
        {14, 44, {5, 5, 5, 4}, {7, 6, 8}, 650, {}, 0, true, "Amusement Park 4 - the breach",
         "놀이공원 4 - 돌파",
         "They are digging through the fence behind the rides. A new road will open.",
         "놀이기구 뒤 울타리를 뚫고 있다. 새 길이 열릴 것이다."},
        {15, 45, {5, 5, 5, 5}, {7, 6, 8}, 700, {}, 4042, false, "Amusement Park 5 - the return",
         "놀이공원 5 - 귀환",
         "The abomination is back, and angrier. Everything you have.",
         "어보미네이션이 더 화가 나서 돌아왔다. 가진 모든 것을 쏟아부어라."},
        {16, 21, {5, 5, 5, 5}, {7, 6, 8}, 700, {4001}, 0, false, "Orange St. 1 - infection",
         "오렌지 거리 1 - 감염",
         "Infectors turn fallen soldiers into walkers. Guard your barracks.",
         "인펙터는 쓰러진 병사를 워커로 만든다. 병영을 지켜라."},
        {17, 22, {5, 5, 5, 5}, {7, 6, 8}, 700, {}, 0, false, "Orange St. 2 - rush hour",
         "오렌지 거리 2 - 러시아워", "Every kind of dead is on the street tonight.",
         "오늘 밤 거리에는 온갖 종류의 좀비가 있다."},
        {18, 23, {5, 5, 5, 5}, {7, 6, 8}, 700, {}, 0, true, "Orange St. 3 - the side street",
         "오렌지 거리 3 - 골목길",
         "The barricade on the side street will not hold. Be ready for a second front.",
         "골목길 바리케이드는 오래 버티지 못한다. 두 번째 전선에 대비하라."},
        {19, 24, {5, 5, 5, 5}, {7, 6, 8}, 700, {}, 0, false, "Orange St. 4 - crossroads",
         "오렌지 거리 4 - 교차로", "Three roads meet at the camp.",
         "세 갈래 길이 기지에서 만난다."},
        {20, 25, {5, 5, 5, 5}, {8, 7, 9}, 750, {}, 4041, false, "Orange St. 5 - the butcher again",
         "오렌지 거리 5 - 다시 도살자", "The butcher survived WellMart. Finish the job.",
         "도살자는 웰마트에서 살아남았다. 끝장을 내라."},
        {21, 51, {5, 5, 5, 5}, {8, 7, 9}, 750, {}, 0, false, "Hospital 1 - the car park",
         "병원 1 - 주차장", "The hospital is where it started. The car park is full of them.",
         "모든 것이 시작된 병원. 주차장이 좀비로 가득하다."},
        {22, 52, {5, 5, 5, 5}, {8, 7, 9}, 750, {}, 0, false, "Hospital 2 - emergency",
         "병원 2 - 응급실", "The emergency ward empties onto the road.",
         "응급실이 통째로 길에 쏟아진다."},
        {23, 53, {5, 5, 5, 5}, {8, 7, 9}, 750, {}, 0, false, "Hospital 3 - the wards",
         "병원 3 - 병동", "Nurses and their patients, all of them hungry.",
         "간호사와 환자들, 모두가 굶주렸다."},
        {24, 54, {5, 5, 5, 5}, {8, 7, 9}, 750, {}, 0, false, "Hospital 4 - quarantine",
         "병원 4 - 격리", "The quarantine has failed. Hold the last gate.",
         "격리는 실패했다. 마지막 문을 지켜라."},
        {25, 55, {5, 5, 5, 5}, {8, 7, 9}, 800, {}, 4043, false, "Hospital 5 - the overlord",
         "병원 5 - 오버로드", "The source of the outbreak comes out to fight.",
         "감염의 근원이 직접 싸우러 나온다."},
    };
    // The texts end each row as English title, Korean title, English briefing, Korean briefing.
    // Neighbouring literals without a comma join into one string, so a split briefing needs its
    // space inside the quotes, and a lost comma between two texts would merge them.
    return stages;
}

// Finds a stage by scanning the table from the top, which is cheap for 25 rows. If two rows shared
// a map id, the first would win. The pointer refers into the static table, so it stays valid for
// the rest of the run and must not be deleted.
const CampaignStage* findCampaignStage(int mapId)
{
    for (const CampaignStage& stage : campaignStages()) {
        if (stage.mapId == mapId) {
            return &stage;
        }
    }
    // No row has this map id; callers have to check for null before using the result.
    return nullptr;
}

// The areas in order of id, which differs from the order of play: Orange St. has id 2 but its
// stages are rows 16 to 20, after the Amusement Park.
const std::vector<CampaignArea>& campaignAreas()
{
    // An id here is the tens digit of the second number in a stage row, so renumbering an area
    // means changing its five stages too. The names are also typed out at the start of each stage
    // title, in both languages, so a renamed area needs the same edit there.
    static const std::vector<CampaignArea> areas = {
        {1, "WellMart", "웰마트"},
        {2, "Orange St.", "오렌지 거리"},
        {3, "Cemetery", "묘지"},
        {4, "Amusement Park", "놀이공원"},
        {5, "Hospital", "병원"},
    };
    return areas;
}

}  // namespace content

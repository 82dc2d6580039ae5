#include "tools/content/tables/tower_rows.h"

namespace content {

// Balance notes. Damage per gold is kept near 0.14-0.15 per second along each
// line so that no level is a trap: gun I gives 10 dps for 70 gold, gun III
// 50 dps for 340 in all, the machine gun 72 for 570. The sniper branch trades
// dps for reach and armour piercing (it is the answer to brutes and bosses);
// molotovs burn whole groups for 5-16 dps each; mines are the only weapon that
// reaches burrowed diggers. The camp reuses the gun and mine rows as its parts,
// so the camp gun targets like a gun tower (birds included) and the tower
// upgrades strengthen it too.
const std::vector<TowerRow>& towerRows()
{
    static const std::vector<TowerRow> rows = {
        {101, "Gun tower", "사격 타워", 1101, 140, 70, 0.5f, 0.8f, 1, 0.1f, "gun1", "flash_gun",
         "body_gun", "A quick rifle post. Hits ground zombies and crows alike.",
         "빠른 소총 초소. 지상 좀비와 까마귀를 모두 맞힌다."},
        {102, "Gun tower II", "사격 타워 II", 1102, 150, 110, 0.5f, 0.7f, 1, 0.1f, "gun2",
         "flash_gun", "body_gun", "Better rifles and a longer reach.", "더 좋은 소총과 더 긴 사거리."},
        {103, "Gun tower III", "사격 타워 III", 1103, 160, 160, 0.5f, 0.6f, 2, 0.12f, "gun3",
         "flash_gun", "body_gun", "Two shooters fire double bursts.",
         "사수 두 명이 두 발씩 연사한다."},
        {104, "Machine-gun tower", "중기관총 타워", 1104, 165, 230, 0.5f, 0.5f, 4, 0.08f,
         "gun4a", "flash_mg", "body_gun", "A heavy machine gun that shreds crowds.",
         "무리를 갈아버리는 중기관총."},
        {105, "Sniper tower", "저격 타워", 1105, 230, 250, 0.5f, 1.8f, 1, 0.1f, "gun4b",
         "flash_gun", "body_gun", "Slow, long-range shots that pierce armour.",
         "느리지만 멀리서 장갑을 꿰뚫는 사격."},
        {201, "Molotov tower", "화염병 타워", 1201, 120, 90, 0.5f, 2.5f, 1, 0.2f, "molo1",
         "flash_molo", "body_molo", "Sets groups of zombies on fire. Cannot reach crows.",
         "좀비 무리에 불을 붙인다. 까마귀는 맞히지 못한다."},
        {202, "Molotov tower II", "화염병 타워 II", 1202, 125, 130, 0.5f, 2.3f, 1, 0.2f, "molo2",
         "flash_molo", "body_molo", "Hotter fire that burns longer.", "더 뜨겁고 오래 타는 불."},
        {203, "Molotov tower III", "화염병 타워 III", 1203, 130, 180, 0.5f, 2.1f, 1, 0.2f,
         "molo3", "flash_molo", "body_molo", "A wider pool of flames.", "더 넓게 퍼지는 불길."},
        {204, "Napalm tower", "네이팜 타워", 1204, 135, 250, 0.5f, 2.5f, 1, 0.2f, "molo4a",
         "flash_molo", "body_molo", "Napalm that sticks and burns for four seconds.",
         "들러붙어 4초 동안 타오르는 네이팜."},
        {205, "Acid tower", "산성 타워", 1205, 135, 250, 0.5f, 1.6f, 2, 0.3f, "molo4b",
         "flash_molo", "body_molo", "Acid that eats away armour.", "장갑을 녹이는 산."},
        {301, "Barracks", "병영", 9101, 120, 80, 0.5f, 10, 1, 0.2f, "bar_lv1", "null", "body_bar",
         "Two soldiers hold the road at the rally point.",
         "병사 두 명이 집결 지점에서 길을 막는다."},
        {302, "Barracks II", "병영 II", 9101, 125, 120, 0.5f, 9, 1, 0.2f, "bar_lv2", "null",
         "body_bar", "Soldiers come back sooner.", "병사가 더 빨리 다시 나온다."},
        {303, "Barracks III", "병영 III", 9102, 130, 170, 0.5f, 8, 1, 0.2f, "bar_lv3", "null",
         "body_bar", "Veterans that hold two zombies each.",
         "각자 좀비 두 마리를 막는 베테랑."},
        {304, "Guard post", "경비 초소", 9103, 135, 240, 0.5f, 8, 1, 0.2f, "bar_lv4a", "null",
         "body_bar", "Guardians that run down zombies near the rally point.",
         "집결 지점 근처의 좀비를 쫓아가는 가디언."},
        {305, "Rifle post", "소총 초소", 9104, 135, 240, 0.5f, 8, 1, 0.2f, "bar_lv4b", "null",
         "body_bar", "Riflemen that shoot from behind the line.",
         "전선 뒤에서 사격하는 소총수."},
        {401, "Mine tower", "지뢰 타워", 1401, 110, 100, 0.5f, 6, 3, 0.2f, "minegun1",
         "flash_mine", "body_mine", "Throws mines onto the road. Mines even reach diggers.",
         "길에 지뢰를 던진다. 지뢰는 땅속의 디거에게도 통한다."},
        {402, "Mine tower II", "지뢰 타워 II", 1402, 115, 140, 0.5f, 5.5f, 3, 0.2f, "minegun2",
         "flash_mine", "body_mine", "Stronger charges.", "더 강한 폭약."},
        {403, "Mine tower III", "지뢰 타워 III", 1403, 120, 190, 0.5f, 5, 4, 0.2f, "minegun3",
         "flash_mine", "body_mine", "Four mines per batch.", "한 번에 지뢰 네 개."},
        {404, "Big-mine tower", "대형 지뢰 타워", 1404, 125, 260, 0.5f, 6, 2, 0.3f, "minegun4a",
         "flash_mine", "body_mine", "Two huge mines with a wide blast.",
         "폭발 범위가 넓은 거대 지뢰 두 개."},
        {405, "Shredder mine tower", "파쇄 지뢰 타워", 1405, 125, 260, 0.5f, 4.5f, 4, 0.2f,
         "minegun4b", "flash_mine", "body_mine", "Shrapnel mines that wear down armour.",
         "장갑을 깎아내는 파편 지뢰."},
        {901, "Base camp", "기지", 101401, 170, 0, 0.5f, 1, 1, 0.2f, "gun1", "flash_gun",
         "body_gun", nullptr, nullptr},
        {902, "Base camp II", "기지 II", 102402, 175, 150, 0.5f, 1, 1, 0.2f, "gun1", "flash_gun",
         "body_gun", nullptr, nullptr},
        {903, "Base camp III", "기지 III", 103403, 180, 200, 0.5f, 1, 1, 0.2f, "gun1",
         "flash_gun", "body_gun", nullptr, nullptr},
        {904, "Base camp IV", "기지 IV", 104404, 185, 250, 0.5f, 1, 1, 0.2f, "gun1", "flash_gun",
         "body_gun", nullptr, nullptr},
        {905, "Base camp V", "기지 V", 105405, 190, 300, 0.5f, 1, 1, 0.2f, "gun1", "flash_gun",
         "body_gun", nullptr, nullptr},
    };
    return rows;
}

}  // namespace content

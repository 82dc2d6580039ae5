#include "tools/content/tables/unit_rows.h"

namespace content {

// Balance notes. A walker (40 hp at 22 units/s) spends about 11 s inside the
// reach of a gun tower beside the road, which deals 10 damage per second, so
// one first-level gun tower kills about three walkers arriving one after the
// other. Every other zombie is priced against the walker by its "threat":
// hit points over its defence multiplier, times its speed relative to 22
// (a fast zombie spends less time in range). Scores pay roughly 0.13 gold per
// threat point, so kills refund about a third of what the towers that made
// them cost, which keeps gold tight without starving later waves. A zombie at
// the base drains base_dmg hit points per second; the 20 hit points of the
// first camp then take about four seconds of one walker, so a single leak
// already costs the third star. The tough zombies (carriers, brutes, brood
// mothers and every later kind) carry two and a half times the hit points
// their score pays for: a wave of them is long work for the towers and pays
// little, so late waves cannot be held by gold alone. The bosses are tests of
// focus fire and of what they call onto the road more than of hit points.
const std::vector<UnitRow>& unitRows()
{
    static const std::vector<UnitRow> rows = {
        {"Walker", "워커", 1000, "unit_zom_adam", 0, 0, 22, 40, 6, 0, 40, 1, 1, 0, 2, 1, 2,
         "zom_show1", "zom_dead1", "zboom1", {0},
         "The everyday dead. Slow and soft, but there are always more.",
         "평범한 좀비. 느리고 약하지만 언제나 떼로 몰려온다."},
        {"Carrier", "캐리어", 1001, "unit_zom_carrier", 0, 0, 18, 225, 12, 0, 40, 1, 1, 0, 2, 2,
         3, "zom_show1", "zom_dead1", "zboom2", {1, 1006, 1006, 0, 0},
         "A bloated corpse full of crawlers. Two of them spill out when it falls.",
         "크롤러를 품은 부풀어 오른 시체. 쓰러지면 크롤러 두 마리가 기어 나온다."},
        {"Runner", "러너", 1004, "unit_zom_runner", 0, -3, 48, 30, 8, 0, 40, 1.2f, 1, 0, 2, 1,
         2, "zom_show1", "zom_dead1", "zboom1", {0},
         "Fresh and fast. Soldiers can hit it but cannot hold it.",
         "갓 변한 빠른 좀비. 병사가 공격은 할 수 있지만 붙잡아 둘 수는 없다."},
        {"Crawler", "크롤러", 1006, "unit_zom_crawler", 0, 0, 30, 15, 3, 0, 30, 1, 1, 0, 2, 1,
         1, "zom_show1", "zom_dead1", "zboom1", {0},
         "What is left of a zombie after the legs are gone. Small, quick and many.",
         "다리를 잃은 좀비의 남은 몸. 작고 빠르며 숫자가 많다."},
        {"Brute", "브루트", 1010, "unit_zom_brute", 0, 0, 16, 400, 20, 2106, 45, 0.6f, 0.9f, 0,
         2, 2, 6, "zom_show1", "zom_dead1", "zboom2", {0},
         "Armoured in riot gear. Its smash stuns the soldier it hits.",
         "진압복을 입은 거구. 내려치기에 맞은 병사는 기절한다."},
        {"Crow", "크로우", 1014, "unit_zom_crow", 0, 13, 40, 25, 8, 0, 40, 1.2f, 1.2f, 0, 2, 1,
         1, "zom_show1", "zom_dead1", "zboom3", {0},
         "An infected crow. Only guns reach it in the air.",
         "감염된 까마귀. 공중에 있어 총으로만 맞힐 수 있다."},
        {"Brood mother", "브루드 마더", 2001, "unit_zom_brood", 0, 0, 15, 450, 25, 0, 40, 1, 1,
         0, 2, 3, 3, "zom_show1", "zom_dead1", "zboom2", {8, 1006, 1006, 0, 0},
         "Lets two crawlers loose every eight seconds. Kill it early.",
         "8초마다 크롤러 두 마리를 풀어놓는다. 빨리 처치해야 한다."},
        {"Bloater", "블로터", 2003, "unit_zom_bloater", 0, 0, 16, 300, 18, 0, 40, 1, 1.2f, 0, 2,
         2, 2, "zom_show1", "zom_dead1", "zboom2", {-1, 3, 2101, 150, 0},
         "Bursts in three blasts when it dies. Keep soldiers away from it.",
         "죽을 때 세 번 폭발한다. 병사를 가까이 두지 말 것."},
        {"Screamer", "스크리머", 2005, "unit_zom_screamer", 0, 0, 24, 175, 14, 2104, 40, 1, 1, 0,
         2, 1, 2, "zom_show1", "zom_dead1", "zboom1", {0},
         "Its scream makes the zombies around it run twice as fast for a while.",
         "비명을 지르면 주변 좀비들이 잠시 두 배로 빨라진다."},
        {"Wrecker", "레커", 3001, "unit_zom_wrecker", 0, 0, 20, 275, 18, 151, 40, 0.8f, 1, 0, 2,
         2, 3, "zom_show1", "zom_dead1", "zboom2", {0},
         "Throws junk into tower machinery and shuts a tower down for seconds.",
         "타워 기계에 잡동사니를 던져 몇 초 동안 멈추게 한다."},
        {"Blinker", "블링커", 3004, "unit_zom_blinker", 0, 0, 26, 150, 14, 0, 40, 1, 1, 0, 2, 1,
         2, "zom_show1", "zom_dead1", "zboom3", {-3, 6, 2, 0, 0},
         "Vanishes and reappears two way points further on every six seconds.",
         "6초마다 사라졌다가 두 지점 앞에 다시 나타난다."},
        {"Digger", "디거", 3009, "unit_zom_digger", 0, 0, 22, 200, 15, 0, 40, 1, 1, 0, 2, 1, 3,
         "zom_show1", "zom_dead1", "zboom1", {-2, 5, 0, 0, 0},
         "Burrows underground every few seconds. Only mines reach it there.",
         "몇 초마다 땅속으로 숨는다. 땅속에서는 지뢰만 통한다."},
        {"Spitter", "스피터", 3015, "unit_zom_spitter", 0, 0, 20, 150, 14, 2102, 90, 1, 1, 0, 2,
         1, 2, "zom_show1", "zom_dead1", "zboom3", {0},
         "Spits acid at soldiers from a distance.", "멀리서 병사들에게 산성 침을 뱉는다."},
        {"Infector", "인펙터", 4001, "unit_zom_infector", 0, 0, 22, 225, 16, 2105, 40, 1, 1, 0, 2,
         1, 3, "zom_show1", "zom_dead1", "zboom2", {0},
         "A soldier it kills gets up again as a walker.",
         "이것에게 죽은 병사는 워커가 되어 다시 일어난다."},
        {"Nurse", "너스", 4006, "unit_zom_nurse", 0, 0, 20, 225, 16, 2103, 40, 1, 1, 0, 2, 1, 2,
         "zom_show1", "zom_dead1", "zboom1", {0},
         "Patches up the zombies around it. Shoot it first.",
         "주변 좀비들을 치료한다. 가장 먼저 쏴야 한다."},
        {"Butcher", "부처", 4041, "unit_boss1", 31, 0, 12, 225, 200, 0, 50, 0.8f, 0.8f, 0, 2, 3,
         10, "zom_show_boss", "zom_dead_boss", "boom9", {0},
         "The butcher of WellMart. Teleports, calls brutes and crawlers and smashes towers.",
         "웰마트의 도살자. 순간이동하고 브루트와 크롤러를 부르며 타워를 부순다."},
        {"Abomination", "어보미네이션", 4042, "unit_boss2", 31, 0, 12, 650, 350, 0, 55, 0.7f,
         0.9f, 0, 2, 6, 14, "zom_show_boss", "zom_dead_boss", "boom9", {0},
         "A mountain of flesh that burrows, spawns and tears towers apart.",
         "땅을 파고들고 좀비를 낳으며 타워를 찢어발기는 살덩이 산."},
        {"Overlord", "오버로드", 4043, "unit_boss3", 31, 0, 12, 875, 500, 0, 60, 0.7f, 0.7f, 0,
         2, 8, 18, "zom_show_boss", "zom_dead_boss", "boom9", {0},
         "The source of the outbreak. It commands every kind of zombie.",
         "감염의 근원. 모든 종류의 좀비를 지휘한다."},
        {"Rookie", "신병", 9000, "unit_pc_rookie", 0, 3, 60, 40, 0, 0, 40, 1, 1, 0, 1, 0, 3,
         "pc_show1", "pc_dead1", "zboom1", {0}, "A fresh recruit.", "갓 입대한 신병."},
        {"Soldier", "병사", 9101, "unit_pc_soldier1", 0, 3, 60, 30, 0, 0, 40, 1, 1, 0, 1, 0, 3,
         "pc_show1", "pc_dead1", "zboom1", {0}, "Holds one zombie at the rally point.",
         "집결 지점에서 좀비 한 마리를 막아선다."},
        {"Veteran", "베테랑", 9102, "unit_pc_soldier2", 0, 3, 60, 45, 0, 0, 40, 1, 1, 0, 2, 0,
         4.5f, "pc_show1", "pc_dead1", "zboom1", {0}, "Holds two zombies and hits harder.",
         "좀비 두 마리를 막고 더 세게 친다."},
        {"Guardian", "가디언", 9103, "unit_pc_soldier3", 200, 3, 70, 70, 0, 0, 45, 1, 1, 0, 2, 0,
         5, "pc_show1", "pc_dead1", "zboom1", {0}, "Heavy infantry that chases zombies down.",
         "좀비를 쫓아가 붙잡는 중보병."},
        {"Rifleman", "소총수", 9104, "unit_pc_soldier4", 0, 3, 60, 40, 0, 1304, 110, 1, 1, 0, 1,
         0, 3, "pc_show1", "pc_dead1", "zboom1", {0}, "Shoots from behind the line.",
         "전선 뒤에서 사격한다."},
        {"Mercenary", "용병", 9201, "unit_pc_merc1", 200, 1, 70, 60, 0, 0, 45, 1, 1, 25, 2, 0, 5,
         "pc_show1", "pc_dead1", "zboom1", {0}, "Dropped in for 25 seconds of hard fighting.",
         "25초 동안 치열하게 싸우기 위해 투입된다."},
        {"Engineer", "공병", 9202, "unit_pc_merc2", 0, 1, 60, 40, 0, 0, 40, 1, 1, 25, 1, 0, 2,
         "pc_show1", "pc_dead1", "zboom1", {-4, 6, 2, 1401, 0},
         "Lays two mines every six seconds while he lasts.",
         "버티는 동안 6초마다 지뢰 두 개를 설치한다."},
        {"Barricade", "바리케이드", 9301, "unit_pc_barr1", 210, 1, 10, 150, 0, 0, 40, 1, 1, 40,
         3, 0, 0, "pc_show1", "pc_dead1", "zboom1", {0},
         "Blocks up to three zombies for 40 seconds.", "40초 동안 좀비를 최대 세 마리까지 막는다."},
        {"Spike wall", "가시 벽", 9302, "unit_pc_barr2", 210, 1, 10, 120, 0, 0, 40, 1, 1, 40, 3,
         0, 2, "pc_show1", "pc_dead1", "zboom1", {0},
         "A barricade with spikes that wound whatever it holds.",
         "붙잡은 좀비에게 상처를 입히는 가시 바리케이드."},
        {"Hero Alpha", "히어로 알파", 9401, "unit_hero1", 100, 1, 90, 100, 0, 0, 40, 1, 1, 0, 0,
         0, 1, "pc_show1", "pc_dead1", "zboom1", {0},
         "Mounts a tower and adds his own shots to it.",
         "타워에 올라가 자신의 사격을 더한다."},
        {"Hero Bravo", "히어로 브라보", 9402, "unit_hero2", 100, 1, 90, 100, 0, 0, 40, 1, 1, 0,
         0, 0, 1, "pc_show1", "pc_dead1", "zboom1", {0},
         "A demolition expert; her tower hits harder.", "폭파 전문가. 그녀의 타워는 더 강하게 친다."},
        {"Hero Charlie", "히어로 찰리", 9403, "unit_hero3", 100, 1, 90, 100, 0, 0, 40, 1, 1, 0,
         0, 0, 1, "pc_show1", "pc_dead1", "zboom1", {0},
         "A marksman whose extra shots splash.", "추가 사격이 폭발하는 명사수."},
    };
    return rows;
}

}  // namespace content

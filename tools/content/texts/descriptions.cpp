/*
 * Supplies fixed wording in English and Korean for upgrades, for reward and shop notes, and for
 * tips and tutorial steps. The generator in texts_module.cpp makes one pass per language over
 * these tables and takes the matching string of each entry. Upgrades and tips each fill a
 * description file of their own, while the extra item notes go into one shared with tower and item
 * texts. The tables are constant and independent of each other, so the functions can be called in
 * any order.
 */
#include "tools/content/texts/descriptions.h"

namespace content {

// Each upgrade text states exactly what the upgrade does in battle.
const std::vector<Description>& upgradeDescriptions()
{
    // The hundreds of an id give the tower type as in TowerRow (1 gun, 2 molotov, 3 barracks, 4
    // mine), and the rest is the place in that branch, not a tower level. Upgrade 203 is the
    // molotov discount, while tower 203 is Molotov tower III; the two ids don't clash because they
    // go into different files. The percentages are plain prose, so a change to an upgrade's effect
    // has to be repeated here in both languages.
    static const std::vector<Description> texts = {
        {101, "Salvage: gun towers sell back for 90% of their price.",
         "회수: 사격 타워를 가격의 90%에 되판다."},
        {102, "Scopes: gun towers reach 10 further.", "조준경: 사격 타워의 사거리가 10 늘어난다."},
        {103, "Hollow points: gun bullets pierce 5% more armour.",
         "할로 포인트: 사격 타워 탄환이 장갑을 5% 더 관통한다."},
        {104, "Heavy rounds: gun bullets deal 5% more damage.",
         "강화탄: 사격 타워 탄환의 피해가 5% 늘어난다."},
        {105, "Marksmen: gun towers land 3% more critical hits.",
         "명사수: 사격 타워의 치명타 확률이 3% 늘어난다."},
        {201, "Better fuel: molotovs deal 5% more damage.", "고급 연료: 화염병 피해가 5% 늘어난다."},
        {202, "Strong arms: molotov towers reach 10 further.",
         "강한 팔: 화염병 타워의 사거리가 10 늘어난다."},
        {203, "Bulk bottles: molotov towers cost 10% less.",
         "대량 구매: 화염병 타워의 가격이 10% 줄어든다."},
        {204, "Slow burn: molotov fire ticks once more.", "오래 타는 불: 화염병 불이 한 번 더 타격한다."},
        {205, "Wide splash: molotov fire spreads 5 further.",
         "넓은 불길: 화염병 불이 5만큼 더 퍼진다."},
        {301, "Rations: barracks soldiers get 1 more hit point.",
         "전투 식량: 병영 병사의 체력이 1 늘어난다."},
        {302, "Body armour: barracks soldiers take 5% less damage.",
         "방탄복: 병영 병사가 받는 피해가 5% 줄어든다."},
        {303, "Drill: barracks send soldiers 1 second sooner and reach 10 further.",
         "훈련: 병영이 병사를 1초 더 빨리 보내고 범위가 10 늘어난다."},
        {304, "Medics: barracks soldiers get 1 more hit point.",
         "의무병: 병영 병사의 체력이 1 늘어난다."},
        {305, "Shield wall: each barracks soldier holds one more zombie.",
         "방패 벽: 병영 병사가 좀비를 한 마리 더 막는다."},
        {401, "Long throw: mine towers reach 10 further.",
         "멀리 던지기: 지뢰 타워의 범위가 10 늘어난다."},
        {402, "Shrapnel: mines wear armour down 5% more.",
         "파편: 지뢰가 장갑을 5% 더 깎는다."},
        {403, "Surplus stock: mine towers cost 10% less.",
         "재고 처리: 지뢰 타워의 가격이 10% 줄어든다."},
        {404, "Bigger charges: mines deal 5% more damage.",
         "강화 폭약: 지뢰 피해가 5% 늘어난다."},
        {405, "Wide blast: mine blasts reach 5 further.",
         "넓은 폭발: 지뢰 폭발 범위가 5 늘어난다."},
    };
    // The table is built on the first call and lives until the program ends, so callers may keep
    // the reference.
    return texts;
}

// These ids share one id set with the towers and items that have a description. The notes are
// added first, so if an item with a text took id 24, the item's text would be the one rejected as
// a duplicate and reported as an error.
const std::vector<Description>& extraItemDescriptions()
{
    // Entries are written in the order listed here; the generator checks ids for duplicates but
    // doesn't sort them.
    static const std::vector<Description> texts = {
        {3, "Sniper weapons. Drag the aim onto a zombie and let go when the ring is smallest.",
         "저격 무기. 조준점을 좀비에게 끌어 놓고 원이 가장 작을 때 손을 떼세요."},
        {10, "Mercenaries fight for you for a while wherever you drop them.",
         "용병은 떨어뜨린 곳에서 잠시 동안 함께 싸웁니다."},
        {11, "Barricades block the road and hold zombies in place.",
         "바리케이드는 길을 막고 좀비를 붙잡아 둡니다."},
        {21, "Heroes and their costumes. A costume adds to its hero's bonus.",
         "히어로와 의상. 의상은 히어로의 보너스를 더해 줍니다."},
        {24, "Fire support that comes in limited supply. Each use spends one.",
         "수량이 정해진 화력 지원. 사용할 때마다 하나씩 줄어듭니다."},
        {91, "Zstars buy permanent upgrades for towers, the base camp and your weapons.",
         "Z스타로 타워, 기지, 무기의 영구 업그레이드를 살 수 있습니다."},
        {92, "Zcoin buys new items and unit slots in the shop.",
         "Z코인으로 상점에서 새 아이템과 유닛 슬롯을 살 수 있습니다."},
    };
    // Both language passes read this same table, so the two files carry the same note ids as long
    // as both strings are filled in.
    return texts;
}

// Tips may reuse unit ids such as 1000 or 1001, since unit texts go into a separate file with its
// own duplicate check.
const std::vector<Description>& tipDescriptions()
{
    // Each line feed starts a new line in the output, and the languages may break differently:
    // 5002 gives two lines in English and three in Korean. Some tips repeat rules held elsewhere,
    // such as 1010, whose half price matches the resellPer of 0.5 in the tower rows, so both must
    // change together.
    static const std::vector<Description> texts = {
        {1000, "Towers always shoot the zombie nearest the camp.",
         "타워는 언제나 기지에 가장 가까운 좀비부터 쏩니다."},
        {1001, "Start the next wave early for extra battle coins and faster weapon cooldowns.",
         "다음 웨이브를 일찍 시작하면 전투 코인을 더 받고 무기 재사용도 빨라집니다."},
        {1002, "Barracks soldiers hold zombies in front of your towers. Move the rally point\nwhere the towers overlap.",
         "병영 병사는 타워 앞에서 좀비를 붙잡습니다. 집결 지점을\n타워 사거리가 겹치는 곳으로 옮기세요."},
        {1003, "Molotovs burn every zombie in the splash. Aim them where the road bends.",
         "화염병은 범위 안의 모든 좀비를 태웁니다. 길이 꺾이는 곳을 노리세요."},
        {1004, "Crows fly. Only gun towers, the camp and sniper shots can hit them.",
         "까마귀는 날아다닙니다. 사격 타워, 기지, 저격만 맞힐 수 있습니다."},
        {1005, "Runners slip past soldiers. Put gun towers where they run.",
         "러너는 병사를 빠져나갑니다. 달리는 길목에 사격 타워를 두세요."},
        {1006, "A hero on a tower makes it fire faster and harder.\nTap a tower, then the hero button in its ring.",
         "타워 위의 히어로는 타워를 더 빠르고 강하게 만듭니다.\n타워를 탭한 뒤 고리 메뉴의 히어로 버튼을 누르세요."},
        {1007, "Burrowed diggers can only be hurt by mines.",
         "땅속의 디거에게는 지뢰만 피해를 줍니다."},
        {1008, "Wreckers jam towers for a few seconds. Do not rely on one tower per road.",
         "레커는 타워를 몇 초 동안 멈추게 합니다. 길마다 타워 하나에만 의지하지 마세요."},
        {1009, "Kill nurses first, or the whole horde keeps healing.",
         "너스를 먼저 처치하지 않으면 무리 전체가 계속 회복합니다."},
        {1010, "Selling returns half of a tower's price. Rebuild where the danger is.",
         "타워를 팔면 가격의 절반을 돌려받습니다. 위험한 곳에 다시 지으세요."},
        {1011, "Three stars need a base camp without a scratch.",
         "별 세 개를 받으려면 기지가 전혀 피해를 입지 않아야 합니다."},
        {1012, "Upgrade the base camp to give it more hit points.",
         "기지를 업그레이드하면 체력이 늘어납니다."},
        {1013, "Drag the sniper rifle onto a zombie. Let go when\nthe ring is smallest for a critical hit.",
         "저격총 버튼을 좀비 위로 끌어 가세요.\n조준 원이 가장 작을 때 놓으면 치명타가 됩니다."},
        {1014, "Hard opens once a stage is cleared on Normal with two stars.",
         "보통 난이도를 별 두 개로 클리어하면 어려움이 열립니다."},
        {5001, "Tap an empty tower place, then pick a tower in its ring.",
         "빈 타워 자리를 탭한 뒤\n고리 메뉴에서 타워를 고르세요."},
        {5002, "Towers shoot the zombie nearest the camp. The hero:\ntap a tower, then the hero button in its ring.",
         "타워는 기지에 가장 가까운 좀비를 쏩니다.\n히어로는 타워를 탭한 뒤 고리 메뉴의\n히어로 버튼으로 옮깁니다."},
        {5003, "Press Start Wave when ready. Calling early pays a bonus.",
         "준비가 되면 웨이브 시작을 누르세요.\n일찍 부르면 보너스를 받습니다."},
        {5004, "Special weapons: drag a weapon button from the bottom\nof the screen onto the road, and let go to fire.",
         "특수 무기: 화면 아래의 무기 버튼을\n길 위로 끌어다 놓으면 발사됩니다."},
        {5005, "Zombies that reach the base camp hurt it.\nKeep them away. Good luck!",
         "기지에 닿은 좀비는 기지를 공격합니다.\n막아 내세요. 행운을 빕니다!"},
    };
    // The generator adds every tip without a null check of its own, so an entry that leaves out
    // the Korean string still compiles, with kr as nullptr, and then fails the Korean pass with a
    // "no text" error.
    return texts;
}

}  // namespace content

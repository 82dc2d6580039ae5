/*
 * Supplies two fixed tables sorted by id: the shop and progression items, and the buffs that go
 * with the heroes. Item rows come from a hand-written list plus rows generated for hero levels and
 * camp levels; itemRows() joins and sorts them. heroBuffRows() builds its level rows with the same
 * id formula as levelItems(), so the two must change together. Each table is built on the first
 * call and handed out by reference afterwards. Text is held as plain pointers, so whatever they
 * point to has to outlive the rows.
 */
#include "tools/content/tables/item_rows.h"

#include <algorithm>
#include <deque>
#include <string>

namespace content {

namespace {

// Weapons and unit drops. Zcoin prices: napalm (100) and the spike wall
// (200) are within reach after two or three first clears; the rest cost
// 900-1,600, so that a Normal campaign (about 3,700 Zcoin) buys about half of
// the shop's 7,000 and the player has to choose. Reward heroes cost 0: a first-clear reward is
// granted through the normal purchase, which would charge a price the player
// may not have. Base-camp hit points sit in exType (and spawnId); the level
// is id mod 10.
const std::vector<ItemRow>& weaponAndUnitItems()
{
    // A row priced in Zcoin has -1 in the cell before its price, while the other rows have 0 or
    // more there and a Zcoin price of 0. Tiers II and III name the tier before them, as 2013 names
    // 2012, and have nullptr for both descriptions, so readers must accept null. Hero rows 4011,
    // 4021 and 4031 hold the id of their first level row (5011, 5021, 5031), which levelItems()
    // has to produce.
    static const std::vector<ItemRow> rows = {
        {1010, "Mercenary", "용병", 20000, 9201, 30, 0, 2, 0, 0, "aim_drop", 0, "item_drop",
         "A hired gun dropped onto the road. Fights for 25 seconds.",
         "길 위에 투입되는 용병. 25초 동안 싸운다."},
        {1020, "Engineer", "공병", 20000, 9202, 40, 0, -1, 900, 0, "aim_drop", 0, "item_drop",
         "An engineer who lays mines around himself.", "주변에 지뢰를 까는 공병."},
        {1101, "Barricade", "바리케이드", 20000, 9301, 35, 0, 2, 0, 0, "aim_drop", 0,
         "item_drop", "Blocks the road for a while.", "잠시 동안 길을 막는다."},
        {1102, "Spike wall", "가시 벽", 20000, 9302, 35, 0, -1, 200, 0, "aim_drop", 0,
         "item_drop", "Blocks the road and wounds whatever it holds.",
         "길을 막고 붙잡은 적에게 상처를 입힌다."},
        {2011, "Air strike", "공습", 10000, 3001, 40, 20001506, 0, 0, 1, "aim_bomb", 0,
         "item_bomb", "Six bombs spread over the marked spot.", "표시한 곳에 폭탄 여섯 발을 퍼붓는다."},
        {2012, "Air strike II", "공습 II", 10000, 3001, 36, 20001508, 6, 0, 2011, "aim_bomb", 0,
         "item_bomb", nullptr, nullptr},
        {2013, "Air strike III", "공습 III", 10000, 3001, 32, 20002010, 10, 0, 2012, "aim_bomb",
         0, "item_bomb", nullptr, nullptr},
        {2021, "Napalm", "네이팜", 10000, 3003, 20, 0, -1, 100, 0, "aim_bomb", 5, "item_bomb",
         "One canister of napalm that burns the ground. Up to five in stock.",
         "땅을 불태우는 네이팜 한 통. 최대 다섯 개까지 보관한다."},
        {2031, "Satellite ray", "위성 광선", 10000, 3004, 30, 20000001, -1, 1200, 0, "aim_sat",
         3, "item_sat", "A beam from orbit that burns a wide circle. Up to three in stock.",
         "궤도에서 쏘는 광선이 넓은 원을 태운다. 최대 세 개까지 보관한다."},
        {3031, "Sniper rifle", "저격총", 10000, 3002, 12, 13000503, 3, 0, 1, "aim_snipe", 0,
         "item_snipe", "Release the aim when the ring is small for a critical shot.",
         "조준 원이 작을 때 놓으면 치명타가 된다."},
        {3032, "Sniper rifle II", "저격총 II", 10000, 3002, 11, 13000504, 5, 0, 3031,
         "aim_snipe", 0, "item_snipe", nullptr, nullptr},
        {3033, "Sniper rifle III", "저격총 III", 10000, 3002, 10, 13500505, 9, 0, 3032,
         "aim_snipe", 0, "item_snipe", nullptr, nullptr},
        {3041, "Rocket rifle", "로켓 소총", 10000, 3005, 15, 13000302, -1, 1600, 1, "aim_snipe",
         0, "item_rocket", "Two rockets that blow up whatever stands near the target.",
         "목표 주변을 날려버리는 로켓 두 발."},
        {4011, "Hero Alpha", "히어로 알파", 0, 9401, 0, 5011, 0, 0, 0, "0", 0, "0",
         "A veteran who boosts the tower he stands on.", "올라선 타워를 강화하는 베테랑."},
        {4012, "Alpha: Night Ops", "알파: 야간 작전", 0, 9401, 0, 0, -1, 1500, 0, "0", 0, "0",
         "Night gear for Hero Alpha.", "히어로 알파의 야간 장비."},
        {4021, "Hero Bravo", "히어로 브라보", 0, 9402, 0, 5021, 0, 0, 0, "0", 0, "0",
         "A demolition expert who joins after WellMart.", "웰마트 이후 합류하는 폭파 전문가."},
        {4022, "Bravo: Riot Gear", "브라보: 진압 장비", 0, 9402, 0, 0, -1, 1500, 0, "0", 0, "0",
         "Riot gear for Hero Bravo.", "히어로 브라보의 진압 장비."},
        {4031, "Hero Charlie", "히어로 찰리", 0, 9403, 0, 5031, 0, 0, 0, "0", 0, "0",
         "A marksman who joins after the cemetery.", "묘지 이후 합류하는 명사수."},
        {7001, "Standard gear", "기본 장비", 0, 0, 0, 0, 0, 0, 0, "0", 0, "0",
         "Everyday field gear.", "일상적인 야전 장비."},
    };
    return rows;
}

// The level rows of the three heroes (levels 1-5, star prices 0, 3, 5, 8, 12)
// and the camp chain.
std::vector<ItemRow> levelItems()
{
    // The order of the names fixes the ids: the hero at index 1 gets 5021 to 5025.
    static const char* const kHeroNames[3][2] = {
        {"Alpha", "알파"}, {"Bravo", "브라보"}, {"Charlie", "찰리"}};
    static const char* const kLevelNames[5][2] = {
        {"level 1", "레벨 1"}, {"level 2", "레벨 2"}, {"level 3", "레벨 3"},
        {"level 4", "레벨 4"}, {"level 5", "레벨 5"}};
    static const int kPrices[5] = {0, 3, 5, 8, 12};
    // The rows point into these names; a deque never moves what it holds.
    static std::deque<std::string> names;
    std::vector<ItemRow> rows;
    for (int hero = 0; hero < 3; ++hero) {
        for (int level = 0; level < 5; ++level) {
            // Ten ids are set aside per hero, and the last digit is the level counted from 1: hero
            // 2 at index 3 gives 5011 + 20 + 3 = 5034, level 4.
            const int id = 5011 + hero * 10 + level;
            names.push_back(std::string(kHeroNames[hero][0]) + " " + kLevelNames[level][0]);
            // Taken from the stored string after the push; a pointer into the temporary would
            // dangle once that statement ends.
            const char* en = names.back().c_str();
            names.push_back(std::string(kHeroNames[hero][1]) + " " + kLevelNames[level][1]);
            const char* kr = names.back().c_str();
            // Each level names the one before it, so 5023 points to 5022, while the first level
            // holds 1 instead of an id from this chain. Only the first level carries a
            // description.
            rows.push_back({id, en, kr, 0, id, 0, 0, kPrices[level], 0,
                            level == 0 ? 1 : id - 1, "0", 0, "0",
                            level == 0 ? "Training that makes the hero's mounted tower stronger."
                                       : nullptr,
                            level == 0 ? "히어로가 올라선 타워를 더 강하게 만드는 훈련." : nullptr});
        }
    }
    // The same hit points are written out in kCampDescs, in both languages, so a change here needs
    // one there too.
    static const int kCampHp[5] = {20, 25, 30, 35, 40};
    static const int kCampPrices[5] = {0, 4, 7, 11, 16};
    static const char* const kCampNames[5][2] = {
        {"Base camp I", "기지 I"}, {"Base camp II", "기지 II"}, {"Base camp III", "기지 III"},
        {"Base camp IV", "기지 IV"}, {"Base camp V", "기지 V"}};
    static const char* const kCampDescs[5][2] = {
        {"A fenced camp with 20 hit points.", "체력 20의 울타리 친 기지."},
        {"Sandbags raise the camp to 25 hit points.", "모래주머니로 기지 체력이 25가 된다."},
        {"Concrete walls: 30 hit points.", "콘크리트 벽: 체력 30."},
        {"Steel gates: 35 hit points.", "강철 문: 체력 35."},
        {"A fortress with 40 hit points.", "체력 40의 요새."}};
    for (int level = 0; level < 5; ++level) {
        const int id = 8001 + level;
        // The hit points go in twice, as spawnId and as exType; both cells must agree.
        rows.push_back({id, kCampNames[level][0], kCampNames[level][1], 0, kCampHp[level], 0,
                        kCampHp[level], kCampPrices[level], 0, level == 0 ? 1 : id - 1, "0", 0,
                        "0", kCampDescs[level][0], kCampDescs[level][1]});
    }
    return rows;
}

}  // namespace

const std::vector<ItemRow>& itemRows()
{
    // The lambda runs once, so levelItems() adds its 30 hero names to the static deque a single
    // time.
    static const std::vector<ItemRow> rows = [] {
        std::vector<ItemRow> all = weaponAndUnitItems();
        const std::vector<ItemRow> levels = levelItems();
        all.insert(all.end(), levels.begin(), levels.end());
        // Needed because the hand-written list ends at 7001 while the generated rows start at
        // 5011. Equal ids are not detected, and their relative order would be unspecified.
        std::sort(all.begin(), all.end(),
                  [](const ItemRow& a, const ItemRow& b) { return a.id < b.id; });
        return all;
    }();
    return rows;
}

const std::vector<HeroBuffRow>& heroBuffRows()
{
    static const std::vector<HeroBuffRow> rows = [] {
        // Hero and costume rows add increments; level rows carry factors.
        std::vector<HeroBuffRow> all = {
            {4011, 0, 0, 0, 0}, {4012, 0, 10, 0.1f, 0}, {4021, 0, 0, 0, 0},
            {4022, 0, 0, 0, 0.1f}, {4031, 0, 0, 0, 0},
        };
        // These three arrays are indexed by level minus 1 and shared by all three heroes.
        static const float kRange[5] = {10, 15, 20, 25, 30};
        static const float kRate[5] = {1.1f, 1.15f, 1.2f, 1.25f, 1.3f};
        static const float kPower[5] = {1.1f, 1.15f, 1.2f, 1.3f, 1.4f};
        for (int hero = 0; hero < 3; ++hero) {
            for (int level = 0; level < 5; ++level) {
                // The second cell depends on the hero alone and matches ids 1501 to 1503 in
                // bulletRows(). Hero 2 at index 4 gives 5035, 1503, 30, 1.3, 1.4.
                all.push_back({5011 + hero * 10 + level, 1501 + hero, kRange[level],
                               kRate[level], kPower[level]});
            }
        }
        // The rows above are already in ascending order; sorting keeps that true if one is added
        // out of place.
        std::sort(all.begin(), all.end(),
                  [](const HeroBuffRow& a, const HeroBuffRow& b) { return a.id < b.id; });
        return all;
    }();
    return rows;
}

}  // namespace content

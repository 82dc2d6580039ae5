#pragma once

#include <vector>

namespace content {

/// Difficulty index as the game numbers it: stage level = map id x 100 + index.
enum Difficulty : int { kNormal = 0, kEasy = 1, kHard = 2 };
inline constexpr int kDifficultyCount = 3;

/// One location of the campaign and what its battle brings.
struct CampaignStage {
    int index;  // 1..25, the order in which stages open
    int mapId;  // area x 10 + location
    int levelCaps[4];  // highest level of gun, molotov, barracks, mine towers
    int waveCounts[kDifficultyCount];  // by Difficulty
    int startGold;
    std::vector<int> newZombies;  // zombies first featured here
    int bossId;  // 0 for none; the boss comes in the last wave
    bool opensRoute;  // a blocked passage opens during the battle
    const char* titleEn;
    const char* titleKr;
    const char* briefEn;
    const char* briefKr;
};

/// What each star of a won stage needs, shown under every stage's brief in
/// the mission set-up. It says what the game grades by: the camp's hit
/// points left at the end (all of them 3 stars, at least half 2, less 1).
inline constexpr const char* kStarRuleEn =
    "Stars: 3 if the camp takes no damage, 2 if it keeps at least half of its hit points, "
    "1 if it stands with less.";
inline constexpr const char* kStarRuleKr =
    "별: 기지가 피해를 입지 않으면 3개, 체력을 절반 이상 지키면 2개, 그보다 적게 남아도 버티면 1개.";

/// The 25 stages in progression order.
const std::vector<CampaignStage>& campaignStages();
/// The stage of a map id, or nullptr.
const CampaignStage* findCampaignStage(int mapId);

/// An area of the world map: map ids area x 10 + 1..5.
struct CampaignArea {
    int area;
    const char* nameEn;  // UI-text key
    const char* nameKr;
};
const std::vector<CampaignArea>& campaignAreas();

/// A reward row for a location outside the progression; the reward table must
/// hold one more row than there are stages.
inline constexpr int kFillerRewardMapId = 16;

}  // namespace content

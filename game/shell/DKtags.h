#pragma once

/// Event codes carried by a sender's tag in the scene flow.
inline constexpr int TAG_TITLE = 101;
inline constexpr int TAG_WORLD_MAP = 102;
inline constexpr int TAG_BATTLE_END = 21030;
inline constexpr int TAG_TITLE_DONE = 21031;
inline constexpr int TAG_START_BATTLE = 21032;
inline constexpr int TAG_CLOSE = 65535;
/// The HUD's buttons and the unit window's closing, reported to the battle.
inline constexpr int TAG_START_WAVE = 21019;
inline constexpr int TAG_PAUSE = 21020;
inline constexpr int TAG_NEW_ZOMBIE = 21024;
inline constexpr int TAG_UNIT_INFO_CLOSED = 21025;
/// The pause and result windows' choices, reported to the battle.
inline constexpr int TAG_BATTLE_RESUME = 21021;
inline constexpr int TAG_BATTLE_RESTART = 21022;
inline constexpr int TAG_BATTLE_LEAVE = 21023;
inline constexpr int TAG_BATTLE_CONTROLS = 21026;
/// The tip, tutorial and new-tower windows' tag, in the battle and over the
/// map menu alike; the battle also hears it as their closing report.
inline constexpr int TAG_TIP_WINDOW = 21027;
inline constexpr int TAG_BACK_TO_TITLE = 65694;
/// The options window's report that the profile was replaced by the saved
/// game downloaded: the map menu passes it on to the world map, which rebuilds.
inline constexpr int TAG_SAVE_RELOADED = 85134;
/// The map menu's node tag inside the title layer.
inline constexpr int TAG_MAP_MENU_NODE = 210211;

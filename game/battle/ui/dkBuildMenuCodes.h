#pragma once

/// What the tower build menu reports as its choice (`DKuiBuildTower::getSelected`)
/// and the tower acts on: a tower id from 1 to `kBuildMaxTowerId` buys or
/// upgrades to that tower; the other codes lie above every tower id.
inline constexpr int kBuildMaxTowerId = 21000;
inline constexpr int kBuildSell = 21002;
inline constexpr int kBuildRally = 21003;
inline constexpr int kBuildHero = 21004;
inline constexpr int kBuildRallyPicked = 21006;

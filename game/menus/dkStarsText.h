#pragma once

#include <string>

/// "Not enough stars (need N)" in the player's language: the one wording
/// for a star price the player cannot pay, wherever stars buy something.
std::string dkNotEnoughStars(int need);

#include "game/menus/dkStarsText.h"

#include "game/data/DKgamedata.h"

std::string dkNotEnoughStars(int need)
{
    // The number's place differs between the languages: the text marks it.
    std::string text = DKgamedata::ref().getUIText("Not enough stars (need %i)");
    if (const std::size_t at = text.find("%i"); at != std::string::npos) {
        text.replace(at, 2, std::to_string(need));
    }
    return text;
}

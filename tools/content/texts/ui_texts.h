#pragma once

#include <vector>

namespace content {

/// A caption the game shows through its UI-text table: the key is the
/// English text ('|' stands for a line feed, as in the file), `kr` its Korean
/// translation.
struct UiText {
    const char* key;
    const char* kr;
    /// What English players read, when it is not the key itself.
    const char* en = nullptr;
};

/// Every fixed caption of the game's screens and messages. Names of units,
/// towers, items and areas come with their rows instead.
const std::vector<UiText>& fixedUiTexts();

}  // namespace content

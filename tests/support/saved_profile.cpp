/*
 * Loads the slot's save file, parses its text into a fresh record and returns that, or nothing
 * when either step fails.
 */
#include "tests/support/saved_profile.h"

#include <string>

#include "game/data/DKstrWriter.h"
#include "game/progress/DKplayerdata.h"
#include "game/progress/dkProfileFile.h"

namespace test {

std::optional<sProfileRecord> readSavedProfile(int slot)
{
    std::string name;
    DKplayerdata::getFilename(name, slot);
    const std::optional<std::string> text = DKstrWriter::loadEncripted(name, false, 0, nullptr);
    sProfileRecord read;
    read.init(slot);
    // The missing-file test comes first, so an empty optional is not dereferenced.
    if (!text || !dkReadProfileText(*text, read)) {
        return std::nullopt;
    }
    return read;
}

}  // namespace test

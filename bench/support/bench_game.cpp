#include "bench/support/bench_game.h"

#include <cstdlib>
#include <filesystem>

#include <stdlib.h>

#include "game/data/DKgamedata.h"
#include "game/online/sSupportInfo.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKanimMgr.h"
#include "game/shell/DKsndMgr.h"

namespace bench {

std::string makeTempDir(std::string_view stem)
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        std::abort();
    }
    return pattern + "/";
}

void resetGameSingletons()
{
    DKplayerdata::resetForTests();
    DKanimMgr::resetForTests();
    DKsndMgr::resetForTests();
    DKgamedata::resetForTests();
    sSupportInfo::resetForTests();
}

}  // namespace bench

#include "game/data/dkDataFiles.h"

#include "rotwatch_settings.h"

#include "engine/files/file_utils.h"
#include "engine/files/zip_archive.h"
#include "game/shell/dkResPath.h"

namespace {


}  // namespace

std::string dkDatPath(std::string_view fileName)
{
    std::string path(dkResFolder(kDatFolder));
    path.append("/").append(fileName);
    return path;
}

bool dkZipEntryName(std::string_view path, std::string_view suffix, std::string& out)
{
    const std::size_t dot = path.rfind('.');
    // A dot at position 0 has nothing before it, and dot - 1 below would wrap around.
    if (dot == std::string_view::npos || dot == 0) {
        return false;
    }
    // Searching backwards from the dot means a slash after it is not used. For "dat/unit.zip" the
    // dot is at 8 and the slash at 3, so 8 - 3 - 1 = 4 characters are taken from position 4.
    const std::size_t slash = path.rfind('/', dot - 1);
    if (slash == std::string_view::npos) {
        return false;
    }
    out.assign(path.substr(slash + 1, dot - slash - 1)).append(suffix);
    return true;
}

std::string getLocalTextFile(std::string_view baseName, int language)
{
    std::string name(baseName);
    name.append(language == 8 ? "_kr.zip" : "_en.zip");
    return name;
}

std::optional<std::vector<std::uint8_t>> getFileDataFromZipEncripted(std::string_view zipPath,
                                                                     std::string_view entryName)
{
    return getFileDataFromZipEncripted(zipPath, entryName, rotwatch::settings::kArchivePassword);
}

std::optional<std::vector<std::uint8_t>> getFileDataFromZipEncripted(std::string_view zipPath,
                                                                     std::string_view entryName,
                                                                     std::string_view password)
{
    const eng::FileUtils* files = eng::FileUtils::get();
    if (!files || zipPath.empty() || entryName.empty()) {
        return std::nullopt;
    }
    const auto archive = files->getFileData(zipPath);
    if (!archive) {
        return std::nullopt;
    }
    return eng::readZipEntry(*archive, entryName, password);
}

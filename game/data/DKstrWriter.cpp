#include "game/data/DKstrWriter.h"

#include <cstddef>

#include "rotwatch_settings.h"

#include "engine/files/file_utils.h"
#include "game/data/dkFormat.h"
#include "game/data/dkUserFile.h"

namespace {

std::string userFilePath(std::string_view path, bool absolute)
{
    const eng::FileUtils* files = eng::FileUtils::get();
    if (absolute || !files) {
        return std::string(path);
    }
    return files->writablePathFor(path);
}

}  // namespace

void DKstrWriter::writeAt(std::string_view text, int line)
{
    if (line < 0) {
        return;
    }
    const auto at = static_cast<std::size_t>(line);
    if (m_items.size() <= at) {
        m_items.resize(at + 1);
    }
    m_items[at].assign(text);
}

void DKstrWriter::writeInt(int value, int line) { writeAt(dkFormat("%i", value), line); }

void DKstrWriter::writeFloat(float value, int line)
{
    writeAt(dkFormat("%0.3f", static_cast<double>(value)), line);
}

void DKstrWriter::writeIntArray(const std::vector<int>* values, int line)
{
    std::string text;
    if (values) {
        // The values 3 and 7 become "3,7,"; the closing comma does no harm, as
        // DKstrParser::splitString drops empty tokens. A null list gives an empty line.
        for (const int value : *values) {
            dkAppendFormat(text, "%i,", value);
        }
    }
    writeAt(text, line);
}

void DKstrWriter::writeIntIntmap(const std::map<int, int>* values, int line)
{
    std::string text;
    if (values) {
        for (const auto& [key, value] : *values) {
            dkAppendFormat(text, "%i:%i,", key, value);
        }
    }
    writeAt(text, line);
}

bool DKstrWriter::flushEncripted(std::string_view fileName)
{
    std::string plaintext;
    for (std::string& line : m_items) {
        line.push_back('\n');
        plaintext.append(line);
    }
    // Every line adds at least its line feed, so the text is empty only when there are no lines at
    // all.
    if (plaintext.empty() || fileName.empty()) {
        return false;
    }
    return dkWriteUserFile(userFilePath(fileName, false), plaintext,
                           rotwatch::settings::kUserFileKey);
}

std::optional<std::string> DKstrWriter::loadEncripted(std::string_view path, bool absolute,
                                                      int /*expected*/, int* outPlainLength)
{
    if (path.empty()) {
        return std::nullopt;
    }
    return dkReadUserFile(userFilePath(path, absolute), rotwatch::settings::kUserFileKey,
                          outPlainLength);
}

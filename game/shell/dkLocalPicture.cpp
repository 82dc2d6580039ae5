/*
 * Swaps pictures for their Korean twins. dkLocalisePicture hands a widget's texture path to
 * dkLocalPicture, which returns the twin's name only for a Korean player and an existing file.
 * Getting the same path back means there is nothing to load.
 */
#include "game/shell/dkLocalPicture.h"

#include "engine/files/file_utils.h"
#include "engine/math/size.h"
#include "engine/platform/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"

namespace {

constexpr std::string_view kPng = ".png";

bool playerReadsKorean()
{
    const eng::Platform* platform = eng::Platform::get();
    return platform && platform->getLanguage() == eng::Language::Korean;
}

}  // namespace

std::string dkKoreanPictureName(std::string_view path)
{
    std::string name(path);
    // The length test keeps the subtraction from wrapping on names under four bytes. "ui/x.png"
    // has 8, so "_kr" goes in at 4. The match is case-sensitive.
    if (name.size() >= kPng.size() &&
        name.compare(name.size() - kPng.size(), kPng.size(), kPng) == 0) {
        name.insert(name.size() - kPng.size(), "_kr");
    } else {
        name += "_kr";
    }
    return name;
}

std::string dkLocalPicture(std::string_view path)
{
    if (path.empty() || !playerReadsKorean()) {
        return std::string(path);
    }
    std::string twin = dkKoreanPictureName(path);
    const eng::FileUtils* files = eng::FileUtils::get();
    return files && files->isFileExist(twin) ? twin : std::string(path);
}

void dkLocalisePicture(eng::Widget* widget)
{
    if (auto* button = dynamic_cast<eng::Button*>(widget)) {
        const std::string picture = dkLocalPicture(button->getNormalTexturePath());
        if (picture != button->getNormalTexturePath()) {
            // Read before loading, since the new picture may change the size, and then put back.
            const eng::Size size = button->getContentSize();
            button->loadTextureNormal(picture);
            button->setContentSize(size);
        }
    } else if (auto* image = dynamic_cast<eng::ImageView*>(widget)) {
        const std::string picture = dkLocalPicture(image->getTexturePath());
        if (picture != image->getTexturePath()) {
            const eng::Size size = image->getContentSize();
            image->loadTexture(picture);
            image->setContentSize(size);
        }
    }
}

/*
 * Builds an image widget and leaves adding it to a parent to the caller.
 */
#include "game/shell/dkImageView.h"

#include "engine/ui/image_view.h"

eng::ImageView* dkCreateImageView(std::string_view textureFile, const eng::Vec2& position,
                                  const eng::Vec2& anchor, bool nineSlice)
{
    eng::ImageView* view = eng::ImageView::create();
    if (!view) {
        return nullptr;
    }
    view->loadTexture(textureFile);
    view->setPosition(position);
    view->setAnchorPoint(anchor);
    // When false, the setting is not touched and the view keeps the engine's default.
    if (nineSlice) {
        view->setScale9Enabled(true);
    }
    return view;
}

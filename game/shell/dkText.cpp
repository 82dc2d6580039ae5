/*
 * Creates text nodes from a TrueType font or a bitmap font and sets them up in a fixed order. A
 * failure gives null, and no message is shown here.
 */
#include "game/shell/dkText.h"

#include "engine/labels/bitmap_font_label.h"
#include "engine/ui/text.h"

namespace {

constexpr std::string_view kGameFont = "NanumGothicExtraBold.ttf";

}  // namespace

eng::Text* dkCreateText(std::string_view text, const eng::Vec2& position,
                        eng::TextHAlignment hAlignment, eng::TextVAlignment vAlignment,
                        float fontSize, bool ignoreContentAdapt, const eng::Size& contentSize)
{
    // Starts empty; the real text goes in through setString, once the size and the alignments it
    // is laid out with are set.
    eng::Text* widget = eng::Text::create("", kGameFont, fontSize);
    // A widget without an inner renderer cannot draw text, so it counts as a failure too.
    if (!widget || !widget->getVirtualRenderer()) {
        return nullptr;
    }
    // Goes before the size, because the flag decides whether a given size or the text's own size
    // counts.
    widget->ignoreContentAdaptWithSize(ignoreContentAdapt);
    widget->setContentSize(contentSize);
    widget->setTextHorizontalAlignment(hAlignment);
    widget->setTextVerticalAlignment(vAlignment);
    widget->setString(text);
    widget->setPosition(position);
    return widget;
}

eng::BitmapFontLabel* dkCreateBMLabel(std::string_view fntFile, std::string_view text,
                                      const eng::Vec2& position, const eng::Vec2& anchor,
                                      float scale, const eng::Color3B& color)
{
    eng::BitmapFontLabel* label =
        eng::BitmapFontLabel::create(fntFile, text, eng::TextHAlignment::Left);
    if (!label) {
        return nullptr;
    }
    label->setPosition(position);
    label->setAnchorPoint(anchor);
    label->setColor(color);
    label->setScale(scale);
    return label;
}

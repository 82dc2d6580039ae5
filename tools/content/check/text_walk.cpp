#include "tools/content/check/text_walk.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/labels/bitmap_font_label.h"
#include "engine/labels/label.h"
#include "engine/sprites/sprite.h"
#include "engine/textures/texture.h"
#include "engine/textures/texture_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bmfont.h"
#include "engine/ui/widget.h"

namespace content::check {

namespace {

// Anti-aliased edges: a pixel this faint is not read as part of a letter.
constexpr std::uint8_t kInkAlpha = 48;
// Rounding of scaled windows may move a box by a fraction of a unit.
constexpr float kSlack = 0.75f;
// Room a button's title keeps from its button's edges (the button leaves a
// little padding), and a text from the window's edges.
constexpr float kTightMargin = 2;
// Fitting may draw a text smaller, but not so small that it cannot be read.
constexpr float kLeastSqueeze = 0.75f;

bool blank(const std::string& text)
{
    return text.find_first_not_of(" \n\t") == std::string::npos;
}

// The painted pixels of a label's text, in the label's content space.
bool labelInk(const eng::Label& label, eng::Rect& out)
{
    const eng::Texture* texture = label.getTexture();
    if (!texture) {
        return false;
    }
    const int w = texture->getPixelsWide();
    const int h = texture->getPixelsHigh();
    const auto pixels = texture->getPixels();
    if (w <= 0 || h <= 0 || pixels.size() < static_cast<std::size_t>(w) * h * 4) {
        return false;
    }
    int minX = w, minY = h, maxX = -1, maxY = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (pixels[(static_cast<std::size_t>(y) * w + x) * 4 + 3] >= kInkAlpha) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < 0) {
        return false;
    }
    // Rows run from the top; the content's y axis runs up.
    const eng::Rect text = label.getTextRect();
    const float sx = text.size.width / static_cast<float>(w);
    const float sy = text.size.height / static_cast<float>(h);
    out = eng::Rect{text.getMinX() + minX * sx, text.getMinY() + (h - 1 - maxY) * sy,
                    (maxX - minX + 1) * sx, (maxY - minY + 1) * sy};
    return true;
}

bool bitmapInk(const eng::BitmapFontLabel& label, eng::Rect& out)
{
    bool any = false;
    for (const eng::BitmapFontLabel::Glyph& glyph : label.getGlyphs()) {
        if (glyph.rect.size.width <= 0 || glyph.rect.size.height <= 0) {
            continue;
        }
        if (!any) {
            out = glyph.rect;
            any = true;
            continue;
        }
        const float minX = std::min(out.getMinX(), glyph.rect.getMinX());
        const float minY = std::min(out.getMinY(), glyph.rect.getMinY());
        const float maxX = std::max(out.getMaxX(), glyph.rect.getMaxX());
        const float maxY = std::max(out.getMaxY(), glyph.rect.getMaxY());
        out = eng::Rect{minX, minY, maxX - minX, maxY - minY};
    }
    return any;
}

// A renderer is drawn in its widget's space without being its child.
eng::AffineTransform rendererToWorld(const eng::Node& renderer, const eng::Node& owner)
{
    return owner.getNodeToWorldTransform() * renderer.getNodeToParentTransform();
}

void addLabel(const eng::Label* label, const eng::Node& owner, bool isRenderer,
              std::vector<DrawnText>& out)
{
    eng::Rect ink;
    if (!label || !label->isVisible() || blank(label->getString()) || !labelInk(*label, ink)) {
        return;
    }
    const eng::AffineTransform toWorld =
        isRenderer ? rendererToWorld(*label, owner) : label->getNodeToWorldTransform();
    out.push_back({label->getString(), &owner, toWorld.apply(ink),
                   label->getFontSize() > 0 ? label->getDrawnFontSize() / label->getFontSize()
                                            : 1.0f});
}

void addBitmap(const eng::BitmapFontLabel* label, const eng::Node& owner, bool isRenderer,
               std::vector<DrawnText>& out)
{
    eng::Rect ink;
    if (!label || !label->isVisible() || blank(label->getString()) || !bitmapInk(*label, ink)) {
        return;
    }
    const eng::AffineTransform toWorld =
        isRenderer ? rendererToWorld(*label, owner) : label->getNodeToWorldTransform();
    out.push_back({label->getString(), &owner, toWorld.apply(ink)});
}

void collect(const eng::Node& node, const eng::Node& top, std::vector<DrawnText>& out)
{
    for (const eng::Node* child : node.getChildren()) {
        if (!child->isVisible() || child->getOpacity() == 0) {
            continue;
        }
        if (const auto* text = dynamic_cast<const eng::Text*>(child)) {
            addLabel(text->getVirtualRenderer(), *text, true, out);
        } else if (const auto* button = dynamic_cast<const eng::Button*>(child)) {
            addLabel(button->getTitleRenderer(), *button, true, out);
        } else if (const auto* bm = dynamic_cast<const eng::TextBMFont*>(child)) {
            addBitmap(bm->getVirtualRenderer(), *bm, true, out);
        } else if (const auto* label = dynamic_cast<const eng::Label*>(child)) {
            addLabel(label, *label, false, out);
        } else if (const auto* bitmap = dynamic_cast<const eng::BitmapFontLabel*>(child)) {
            addBitmap(bitmap, *bitmap, false, out);
        }
        collect(*child, top, out);
    }
}

eng::Rect contentRect(const eng::Node& node)
{
    const eng::Size size = node.getContentSize();
    return node.getNodeToWorldTransform().apply(eng::Rect{0, 0, size.width, size.height});
}

// A node that draws a box of its own size: a picture, a button, a panel
// with a colour or picture behind it. Holders of groups draw nothing.
bool drawsBox(const eng::Node& node)
{
    const eng::Size size = node.getContentSize();
    if (size.width <= 1 || size.height <= 1) {
        return false;
    }
    if (const auto* panel = dynamic_cast<const eng::Panel*>(&node)) {
        return (panel->isBackgroundColorEnabled() && panel->getBackgroundColorOpacity() > 0) ||
               !panel->getBackgroundImagePath().empty();
    }
    return dynamic_cast<const eng::Button*>(&node) || dynamic_cast<const eng::ImageView*>(&node) ||
           dynamic_cast<const eng::Sprite*>(&node);
}

bool isText(const eng::Node& node)
{
    return dynamic_cast<const eng::Text*>(&node) || dynamic_cast<const eng::TextBMFont*>(&node) ||
           dynamic_cast<const eng::Label*>(&node) ||
           dynamic_cast<const eng::BitmapFontLabel*>(&node);
}

bool contains(const eng::Rect& outer, const eng::Rect& inner, float inset)
{
    return inner.getMinX() >= outer.getMinX() + inset - kSlack &&
           inner.getMinY() >= outer.getMinY() + inset - kSlack &&
           inner.getMaxX() <= outer.getMaxX() - inset + kSlack &&
           inner.getMaxY() <= outer.getMaxY() - inset + kSlack;
}

bool overlaps(const eng::Rect& a, const eng::Rect& b)
{
    return a.getMinX() < b.getMaxX() - kSlack && b.getMinX() < a.getMaxX() - kSlack &&
           a.getMinY() < b.getMaxY() - kSlack && b.getMinY() < a.getMaxY() - kSlack;
}

std::string describeRect(const eng::Rect& r)
{
    std::ostringstream text;
    text << "(" << std::lround(r.getMinX()) << ", " << std::lround(r.getMinY()) << ") to ("
         << std::lround(r.getMaxX()) << ", " << std::lround(r.getMaxY()) << ")";
    return text.str();
}

std::string describeNode(const eng::Node& node)
{
    std::string kind = "node";
    if (const auto* widget = dynamic_cast<const eng::Widget*>(&node)) {
        kind = std::string(widget->getDescription());
    } else if (dynamic_cast<const eng::Sprite*>(&node)) {
        kind = "sprite";
    }
    std::string name = node.getName();
    if (const auto* image = dynamic_cast<const eng::ImageView*>(&node); image && name.empty()) {
        name = image->getTexturePath();
    } else if (const auto* sprite = dynamic_cast<const eng::Sprite*>(&node);
               sprite && name.empty() && sprite->getTexture()) {
        name = sprite->getTexture()->getPath();
    }
    return kind + " \"" + name + "\" tag " + std::to_string(node.getTag());
}

// Whether a picture paints anything inside `scene` (a rectangle of the
// scene): its texture's pixels are read where it can be mapped back (a
// whole picture stretched over the node, or a sprite's unrotated frame),
// else its whole box counts.
bool paintsIn(const eng::Node& node, const eng::Rect& scene)
{
    const eng::Texture* texture = nullptr;
    eng::Rect frame;  // the texture pixels drawn over the node's content
    const eng::TextureCache* cache = eng::TextureCache::get();
    if (const auto* image = dynamic_cast<const eng::ImageView*>(&node)) {
        if (!image->isScale9Enabled() && cache) {
            texture = cache->getTextureForKey(image->getTexturePath());
        }
    } else if (const auto* button = dynamic_cast<const eng::Button*>(&node)) {
        if (!button->isScale9Enabled() && cache) {
            texture = cache->getTextureForKey(button->getNormalTexturePath());
        }
    }
    if (dynamic_cast<const eng::ImageView*>(&node) || dynamic_cast<const eng::Button*>(&node)) {
        if (texture) {
            frame = eng::Rect{0, 0, static_cast<float>(texture->getPixelsWide()),
                              static_cast<float>(texture->getPixelsHigh())};
        }
    } else if (const auto* sprite = dynamic_cast<const eng::Sprite*>(&node)) {
        if (!sprite->isTextureRectRotated() && sprite->getTexture()) {
            texture = sprite->getTexture();
            const eng::Rect r = sprite->getTextureRect();
            // The frame's rectangle is in texture units; the pixels may be denser.
            const float k = texture->getContentSize().width > 0
                                ? texture->getPixelsWide() / texture->getContentSize().width
                                : 1.0f;
            frame = eng::Rect{r.getMinX() * k, r.getMinY() * k, r.size.width * k, r.size.height * k};
        }
    }
    const eng::Size size = node.getContentSize();
    if (!texture || size.width <= 0 || size.height <= 0 || frame.size.width <= 0) {
        return true;
    }
    const eng::Rect local = node.getWorldToNodeTransform().apply(scene);
    const auto pixels = texture->getPixels();
    const int w = texture->getPixelsWide();
    const int h = texture->getPixelsHigh();
    if (pixels.size() < static_cast<std::size_t>(w) * h * 4) {
        return true;
    }
    const auto column = [&](float x) { return frame.getMinX() + x / size.width * frame.size.width; };
    // Rows run down the texture; the content's y axis runs up.
    const auto row = [&](float y) { return frame.getMaxY() - y / size.height * frame.size.height; };
    const int x0 = std::max(0, static_cast<int>(std::floor(column(std::max(0.0f, local.getMinX())))));
    const int x1 = std::min(w - 1, static_cast<int>(std::ceil(column(std::min(size.width, local.getMaxX())))) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(row(std::min(size.height, local.getMaxY())))));
    const int y1 = std::min(h - 1, static_cast<int>(std::ceil(row(std::max(0.0f, local.getMinY())))) - 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (pixels[(static_cast<std::size_t>(y) * w + x) * 4 + 3] >= 128) {
                return true;
            }
        }
    }
    return false;
}

eng::Rect intersection(const eng::Rect& a, const eng::Rect& b)
{
    const float minX = std::max(a.getMinX(), b.getMinX());
    const float minY = std::max(a.getMinY(), b.getMinY());
    const float maxX = std::min(a.getMaxX(), b.getMaxX());
    const float maxY = std::min(a.getMaxY(), b.getMaxY());
    return {minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY)};
}

bool isAncestor(const eng::Node& maybe, const eng::Node& node)
{
    for (const eng::Node* n = node.getParent(); n; n = n->getParent()) {
        if (n == &maybe) {
            return true;
        }
    }
    return false;
}

// Nodes as they are drawn: children below zero, the node, the others.
struct Drawn {
    const eng::Node* node;
    bool box;
};

void drawOrder(const eng::Node& node, std::vector<Drawn>& out)
{
    if (!node.isVisible() || node.getOpacity() == 0) {
        return;
    }
    const auto& children = node.getChildrenInDrawOrder();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        drawOrder(*children[i], out);
    }
    out.push_back({&node, drawsBox(node) && !isText(node)});
    for (; i < children.size(); ++i) {
        drawOrder(*children[i], out);
    }
}

// A panel or picture drawn after the text that covers all of it, and is
// much larger than it (a window over the screen, not a badge), hides it.
bool hiddenUnderAPanel(const DrawnText& text, const std::vector<Drawn>& order)
{
    bool after = false;
    const float area = text.ink.size.width * text.ink.size.height;
    // A badge in the text's own card or button covers it: that is a fault, not a window.
    const eng::Node* card = dynamic_cast<const eng::Button*>(text.node) ? text.node : nullptr;
    for (const eng::Node* n = text.node->getParent(); n && !card; n = n->getParent()) {
        card = drawsBox(*n) ? n : nullptr;
    }
    for (const Drawn& d : order) {
        if (d.node == text.node) {
            after = true;
            continue;
        }
        if (!after || !d.box || isAncestor(*d.node, *text.node) ||
            (card && isAncestor(*card, *d.node))) {
            continue;
        }
        const eng::Rect r = contentRect(*d.node);
        if (contains(r, text.ink, 0) && r.size.width * r.size.height >= 4 * area) {
            return true;
        }
    }
    return false;
}

// A picture that is part of a window opened over the text (a pop, a
// question box): some box holding it is many times the text's size. Such a
// window covers what is under it on purpose.
bool inAWindowOver(const eng::Node& cover, const DrawnText& text)
{
    const float area = text.ink.size.width * text.ink.size.height;
    for (const eng::Node* n = &cover; n; n = n->getParent()) {
        if (isAncestor(*n, *text.node) || n == text.node) {
            return false;
        }
        const eng::Rect r = contentRect(*n);
        if (drawsBox(*n) && r.size.width * r.size.height >= 16 * area) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<DrawnText> collectDrawnTexts(const eng::Node& top)
{
    std::vector<DrawnText> out;
    if (top.isVisible()) {
        collect(top, top, out);
    }
    return out;
}

std::string describeText(const DrawnText& text)
{
    std::string single = text.text;
    std::replace(single.begin(), single.end(), '\n', '|');
    if (single.size() > 48) {
        single = single.substr(0, 45) + "...";
    }
    return "\"" + single + "\" (" + describeNode(*text.node) + ") " + describeRect(text.ink);
}

std::vector<std::string> textFaults(const eng::Node& top, eng::Size window, float margin,
                                    const std::vector<std::vector<std::string>>& allowed)
{
    std::vector<std::string> faults;
    const eng::Rect screen{0, 0, window.width, window.height};
    std::vector<DrawnText> texts;
    std::vector<Drawn> order;
    drawOrder(top, order);
    for (const DrawnText& t : collectDrawnTexts(top)) {
        // Parked off screen until used, or hidden under a window drawn over it.
        if (t.ink.intersectsRect(screen) && !hiddenUnderAPanel(t, order)) {
            texts.push_back(t);
        }
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const DrawnText& t = texts[i];
        if (!contains(screen, t.ink, 0)) {
            faults.push_back(describeText(t) + " is not wholly on screen");
        }
        if (t.squeeze < kLeastSqueeze) {
            faults.push_back(describeText(t) + " is shrunk to " +
                             std::to_string(std::lround(t.squeeze * 100)) +
                             "% of its size to fit: its box is too small");
        }
        // The box a text is drawn on must hold it: a title's button, else the
        // last picture, panel or button under its middle drawn before it, of
        // those that hold the text or stand beside it.
        const eng::Vec2 middle{t.ink.getMidX(), t.ink.getMidY()};
        const bool title = dynamic_cast<const eng::Button*>(t.node) != nullptr;
        const eng::Node* backdrop = title ? t.node : nullptr;
        for (const Drawn& d : order) {
            if (d.node == t.node) {
                break;
            }
            const bool near = isAncestor(*d.node, *t.node) ||
                              (d.node->getParent() && d.node->getParent() == t.node->getParent());
            if (!title && d.box && near && contentRect(*d.node).containsPoint(middle)) {
                backdrop = d.node;
            }
        }
        if (backdrop) {
            const eng::Rect box = contentRect(*backdrop);
            // A button's title and a text on the screen's own background
            // need only stay inside; a panel's texts keep their margin.
            const bool wholeScreen = contains(box, screen, 0);
            const float room = title || wholeScreen ? kTightMargin : margin;
            if (!contains(box, t.ink, room)) {
                faults.push_back(describeText(t) + " does not fit " + describeNode(*backdrop) +
                                 " " + describeRect(box));
            }
        }
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const DrawnText& u = texts[j];
            // A drop shadow drawn as a second label is the same text, offset a little.
            const bool shadow = t.text == u.text &&
                                std::abs(t.ink.size.width - u.ink.size.width) < 2 &&
                                std::abs(t.ink.getMidX() - u.ink.getMidX()) < 12 &&
                                std::abs(t.ink.getMidY() - u.ink.getMidY()) < 12;
            if (!shadow && overlaps(t.ink, u.ink)) {
                faults.push_back(describeText(t) + " overlaps " + describeText(u));
            }
        }
        // Pictures drawn after the text over part of it, and pictures under
        // it that it runs onto from its backdrop (a corner ornament, an icon
        // beside it). A title is drawn with its button, before the button's
        // children.
        bool after = false;
        for (const Drawn& d : order) {
            if (d.node == t.node) {
                after = true;
                continue;
            }
            if (!d.box || d.node == backdrop || isAncestor(*d.node, *t.node)) {
                continue;
            }
            const eng::Rect r = contentRect(*d.node);
            // Specks (a star in the sky) are not pictures a text can run onto.
            const bool speck = r.size.width < 8 || r.size.height < 8;
            if (speck || !overlaps(r, t.ink) || !paintsIn(*d.node, intersection(r, t.ink))) {
                continue;
            }
            if (after && !inAWindowOver(*d.node, t)) {
                faults.push_back(describeText(t) + " is covered by " + describeNode(*d.node) +
                                 " " + describeRect(r));
            } else if (!after && !contains(r, t.ink, 0) && backdrop &&
                       isAncestor(*backdrop, *d.node)) {
                faults.push_back(describeText(t) + " runs onto " + describeNode(*d.node) + " " +
                                 describeRect(r));
            }
        }
    }
    std::vector<std::string> kept;
    for (const std::string& fault : faults) {
        const bool excused =
            std::any_of(allowed.begin(), allowed.end(), [&](const std::vector<std::string>& parts) {
                return std::all_of(parts.begin(), parts.end(), [&](const std::string& part) {
                    return fault.find(part) != std::string::npos;
                });
            });
        if (!excused) {
            kept.push_back(fault);
        }
    }
    return kept;
}

}  // namespace content::check

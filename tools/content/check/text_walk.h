#pragma once

#include <string>
#include <vector>

#include "engine/math/rect.h"
#include "engine/math/size.h"
#include "engine/scene/node.h"

namespace content::check {

/// One text as the player sees it: its string, the node that draws it (a
/// label, or the widget a text or title belongs to) and the box of its
/// painted pixels in the scene.
struct DrawnText {
    std::string text;
    const eng::Node* node = nullptr;
    eng::Rect ink;
    /// Drawn size over the asked font size: below 1 when shrunk to fit.
    float squeeze = 1;
};

/// Every text shown below `top`: labels added by code, layout texts and
/// button titles, bitmap-font counts and pops. Hidden branches, fully
/// transparent ones and blank strings are skipped.
std::vector<DrawnText> collectDrawnTexts(const eng::Node& top);

/// A text's readable name for a report: the string, its node's name or tag.
std::string describeText(const DrawnText& text);

/// What is wrong with the texts below `top` on a window of `window` scene
/// units, one line per fault:
/// - a text is not wholly on screen;
/// - a button's title is not inside its button, or a text is not inside the
///   picture or panel it is drawn on (the last one under its middle that
///   holds it or stands beside it) with `margin` to spare on each side;
/// - a text is shrunk below three quarters of its size to fit its box (the
///   box is too small for it to be read);
/// - two texts overlap;
/// - a picture drawn after a text covers part of it (unless it belongs to a
///   window opened over the text), or a text runs from its backdrop onto a
///   picture drawn on that backdrop (a corner ornament, an icon); pictures
///   are read pixel by pixel where that is possible.
/// `allowed` names deliberate overhangs: a fault whose line contains every
/// part of one entry is not reported.
std::vector<std::string> textFaults(const eng::Node& top, eng::Size window, float margin,
                                    const std::vector<std::vector<std::string>>& allowed = {});

}  // namespace content::check

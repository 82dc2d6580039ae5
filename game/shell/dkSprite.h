#pragma once

#include <string_view>

#include "engine/math/vec2.h"

namespace eng {
class Sprite;
class SpriteFrame;
}  // namespace eng

/// The sprite frame cached under `name`; otherwise loads the picture
/// "folder/name" (just `name` when `folder` is null) into the texture cache,
/// registers a whole-picture frame under the bare name and returns it.
/// nullptr when the picture cannot be loaded; shows nothing.
eng::SpriteFrame* dkLoadSpriteFrame(std::string_view name, const char* folder);

/// `dkLoadSpriteFrame` with no folder, then in "unitccs", "eff", "bullet",
/// "towerccs" and "ui", in that order; the first hit wins. nullptr when every
/// attempt misses; shows nothing.
eng::SpriteFrame* dkGetSpriteFrame(std::string_view name);

/// A sprite of the frame `dkGetSpriteFrame` finds, anchor set first, then
/// position. Without a frame: a message box (text = the name, title
/// "createSprite Faild") and nullptr. Autoreleased.
eng::Sprite* dkCreateSprite(std::string_view name, const eng::Vec2& position,
                            const eng::Vec2& anchor);

/// As `dkCreateSprite`, with the frame from `dkLoadSpriteFrame(name, "ui")` only.
eng::Sprite* dkCreateUiSprite(std::string_view name, const eng::Vec2& position,
                              const eng::Vec2& anchor);

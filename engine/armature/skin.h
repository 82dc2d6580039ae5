#pragma once

#include "engine/formats/armature_description.h"
#include "engine/math/color.h"

namespace eng {

class Node;

/// The node a sprite display of an armature file shows. When the sprite frame
/// it names is not cached, a placeholder of the described size stands in, so
/// bounds and bone positions hold without pictures. Autoreleased; never nullptr.
[[nodiscard]] Node* createSkin(const ArmatureDisplayDescription& display);

/// Applies a key's blend function to a display that draws with one; other nodes ignore it.
void setSkinBlendFunc(Node& display, BlendFunc blend);

/// Places a display node inside its bone as the description says.
void placeDisplay(Node& display, const ArmatureDisplayDescription& description);

}  // namespace eng

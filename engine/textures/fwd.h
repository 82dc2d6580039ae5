#pragma once

namespace eng {

class Texture;
class TextureCache;

}  // namespace eng

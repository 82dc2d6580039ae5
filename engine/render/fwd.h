/*
 * Forward-declares the rendering types for headers that need only their names.
 */
#pragma once

namespace eng {

class DrawList;
class DrawListRenderer;
class GraphicsServices;
class OffscreenPicture;
struct DrawCommand;
struct DrawVertex;

}  // namespace eng

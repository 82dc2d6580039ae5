#pragma once

namespace eng {

class Node;
class Scene;
class Layer;
class LayerColor;

/// A member function of a node (or of a class derived from it) run by the scheduler.
using TimerSelector = void (Node::*)(float);

}  // namespace eng

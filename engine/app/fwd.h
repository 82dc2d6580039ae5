/*
 * Forward declarations for headers that need only pointers or references.
 */
#pragma once

namespace eng {

class Application;
class EditBoxTextInput;
class FramePacer;
class TextInputSink;
struct ContextAttributes;

}  // namespace eng

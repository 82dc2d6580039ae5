/*
 * Forward declarations for headers that use these UI classes only through pointers or references.
 */
#pragma once

namespace eng {

class Button;
class CheckBox;
class EditBox;
class EditBoxDelegate;
class ImageView;
class LayoutLoader;
class LoadingBar;
class Panel;
class ScrollView;
class Slider;
class Text;
class TextBMFont;
class Widget;

}  // namespace eng

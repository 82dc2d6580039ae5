/*
 * Forward-declares the menu classes for headers that need no definitions.
 */
#pragma once

namespace eng {

class Menu;
class MenuItem;
class MenuItemLabel;
class MenuItemSprite;

}  // namespace eng

/*
 * Declares service types for headers that need only pointers or references.
 */
#pragma once

namespace eng {

class GameServices;
class GameServicesListener;
class LocalSavedGames;
struct SavedGame;

}  // namespace eng

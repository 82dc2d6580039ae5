#pragma once

#include <string_view>

/// Drops the picture `path` from the texture cache together with the sprite
/// frames cut from it, and its Korean twin (dkLocalPicture.h) likewise;
/// nothing for one that is not cached. Safe while the game's
/// singletons are being torn down, so windows may call it on destruction.
void dkReleasePicture(std::string_view path);

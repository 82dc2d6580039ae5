#pragma once

#include <string>

namespace content {

/// The cartoon pages: each page armature slides in its panels, which are
/// frames of the comic sheets (one sheet per language, same frame names).
inline constexpr int kComicPages = 22;
inline constexpr int kComicPanelsPerPage = 2;
inline constexpr int kComicPanelWidth = 300;
inline constexpr int kComicPanelHeight = 220;

/// "zombiecomic_pg<page>_<panel>.png", panel counting from 1.
inline std::string comicPanelFrame(int page, int panel)
{
    return "zombiecomic_pg" + std::to_string(page) + "_" + std::to_string(panel) + ".png";
}

}  // namespace content

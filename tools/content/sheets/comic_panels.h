#pragma once

#include <string>

namespace content {

/// The cartoon pages: each page armature slides in its panels, which are
/// frames of the comic sheets (one sheet per language, same frame names).
inline constexpr int kComicPages = 22;
inline constexpr int kComicPanelsPerPage = 2;
inline constexpr int kComicPanelWidth = 300;
inline constexpr int kComicPanelHeight = 220;

/// The page the panels lie on. The viewer scales a page to its cut's height
/// and the cut is about 16 : 9, so the page has that shape and the panels
/// stay inside it.
inline constexpr int kComicPageWidth = 790;
inline constexpr int kComicPageHeight = 450;
inline constexpr const char* kComicPageFrame = "zombiecomic_page.png";
/// Panels are shown this much larger than their pictures.
inline constexpr float kComicPanelScale = 1.2f;

/// "zombiecomic_pg<page>_<panel>.png", panel counting from 1.
inline std::string comicPanelFrame(int page, int panel)
{
    return "zombiecomic_pg" + std::to_string(page) + "_" + std::to_string(panel) + ".png";
}

}  // namespace content

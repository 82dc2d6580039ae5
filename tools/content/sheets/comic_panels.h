#pragma once

#include <array>
#include <string>

namespace content {

/// The cartoon pages: each page armature slides in its panels, which are
/// frames of the comic sheets (one sheet per language, same frame names).
inline constexpr int kComicPages = 22;
inline constexpr int kComicPanelsPerPage = 3;

/// The page the panels lie on. The viewer scales a page to its cut's height
/// and the cut is about 16 : 9, so the page has that shape and the panels
/// stay inside it.
inline constexpr int kComicPageWidth = 790;
inline constexpr int kComicPageHeight = 450;
inline constexpr const char* kComicPageFrame = "zombiecomic_page.png";
/// The page is a plain frame, painted at half its size to save sheet room.
inline constexpr int kComicPageTexelDivisor = 2;
/// The band along the page's top that no panel covers: the viewer's SKIP
/// box sits in its right end, inside the page's border.
inline constexpr float kComicPageHeader = 52;
inline constexpr float kComicPageMargin = 12;
/// Panel pictures are painted at this fraction of their size on the page
/// (the page is shown larger than its units anyway), which keeps the sheet
/// of 66 panels within one texture page.
inline constexpr float kComicPanelTexelScale = 0.7f;

/// What a panel shows: where the page is, the dead coming, or the
/// defenders and the dead facing each other.
enum class ComicShot { Place, Horde, Standoff };

/// One panel's box on its page, in page units from the page's centre (y
/// up), and what it shows.
struct ComicPanelBox {
    float x;  // centre
    float y;
    float width;
    float height;
    ComicShot shot;
};

/// The panels of a page, in reading order. Pages take turns among four
/// arrangements (a wide panel on top or below, a tall one left or right),
/// and together the panels fill the page below its header.
std::array<ComicPanelBox, kComicPanelsPerPage> comicPageLayout(int page);

/// The size in texels of a panel's picture.
inline int comicPanelTexels(float pageUnits)
{
    return static_cast<int>(pageUnits * kComicPanelTexelScale + 0.5f);
}

/// "zombiecomic_pg<page>_<panel>.png", panel counting from 1.
inline std::string comicPanelFrame(int page, int panel)
{
    return "zombiecomic_pg" + std::to_string(page) + "_" + std::to_string(panel) + ".png";
}

}  // namespace content

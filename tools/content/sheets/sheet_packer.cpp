/*
 * Lays painted frames out on one texture page with a matching description, or writes them as
 * separate pictures. writeSheet goes over the frames twice: first to place them and learn the page
 * size, then to paint each at the place recorded under the same index. The pack receives the
 * finished files, or a failure message when a canvas yields no PNG data.
 */
#include "tools/content/sheets/sheet_packer.h"

#include <algorithm>
#include <cstdio>

#include "engine/formats/sheet_plist.h"
#include "tools/content/pack_writer.h"
#include "tools/content/pictures/png_output.h"

namespace content {

namespace {

constexpr int kPageWidth = 1024;
constexpr int kGap = 2;  // keeps filtering from bleeding between frames

}  // namespace

std::string animationFrameName(const std::string& name, int index)
{
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "_%.4d.png", index);
    return name + suffix;
}

void writeSheet(PackWriter& pack, const std::string& folder, const std::string& base,
                const std::vector<SheetFrame>& frames)
{
    eng::SheetPlist sheet;
    sheet.textureFileName = base + ".png";
    // Shelf packing in the given order: frames of one animation share a size,
    // so rows fill evenly.
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    int pageWidth = 0;
    std::vector<std::pair<int, int>> places;
    for (const SheetFrame& frame : frames) {
        // Without x > 0, a frame wider than the page would break the row even at its start. With
        // 96-pixel frames the tenth ends at 978; the eleventh would end at 1076, so it wraps.
        if (x > 0 && x + frame.width > kPageWidth) {
            x = 0;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        places.emplace_back(x, y);
        sheet.frames.push_back(
            {frame.name,
             {static_cast<float>(x), static_cast<float>(y), static_cast<float>(frame.width),
              static_cast<float>(frame.height)},
             false,
             {0, 0},
             {static_cast<float>(frame.width), static_cast<float>(frame.height)}});
        x += frame.width + kGap;
        // Taken after the gap is added, so the page is 2 wider than its widest row and can reach
        // 1026.
        pageWidth = std::max(pageWidth, x);
        rowHeight = std::max(rowHeight, frame.height);
    }
    const int pageHeight = y + rowHeight;
    Canvas page(std::max(pageWidth, 1), std::max(pageHeight, 1));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        cairo_save(page.cr());
        // The clip stops a painter that fills its whole surface from covering its neighbours. It
        // is set before the translation because the places are page coordinates.
        cairo_rectangle(page.cr(), places[i].first, places[i].second, frames[i].width,
                        frames[i].height);
        cairo_clip(page.cr());
        cairo_translate(page.cr(), places[i].first, places[i].second);
        frames[i].painter(page.cr(), frames[i].width, frames[i].height);
        cairo_restore(page.cr());
    }
    sheet.textureSize = {static_cast<float>(std::max(pageWidth, 1)),
                         static_cast<float>(std::max(pageHeight, 1))};
    const std::vector<std::uint8_t> png = page.png();
    // Returning here writes neither file, so no plist is left naming a texture that was not
    // written.
    if (png.empty()) {
        pack.fail("cannot paint the sheet " + folder + "/" + base);
        return;
    }
    pack.writeFile(folder + "/" + base + ".png", png);
    pack.writeText(folder + "/" + base + ".plist", eng::writeSheetPlist(sheet));
}

void writeLooseFrames(PackWriter& pack, const std::string& folder,
                      const std::vector<SheetFrame>& frames)
{
    for (const SheetFrame& frame : frames) {
        Canvas canvas(frame.width, frame.height);
        frame.painter(canvas.cr(), frame.width, frame.height);
        const std::vector<std::uint8_t> png = canvas.png();
        if (png.empty()) {
            pack.fail("cannot paint " + folder + "/" + frame.name);
            // A failed frame is reported and skipped; the ones after it are still written.
            continue;
        }
        pack.writeFile(folder + "/" + frame.name, png);
    }
}

}  // namespace content

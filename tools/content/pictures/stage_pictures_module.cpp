/*
 * Paints one background and one preview for each campaign stage, then the props that those stages
 * use. The preview is scaled down from the finished background, so the background must be painted
 * first and its canvas kept alive until then. Prop names are gathered over all stages and painted
 * after the loop. Faults go to the pack writer and the remaining pictures are still made.
 */
#include "tools/content/content_modules.h"

#include <set>
#include <string>

#include "tools/content/pack_writer.h"
#include "tools/content/pictures/decoration_painter.h"
#include "tools/content/pictures/png_output.h"
#include "tools/content/pictures/stage_painter.h"
#include "tools/content/stages/campaign.h"
#include "tools/content/stages/stage_layout.h"

namespace content {

namespace {

// The world map shows the preview at 1.4 times its size, so an eighth of the
// stage picture is about as large as the location marker around it.
constexpr int kPreviewDivisor = 8;

void writePng(PackWriter& pack, const std::string& path, Canvas& canvas)
{
    const std::vector<std::uint8_t> png = canvas.png();
    // Empty bytes mean that cairo failed; nothing is written then, and the fault is recorded under
    // the file's path.
    if (png.empty()) {
        pack.fail("cannot paint " + path);
        return;
    }
    pack.writeFile(path, png);
}

}  // namespace

void generateStagePictures(PackWriter& pack)
{
    std::set<std::string> decorations;
    for (const CampaignStage& stage : campaignStages()) {
        const StageLayout layout = makeStageLayout(stage.mapId);
        Canvas picture(kStageWidth, kStageHeight);
        paintStage(picture.cr(), layout);
        writePng(pack, "stg/map" + std::to_string(stage.mapId) + ".png", picture);

        Canvas preview(kStageWidth / kPreviewDivisor, kStageHeight / kPreviewDivisor);
        // Scaling before the source is set shrinks the whole background onto the small canvas: the
        // point (800, 400) lands on (100, 50).
        cairo_scale(preview.cr(), 1.0 / kPreviewDivisor, 1.0 / kPreviewDivisor);
        cairo_set_source_surface(preview.cr(), picture.surface(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(preview.cr()), CAIRO_FILTER_GOOD);
        cairo_paint(preview.cr());
        writePng(pack, "stg/icon/map" + std::to_string(stage.mapId) + "_s.png", preview);

        for (const Decoration& deco : layout.decorations) {
            // The set keeps a prop used by several stages from being painted more than once.
            decorations.insert(deco.picture);
        }
    }
    for (const std::string& name : decorations) {
        Canvas canvas(kDecorationWidth, kDecorationHeight);
        if (!paintDecoration(canvas.cr(), name)) {
            pack.fail("no painter for the decoration picture " + name);
            continue;
        }
        writePng(pack, "stg/" + name, canvas);
    }
}

}  // namespace content

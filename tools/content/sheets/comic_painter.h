#pragma once

#include <cairo.h>

#include "tools/content/sheets/comic_panels.h"

namespace content {

/// Paints panel `panel` (1-3) of comic page `page` (1-22) over a picture of
/// w x h texels: the place the page is set in, the dead coming at the
/// reader, or the defenders on the left facing the dead on the right, with
/// the panel's caption in the player's language.
void paintComicPanel(cairo_t* cr, int w, int h, int page, int panel, ComicShot shot, bool korean);

}  // namespace content

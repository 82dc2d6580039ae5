#pragma once

#include <string>

namespace content {

/// The caption of panel `panel` of comic page `page` (1-22), in English or
/// Korean: 1 the page's line of the story, 2 the sound of the dead coming,
/// 3 the defenders' shout.
std::string comicCaption(int page, int panel, bool korean);

/// The cartoon (1-7) a page belongs to.
int comicCartoonOf(int page);

}  // namespace content

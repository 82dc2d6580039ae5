#pragma once

#include <string>

namespace content {

/// The caption of panel `panel` (1 or 2) of comic page `page` (1-22), in
/// English or Korean.
std::string comicCaption(int page, int panel, bool korean);

/// The cartoon (1-7) a page belongs to.
int comicCartoonOf(int page);

}  // namespace content

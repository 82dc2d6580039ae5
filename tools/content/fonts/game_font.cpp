/*
 * Finds the game's font file, loads it through FreeType into a cairo face, and measures and draws
 * captions with it. The path and the face are each worked out on first use and kept for the rest
 * of the run, a failed result included. Drawing goes through measuring, which also selects the
 * font on the context.
 */
#include "tools/content/fonts/game_font.h"

#include <filesystem>

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace content {

namespace {

// cairoFace is built on the FreeType face, which has to stay open as long as cairo may use it. Any
// failed step leaves cairoFace null.
struct LoadedFont {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    cairo_font_face_t* cairoFace = nullptr;

    LoadedFont()
    {
        const std::string& path = gameFontSource();
        if (path.empty() || FT_Init_FreeType(&library) != 0) {
            return;
        }
        if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
            face = nullptr;
            return;
        }
        cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    }
    // Never released: cairo keeps scaled fonts of the face in caches that
    // outlive any static destructor, and the process ends right after.
};

void useFont(cairo_t* cr, double size)
{
    // Without a face the context keeps the font it had, and just the size changes.
    if (cairo_font_face_t* face = gameFontFace()) {
        cairo_set_font_face(cr, face);
    }
    cairo_set_font_size(cr, size);
}

}  // namespace

const std::string& gameFontSource()
{
    static const std::string path = [] {
        for (const char* candidate : {"/usr/share/fonts/truetype/nanum/NanumGothicExtraBold.ttf",
                                      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}) {
            // With an error code, a path that can't be examined counts as absent instead of
            // throwing.
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec)) {
                return std::string(candidate);
            }
        }
        return std::string();
    }();
    return path;
}

cairo_font_face_t* gameFontFace()
{
    static const LoadedFont font;
    return font.cairoFace;
}

double captionWidth(cairo_t* cr, std::string_view text, double size)
{
    // This changes the caller's context and is not undone.
    useFont(cr, size);
    const std::string line(text);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, line.c_str(), &extents);
    // The advance, unlike the ink width, counts side bearings and trailing spaces.
    return extents.x_advance;
}

void drawCaption(cairo_t* cr, std::string_view text, double size, double x, double y,
                 TextAlign align, double outline)
{
    const double width = captionWidth(cr, text, size);
    // Centred at x = 100, a caption 60 wide starts at 70; right-aligned, it starts at 40.
    const double left = align == TextAlign::Left     ? x
                        : align == TextAlign::Center ? x - width / 2
                                                     : x - width;
    const std::string line(text);
    cairo_save(cr);
    // The caller's colour is held by a reference of its own, because setting the outline colour
    // makes the context drop it.
    cairo_pattern_t* fill = cairo_get_source(cr);
    cairo_pattern_reference(fill);
    cairo_move_to(cr, left, y);
    cairo_text_path(cr, line.c_str());
    if (outline > 0) {
        cairo_set_source_rgba(cr, 0.05, 0.05, 0.05, 0.9);
        cairo_set_line_width(cr, outline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    cairo_restore(cr);
}

}  // namespace content

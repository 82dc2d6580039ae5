#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec2.h"

/// One map object of a stage map file, in the stage picture's own pixels
/// (origin at its lower-left corner, y up).
struct sStageObject {
    int tag = 0;
    eng::Vec2 pos;
    float scale = 1.0f;
};

/// A stage map file split into its records, in file order. Objects are
/// created before any route or link is resolved, so the order of the kinds
/// of line in the file does not matter.
struct sStageMap {
    std::vector<sStageObject> objects;
    std::vector<std::string> routeLines;  // the text after '-', at most ten
    std::vector<std::string> linkLines;   // the text after '*'
    /// Highest path-node tag of the unscaled object lines; 0 when there is none.
    int maxTag = 0;
};

/// Splits a stage map file. Line 0 is a header; lines of one character or
/// none are skipped; a line longer than 254 characters is reported and
/// skipped; an object line with nothing to read ends the file. False for an
/// empty text.
bool dkReadStageMap(std::string_view text, sStageMap& out);

/// Reads a route line "R:t1,t2,...". False, after a message, when R is
/// outside 0..9, which would name a route the map does not have.
bool dkReadRouteLine(std::string_view line, int& routeNo, std::vector<int>& tags);

/// One line of a decoration file, with y already turned into the map's
/// upward axis (the editor's canvas is 1002 pixels high, y running down).
struct sStageDecoLine {
    enum Kind {
        kPicture,
        kBlast,    // the point the passage blows open at
        kPassage,  // the two path nodes the opening links
    };
    Kind kind = kPicture;
    int id = -1;  // pictures: -1 always shown, otherwise a blocking decoration
    std::string picture;
    eng::Vec2 pos;
    int z = 0;
    int tagA = 0;
    int tagB = 0;
};

/// Reads the decoration file at `path` (an archive in the data folder) and
/// parses it as below. Empty when it cannot be read.
std::vector<sStageDecoLine> dkReadStageDecorations(std::string_view path);
/// Parses the text of a decoration file: line 0 is a header, empty lines are
/// skipped, and a picture line without its five cells is reported and skipped.
std::vector<sStageDecoLine> dkParseStageDecorations(std::string_view text);

/// The height of the editor canvas that decoration files are measured on.
inline constexpr float kDecoCanvasHeight = 1002.0f;

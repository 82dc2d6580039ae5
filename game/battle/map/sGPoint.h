#pragma once

/// A grid cell coordinate; valid cells are col 0..8 and row 0..4, but a value
/// may lie outside (a unit off the picture), which grid operations ignore.
class sGPoint {
public:
    sGPoint() = default;
    sGPoint(int col_, int row_) : col(col_), row(row_) {}
    virtual ~sGPoint() = default;
    sGPoint(const sGPoint&) = default;
    sGPoint& operator=(const sGPoint&) = default;

    bool operator==(const sGPoint& o) const { return col == o.col && row == o.row; }

    int col = 0;
    int row = 0;
};

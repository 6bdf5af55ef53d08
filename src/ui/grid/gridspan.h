#pragma once

// GridSpan: cells of a GridView joined into one, anchored at (row, column);
// the anchor's data is what the joined cell shows.

namespace Rlg {

struct GridSpan
{
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;

    bool contains(int r, int c) const
    {
        return r >= row && r < row + rowSpan && c >= column && c < column + columnSpan;
    }
    friend bool operator==(const GridSpan &, const GridSpan &) = default;
};

} // namespace Rlg

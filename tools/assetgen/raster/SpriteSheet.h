// A sprite sheet being drawn: `columns` x `rows` equal cells, numbered row by row from the top-left,
// which is how the game's shader picks the cell for a frame index.
#pragma once

#include "tools/assetgen/raster/Canvas.h"
#include "tools/assetgen/raster/Image.h"

namespace assetgen
{

class SpriteSheet
{
public:
    SpriteSheet(int cellWidth, int cellHeight, int columns, int rows = 1);

    // A canvas clipped to cell `index`, with the origin at the cell's top-left. The canvas refers to
    // this sheet's image and must not outlive the sheet.
    Canvas Cell(int index);
    int CellWidth() const { return m_cellWidth; }
    int CellHeight() const { return m_cellHeight; }
    int Cells() const { return m_columns * m_rows; }
    Image& GetImage() { return m_image; }
    Image TakeImage() { return std::move(m_image); }

private:
    int m_cellWidth;
    int m_cellHeight;
    int m_columns;
    int m_rows;
    Image m_image;
};

} // namespace assetgen

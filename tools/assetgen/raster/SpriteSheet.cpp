/*
 * Allocates one image for the whole grid and hands out canvases clipped to single cells of it.
 */
#include "tools/assetgen/raster/SpriteSheet.h"

namespace assetgen
{

SpriteSheet::SpriteSheet(int cellWidth, int cellHeight, int columns, int rows)
    : m_cellWidth(cellWidth), m_cellHeight(cellHeight), m_columns(columns), m_rows(rows),
      m_image(cellWidth * columns, cellHeight * rows)
{
}

Canvas SpriteSheet::Cell(int index)
{
    const int column = index % m_columns;
    const int row = index / m_columns;
    // With 4 columns of 32-pixel cells, index 5 is column 1, row 1, so its left edge is 32.
    const PixelRect clip{column * m_cellWidth, row * m_cellHeight, (column + 1) * m_cellWidth,
                         (row + 1) * m_cellHeight};
    return Canvas(m_image, clip);
}

} // namespace assetgen

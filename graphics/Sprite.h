// Graphics: the component (SPRITE_RENDER) that makes an object visible. It names a texture holding a
// sprite sheet of rows x columns equal cells and which cell shows now; the vertex shader picks the cell.
// It owns the draw item through which the renderer draws it; the object lists put that item into the
// draw list when the object's level is shown or the object is spawned, and take it out again.
// Animations change the cell; behaviors switch a sprite to another sheet (ShowSheetOf).
#pragma once

#include "graphics/DrawItem.h"
#include "objects/Component.h"

#include <memory>
#include <string>

class JsonReader;

// Tells the data checker when the texture `file` (already loaded) cannot be drawn (it shows the error
// texture), and reports a sheet whose size does not divide into `rows` x `columns` equal cells. `key`
// of `block` is where the file was named.
void CheckSpriteSheet(const JsonReader& block, const std::string& key, const std::string& file, unsigned rows,
                      unsigned columns);

class Sprite : public Component
{
public:
    static constexpr ComponentType kType = SPRITE_RENDER;

    // Frame 0 of a 1 x 1 sheet with no file.
    explicit Sprite(GameObject* owner);
    // The sheet `file` of `rows` x `columns` cells; loads its texture.
    Sprite(GameObject* owner, const std::string& file, unsigned rows, unsigned columns);
    // The same sheet for `newOwner`, from frame 0; no texture load (the source loaded it).
    Sprite(const Sprite& source, GameObject* newOwner);
    // Frees the draw item, first taking it out of the draw list should it still be there.
    ~Sprite() override;

    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    // "Sprite": { "SpriteFile", "Rows", "Columns" }.
    void WriteJSON() const override;
    // Reads "SpriteFile", "Rows" and "Columns" (all required), then loads the texture.
    bool ReadJSON(JsonReader& block) override;
    // Reads the three keys from `block` (an animation's "Sprite" object); `name` names it in errors.
    bool ReadBlock(JsonReader block);
    // Warns about the keys of a sprite block that no sprite reads.
    static void CheckKeys(const JsonReader& block);

    // Shows cell `frame` if the sheet has it (frame < rows x columns); otherwise nothing changes.
    void SetFrame(unsigned frame);
    unsigned GetFrame() const { return m_frame; }
    unsigned GetRows() const { return m_rows; }
    unsigned GetColumns() const { return m_columns; }
    const std::string& GetSpriteFile() const { return m_spriteFile; }
    // Takes over `other`'s sheet, rows, columns and frame (no texture load): a behavior showing an
    // animation whose own sprite holds the sheet. Shows from the next frame on; the draw list is untouched.
    void ShowSheetOf(const Sprite& other);
    // The owned item (world = the owner's Transform matrix, or null without one; texture key = the
    // sprite file; sprite = this), for Graphics::AddDrawItem.
    DrawItem* GetDrawItem() const { return m_drawItem.get(); }

private:
    void MakeDrawItem();

    unsigned m_frame = 0;
    unsigned m_rows = 1;
    unsigned m_columns = 1;
    std::string m_spriteFile;
    std::unique_ptr<DrawItem> m_drawItem;
};

#include "graphics/Sprite.h"

#include "engine/JsonFile.h"
#include "graphics/Graphics.h"
#include "objects/GameObject.h"
#include "physics/Transform.h"

#include <utility>

void CheckSpriteSheet(const JsonReader& block, const std::string& key, const std::string& file, unsigned rows,
                      unsigned columns)
{
    const TextureFileInfo* info = Graphics::GetTextureManager().FileInfo(file);
    if (info == nullptr)
    {
        return;
    }
    if (info->status != DdsStatus::Ok)
    {
        // The game shows the error texture without a word; only the data checker hears of it.
        block.Note(key, "the texture \"" + file + "\" is " + DescribeDdsStatus(info->status) +
                            "; the error texture shows instead");
        return;
    }
    if (rows != 0 && columns != 0 && (info->width % columns != 0 || info->height % rows != 0))
    {
        block.Note(key, "the texture \"" + file + "\" is " + std::to_string(info->width) + " x " +
                            std::to_string(info->height) + " pixels, which does not divide into " +
                            std::to_string(rows) + " row(s) and " + std::to_string(columns) +
                            " column(s) of equal cells");
    }
}

Sprite::Sprite(GameObject* owner) : Component(SPRITE_RENDER, owner)
{
    MakeDrawItem();
}

Sprite::Sprite(GameObject* owner, const std::string& file, unsigned rows, unsigned columns)
    : Component(SPRITE_RENDER, owner), m_rows(rows), m_columns(columns), m_spriteFile(file)
{
    Graphics::LoadTexture(m_spriteFile, m_spriteFile);
    MakeDrawItem();
}

Sprite::Sprite(const Sprite& source, GameObject* newOwner)
    : Component(kType, newOwner), m_rows(source.m_rows), m_columns(source.m_columns),
      m_spriteFile(source.m_spriteFile)
{
    MakeDrawItem();
}

Sprite::~Sprite()
{
    // The object lists take the item out before an object dies; an item left behind would make the
    // renderer read a freed sprite.
    while (Graphics::RemoveDrawItem(m_drawItem.get()))
    {
    }
}

void Sprite::MakeDrawItem()
{
    m_drawItem = std::make_unique<DrawItem>();
    GameObject* owner = GetOwner();
    const Transform* transform = owner != nullptr ? owner->GetComponent<Transform>() : nullptr;
    m_drawItem->transform = transform;
    m_drawItem->textureKey = &m_spriteFile;
    m_drawItem->sprite = this;
}

std::unique_ptr<Component> Sprite::Clone(GameObject* newOwner) const
{
    return std::make_unique<Sprite>(*this, newOwner);
}

void Sprite::WriteJSON() const
{
    JsonFile& json = JsonFile::Shared();
    json.BeginBlock("Sprite");
    json.WriteString("SpriteFile", m_spriteFile);
    json.WriteInt64("Rows", m_rows);
    json.WriteInt64("Columns", m_columns);
    json.EndBlock();
}

bool Sprite::ReadJSON(JsonReader& block)
{
    // The draw item takes the object's Transform when the sprite is made: one listed later is never
    // seen by it, and the sprite is drawn nowhere.
    if (GetOwner() != nullptr && GetOwner()->Owns(this) && GetOwner()->GetComponent(TRANSFORM) == nullptr)
    {
        block.Note("", "is read before the object has a \"Transform\", so the sprite has no place and is "
                       "never seen: list the \"Transform\" block before the \"Sprite\" block");
    }
    return ReadBlock(block);
}

void Sprite::CheckKeys(const JsonReader& block)
{
    block.CheckKnownKeys({"SpriteFile", "Rows", "Columns"});
}

bool Sprite::ReadBlock(JsonReader block)
{
    std::string file = m_spriteFile;
    unsigned rows = m_rows;
    unsigned columns = m_columns;
    block.String("SpriteFile", file);
    block.Unsigned("Rows", rows);
    block.Unsigned("Columns", columns);
    if (!block.Ok())
    {
        return false;
    }
    CheckKeys(block);
    for (const auto& [key, count] : {std::pair{"Rows", rows}, std::pair{"Columns", columns}})
    {
        if (count == 0)
        {
            block.Note(key, "must be at least 1: a sheet without cells never changes its frame");
        }
    }
    m_spriteFile = file;
    m_rows = rows;
    m_columns = columns;
    Graphics::LoadTexture(m_spriteFile, m_spriteFile);
    CheckSpriteSheet(block, "SpriteFile", m_spriteFile, m_rows, m_columns);
    return true;
}

void Sprite::SetFrame(unsigned frame)
{
    // Computed in 64 bits: a sheet of more than 2^32 cells must not wrap round to a small count.
    if (static_cast<unsigned long long>(frame) < static_cast<unsigned long long>(m_rows) * m_columns)
    {
        m_frame = frame;
    }
}

void Sprite::ShowSheetOf(const Sprite& other)
{
    m_frame = other.m_frame;
    m_rows = other.m_rows;
    m_columns = other.m_columns;
    m_spriteFile = other.m_spriteFile;
}

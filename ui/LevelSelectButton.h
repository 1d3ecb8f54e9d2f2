// Menus and progression: what the level tracker needs of a level-select button. The menu button behavior
// implements it; the tracker finds buttons by this interface on the objects of the level-select screen.
#pragma once

#include <string>

class LevelSelectButton
{
public:
    virtual ~LevelSelectButton() = default;

    // True for a button that starts a level ("IsLevelSelect").
    virtual bool IsLevelButton() const = 0;
    // The game state the button starts.
    virtual std::string GetNextLevel() const = 0;
    // Marks the button locked and shows its locked look.
    virtual void Lock() = 0;
    // Clears the mark and shows its idle look.
    virtual void Unlock() = 0;
};

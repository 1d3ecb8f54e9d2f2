// The data checker's checks of whole files the game reads without a JSON reader of its own: the state
// file's lines, the sound files, the textures the game names in its code, and keys given twice in one
// JSON block. Each looks at the file as the game would read it.
#pragma once

#include "engine/Findings.h"
#include "engine/JsonFile.h"

#include <memory>
#include <string>
#include <vector>

class GameState;

// The state file `path`, whose text is `text` and from which the game parsed `states`: lines the parser
// skips in silence, states declared twice or named without "GS_", a last line the game never reads, and
// whether any state runs and one ends the game.
void CheckStateFile(const std::string& path, const std::string& text,
                    const std::vector<std::unique_ptr<GameState>>& states, std::vector<Finding>& findings);
// The sound files under the audio folder (game paths, in the order the sound map lists them): each
// decodes with the game's decoder, and no two share a key.
void CheckSoundFiles(const std::vector<std::string>& files, std::vector<Finding>& findings);
// The textures the game opens by name (the lantern's sheets, the built-in textures beside the program).
void CheckNamedTextures(const std::vector<std::string>& files, std::vector<Finding>& findings);
// Every block of the document of `file` holding one key twice: only one of the two is read. The block
// under the root is not counted: a level's entries repeat names by design (one object each), and a
// second component block of an archetype is the loader's finding.
void CheckRepeatedKeys(const std::string& file, const JsonValue& document, std::vector<Finding>& findings);

// Audio: the sound-key map. A sound is asked for by its key, the file name without folder and
// extension ("Light_TurnOn_0_01"); the map turns the key into the file's game path. It is built once by
// listing the audio folder to any depth; when two files share a stem, the first one listed (folders
// and files in name order) wins and the other cannot be played by key.
#pragma once

#include <map>
#include <string>

class SoundMap
{
public:
    // The folder scanned for sounds, relative to the working directory.
    static constexpr const char* kAudioFolder = "..\\Assets\\Resources\\Audio\\";

    // Lists the audio folder and files every key found. Does nothing when the map already has keys.
    void Build();
    // The game path of `key`. An unknown key writes "MAP: Invalid audio key \"" key "\" provided" and a
    // line break to the trace log and gives an empty path.
    std::string Lookup(const std::string& key) const;

private:
    std::map<std::string, std::string> m_paths;
};

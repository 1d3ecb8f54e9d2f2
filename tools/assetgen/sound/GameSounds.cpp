#include "tools/assetgen/sound/GameSounds.h"
namespace assetgen { void AddGameSounds(AssetCatalogue&) {} }

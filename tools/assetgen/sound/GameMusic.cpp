#include "tools/assetgen/sound/GameMusic.h"
namespace assetgen { void AddGameMusic(AssetCatalogue&) {} }

#pragma once
#include "tools/assetgen/AssetCatalogue.h"
namespace assetgen { void AddGameSounds(AssetCatalogue& catalogue); }

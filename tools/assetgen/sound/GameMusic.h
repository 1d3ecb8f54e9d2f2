#pragma once
#include "tools/assetgen/AssetCatalogue.h"
namespace assetgen { void AddGameMusic(AssetCatalogue& catalogue); }

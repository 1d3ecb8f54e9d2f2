/*
 * Holds a non-owning pointer to the provider, which must be installed before Services is called
 * and outlive its use.
 */
#include "behaviors/GameServices.h"

#include "platform/Assert.h"

namespace
{
GameServices* installed = nullptr;
}

GameServices& Services()
{
    GAME_ASSERT(installed != nullptr, "GameServices");
    return *installed;
}

void InstallServices(GameServices& services)
{
    installed = &services;
}

#pragma once

// The interactable and pickable bases, and their hub payload text, are declared with the hub's payloads.
#include "game/framework/EventPayloads.h"

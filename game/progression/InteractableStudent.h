#pragma once

// The school character and its hub payload text are declared with the hub's payloads.
#include "game/framework/EventPayloads.h"

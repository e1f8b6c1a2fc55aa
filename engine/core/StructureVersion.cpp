/*
 * Keeps one process-wide counter, starting at 1 so a stored 0 begins stale.
 */
#include "engine/core/StructureVersion.h"

namespace eng {

namespace {
uint64_t g_structureVersion = 1;
}  // namespace

uint64_t StructureVersion::Current() {
    return g_structureVersion;
}

void StructureVersion::Bump() {
    ++g_structureVersion;
}

}  // namespace eng

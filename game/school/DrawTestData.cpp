/*
 * Binds the members of a sheet and of the sheet list to their string keys for reflection.
 */
#include "game/school/DrawTestData.h"

#include "engine/core/Reflection.h"

namespace game {

void DrawTest::Reflect(eng::FieldTable<DrawTest>& f) {
    f.Add("sprite", &DrawTest::sprite).Add("question", &DrawTest::question);
}

void DrawTestData::Reflect(eng::FieldTable<DrawTestData>& f) {
    f.Add("allTests", &DrawTestData::allTests);
}

}  // namespace game

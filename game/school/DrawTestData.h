#pragma once

#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "game/framework/GameEnum.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

// clang-format off
#define GAME_DRAW_STATE_VALUES(X) X(None, 0) X(True, 1) X(False, 2)
// clang-format on
/// The mark in an answer box: not marked, a tick, or a cross.
GAME_ENUM(DrawState, GAME_DRAW_STATE_VALUES)

/// One pupil's sheet: its picture and the right mark of each answer box, in box order.
struct DrawTest {
    std::string sprite;
    std::vector<DrawState> question;

    static void Reflect(eng::FieldTable<DrawTest>& f);
};

/// The sheets a marking desk shows, in order.
class DrawTestData : public eng::DataAsset {
public:
    std::vector<DrawTest> allTests;

    static void Reflect(eng::FieldTable<DrawTestData>& f);
};

}  // namespace game

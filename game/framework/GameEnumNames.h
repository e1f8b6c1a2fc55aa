/*
 * Turns an enumeration's value list into a switch that finds a name, a text function that falls
 * back to the number, and a function that registers the names. The switch and the registered pairs
 * expand from the same list. Two entries with the same number will not compile, since they make
 * duplicate case labels.
 */
#pragma once

#include <string>

#include "engine/core/Reflection.h"
#include "game/framework/GameEnum.h"

// X(Success, 1) becomes {"Success", 1}, and the trailing comma is legal in a braced list.
#define GAME_ENUM_PAIR(name, number) {#name, number},
// The bare name resolves through the using enum in NameOf.
#define GAME_ENUM_CASE(name, number) \
    case name:                       \
        return #name;

/// Defines NameOf, ToString and Register<Type>Names() of a GAME_ENUM; written once per enumeration,
/// at namespace scope in the owning library's registration file.
#define GAME_ENUM_NAMES(Type, VALUES)                                    \
    const char* NameOf(Type v) {                                         \
        using enum Type;                                                 \
        switch (v) { VALUES(GAME_ENUM_CASE) }                            \
        return nullptr;                                                  \
    }                                                                    \
    std::string ToString(Type v) {                                       \
        const char* n = NameOf(v);                                       \
        return n ? std::string(n) : std::to_string(static_cast<int>(v)); \
    }                                                                    \
    void Register##Type##Names() {                                       \
        ::eng::RegisterEnum<Type>(#Type, {VALUES(GAME_ENUM_PAIR)});      \
    }

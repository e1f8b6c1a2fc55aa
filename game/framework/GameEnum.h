#pragma once

#include <string>

#include "engine/core/Reflection.h"

// Game enumerations are written once as a list of (Name, number) pairs; the enum, its text for logs
// and its registered names all come from that list, so they cannot drift apart.
#define GAME_ENUM_VALUE(name, number) name = number,
#define GAME_ENUM_PAIR(name, number) {#name, number},
#define GAME_ENUM_CASE(name, number) \
    case name:                       \
        return #name;

/// Declares `enum class Type : int` from VALUES(X), NameOf (null for a number without a name), a
/// ToString that prints the name (or the number), and Register<Type>Names() for the loader.
#define GAME_ENUM(Type, VALUES)                                          \
    enum class Type : int { VALUES(GAME_ENUM_VALUE) };                   \
    inline const char* NameOf(Type v) {                                  \
        using enum Type;                                                 \
        switch (v) { VALUES(GAME_ENUM_CASE) }                            \
        return nullptr;                                                  \
    }                                                                    \
    inline std::string ToString(Type v) {                                \
        const char* n = NameOf(v);                                       \
        return n ? std::string(n) : std::to_string(static_cast<int>(v)); \
    }                                                                    \
    inline void Register##Type##Names() {                                \
        ::eng::RegisterEnum<Type>(#Type, {VALUES(GAME_ENUM_PAIR)});      \
    }

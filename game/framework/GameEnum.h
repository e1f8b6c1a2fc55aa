#pragma once

#include <string>

// Game enumerations are written once as a list of (Name, number) pairs; the enum, its text for logs
// and its registered names all come from that list, so they cannot drift apart. A header only
// declares them: the text and the names are defined once, by GAME_ENUM_NAMES in the registration
// file of the library that owns the enumeration, so including an enumeration costs next to nothing.
#define GAME_ENUM_VALUE(name, number) name = number,

/// Declares NameOf (null for a number without a name) and ToString (the name, or the number).
#define GAME_ENUM_TEXT(Type)    \
    const char* NameOf(Type v); \
    std::string ToString(Type v);

/// Names an enumeration and its text without its values, for headers that only pass it along.
#define GAME_ENUM_DECLARE(Type) \
    enum class Type : int;      \
    GAME_ENUM_TEXT(Type)

/// Declares `enum class Type : int` from VALUES(X), its NameOf and ToString, and Register<Type>Names()
/// for the loader.
#define GAME_ENUM(Type, VALUES)                        \
    enum class Type : int { VALUES(GAME_ENUM_VALUE) }; \
    GAME_ENUM_TEXT(Type)                               \
    void Register##Type##Names();

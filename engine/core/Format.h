/*
 * Converts values of any type to text and builds formatted messages from them. ToString uses a
 * plain overload for strings, bools, floating-point numbers and the math types, and otherwise the
 * template, whose if constexpr chain picks one branch at compile time. Format converts its
 * arguments up front, keeps a numeric copy beside the texts, and hands both lists to
 * detail::FormatImpl, which therefore needs no knowledge of the argument types.
 */
#pragma once

#include <charconv>
#include <concepts>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

/// Text of a value for logs and formatted messages. Types opt in by overloading ToString in their namespace.
template <class T>
std::string ToString(const T& v);

namespace detail {
template <class T>
concept Streamable = requires(std::ostream& os, const T& v) {
    os << v;
};
// Tested on a const value, so a ToString member that isn't const doesn't count.
template <class T>
concept HasToStringMember = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsFunction : std::false_type {};
template <class R, class... A>
struct IsFunction<std::function<R(A...)>> : std::true_type {};
// Negative decimals, the default, ask for the shortest text; zero or more fixes the number of
// decimals.
std::string FloatText(double v, int decimals = -1);
std::string FormatImpl(std::string_view fmt, const std::vector<std::string>& args,
                       const std::vector<double>* numbers);
}  // namespace detail

inline std::string ToString(const std::string& s) {
    return s;
}
inline std::string ToString(std::string_view s) {
    return std::string(s);
}
inline std::string ToString(const char* s) {
    // Building a std::string from a null pointer is undefined, so null gets its own text.
    return s ? s : "null";
}
// Without this overload a bool would land in the template's integral branch and print as 1 or 0.
inline std::string ToString(bool b) {
    return b ? "True" : "False";
}
inline std::string ToString(float v) {
    return detail::FloatText(v);
}
inline std::string ToString(double v) {
    // The default form narrows to float, so a double loses digits here: 0.123456789 prints as
    // 0.12345679.
    return detail::FloatText(v);
}
std::string ToString(const Vector2& v);
std::string ToString(const Vector3& v);
std::string ToString(const Vector4& v);
std::string ToString(const Quaternion& q);
std::string ToString(const Color& c);

template <class T>
std::string ToString(const T& v) {
    // The order of the branches matters, as a type may fit several. Pointers and shared pointers
    // must be caught before the Streamable branch, which would print their address.
    if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<long long>(v));
    } else if constexpr (std::is_integral_v<T>) {
        // A char counts as an integer here, so 'A' prints as 65.
        return std::to_string(v);
    } else if constexpr (detail::HasToStringMember<T>) {
        return v.ToString();
    } else if constexpr (std::is_same_v<T, char*>) {
        // strerror and C APIs hand out writable text; it is text all the same.
        return v ? std::string(v) : "null";
    } else if constexpr (std::is_pointer_v<T>) {
        if (!v) return "null";
        if constexpr (detail::HasToStringMember<std::remove_pointer_t<T>>)
            return v->ToString();
        else
            return "object";
    } else if constexpr (detail::IsSharedPtr<T>::value) {
        if (!v) return "null";
        if constexpr (detail::HasToStringMember<typename T::element_type>)
            return v->ToString();
        else
            return "object";
    } else if constexpr (detail::IsFunction<T>::value) {
        return v ? "callback" : "null";
    } else if constexpr (detail::Streamable<T>) {
        std::ostringstream os;
        os << v;
        return os.str();
    } else {
        // A type that fits no branch still compiles and prints this mark.
        return "?";
    }
}

/// Replaces "{}" in order, or "{N}" by argument N; "{N:F2}" prints a number with 2 decimals.
template <class... Args>
std::string Format(std::string_view fmt, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        // Even without arguments the text goes through FormatImpl, so doubled braces are still
        // reduced.
        return detail::FormatImpl(fmt, {}, nullptr);
    } else {
        std::vector<std::string> texts{ToString(args)...};
        // Holds one slot per argument, with 0.0 for the non-arithmetic ones, so that index N means
        // the same argument in both lists. For "{0:F1}" with 3.14159, FormatImpl formats the
        // number from this list and prints 3.1.
        std::vector<double> numbers;
        (numbers.push_back([&] {
            if constexpr (std::is_arithmetic_v<Args>)
                return static_cast<double>(args);
            else
                return 0.0;
        }()),
         ...);
        return detail::FormatImpl(fmt, texts, &numbers);
    }
}

}  // namespace eng

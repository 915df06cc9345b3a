#pragma once
// The members of an enumeration with their names, for code that walks an enumeration's values or
// needs a value's name (C++ cannot list them by itself). The enumeration's author describes it once:
//
//   template <> struct Zendra::EnumMembers<FUNNEL> {
//       static constexpr std::array<std::pair<FUNNEL, std::string_view>, 2> values{{
//           {FUNNEL::TITLE_SCREEN, "TITLE_SCREEN"}, {FUNNEL::FIRST_PLAY_START, "FIRST_PLAY_START"}}};
//   };
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace Zendra {

template <class E>
struct EnumMembers;

template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires {
    { EnumMembers<E>::values.begin()->first } -> std::convertible_to<E>;
    { EnumMembers<E>::values.begin()->second } -> std::convertible_to<std::string_view>;
};

// The member's name; its number in decimal when no member has the value.
template <DescribedEnum E>
std::string EnumName(E value) {
    for (const auto& [member, name] : EnumMembers<E>::values)
        if (member == value) return std::string(name);
    return std::to_string(static_cast<long long>(value));
}

}  // namespace Zendra

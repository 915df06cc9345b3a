#pragma once
// The identity of a card as the rules see it: its month, its kind and the ID made of both.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Moonfield {

class ICard {
public:
    // The kind of a card.
    enum class TYPE : std::int32_t {
        GWANG = 0,
        MUNG = 1,
        DDEE = 2,
        PEE_A = 3,
        PEE_B = 4,
        PEE_DOUBLE = 5,
    };

    virtual ~ICard() = default;
    // month x 100 + kind: lookups compare these, never objects.
    virtual int ID() const = 0;
    virtual int number() const = 0;
    virtual TYPE type() const = 0;

    static constexpr int MakeID(int iNumber, TYPE eType) { return iNumber * 100 + static_cast<int>(eType); }
    // The kind named as in data ("GWANG" .. "PEE_DOUBLE"); none for another name.
    static std::optional<TYPE> ParseType(std::string_view name) {
        constexpr std::string_view names[] = {"GWANG", "MUNG", "DDEE", "PEE_A", "PEE_B", "PEE_DOUBLE"};
        for (int i = 0; i < 6; ++i)
            if (names[i] == name) return static_cast<TYPE>(i);
        return std::nullopt;
    }
};

}  // namespace Moonfield

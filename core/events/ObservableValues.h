/*
 * Binds the observable templates to concrete value types: flags, integers, code units, floating
 * numbers and decimals. A set enters setValue in the base, which asks the Equals defined here
 * whether anything changed, and only on false stores the value and notifies the observers. Every
 * class names itself as the last template argument, so the notification and the step operators
 * work with the concrete class. The number of arguments picks the base: two select the plain form,
 * three the one with ToString.
 */
#pragma once
// The observable value classes, one pair per primitive type: `Ob<Type>` over the plain template and
// `ObEnc<Type>` over the form with a text form. Each fixes the equality test to its type's plain `==`
// (so a NaN never counts as equal and -0.0 equals +0.0; decimals compare by number, 1.0 == 1.00); the
// numeric ones add explicit conversions and `++`/`--`. char is the 16-bit code unit (char16_t).
#include <cstdint>

#include "core/events/ObservableType.h"
#include "core/numbers/Decimal.h"

namespace Zendra {

// Sits directly on ObservableType and not on ObservableNumber: the step code needs an unsigned
// counterpart of the type, which bool does not have.
class ObBool : public ObservableType<bool, ObBool> {
public:
    // Explicit, and the lock in the base rules out copying, so assigning a plain bool does not
    // compile and a change has to go through setValue.
    explicit ObBool(bool initValue) : ObservableType(initValue) {}
    // Called by setValue under the object's lock and before the stores, so curValue is still the
    // old value here; true ends the set with no notification and PreValue untouched.
    bool Equals(bool newValue) const override { return newValue == curValue; }
};

class ObEncBool : public ObservableType<bool, bool, ObEncBool> {
public:
    // Without this line the class would have no default constructor, as the other one suppresses
    // the implicit one. A new object holds false, so a first set to false notifies nobody.
    ObEncBool() : ObEncBool(false) {}
    explicit ObEncBool(bool initValue) : ObservableType(initValue) {}
    bool Equals(bool newValue) const override { return newValue == curValue; }
};

// Steps wrap at eight bits: ++ on 255 stores 0 and still notifies, since 0 differs from 255.
class ObByte : public ObservableNumber<ObservableType<std::uint8_t, ObByte>> {
public:
    // Fills only the current value: PreValue reads 0 until the first change, even for an
    // observable built with 5.
    explicit ObByte(std::uint8_t initValue) : ObservableNumber(initValue) {}
    bool Equals(std::uint8_t newValue) const override { return newValue == curValue; }
};

class ObEncByte : public ObservableNumber<ObservableType<std::uint8_t, std::uint8_t, ObEncByte>> {
public:
    explicit ObEncByte(std::uint8_t initValue) : ObservableNumber(initValue) {}
    bool Equals(std::uint8_t newValue) const override { return newValue == curValue; }
};

class ObSByte : public ObservableNumber<ObservableType<std::int8_t, ObSByte>> {
public:
    explicit ObSByte(std::int8_t initValue) : ObservableNumber(initValue) {}
    bool Equals(std::int8_t newValue) const override { return newValue == curValue; }
};

class ObEncSByte : public ObservableNumber<ObservableType<std::int8_t, std::int8_t, ObEncSByte>> {
public:
    explicit ObEncSByte(std::int8_t initValue) : ObservableNumber(initValue) {}
    bool Equals(std::int8_t newValue) const override { return newValue == curValue; }
};

class ObChar : public ObservableNumber<ObservableType<char16_t, ObChar>> {
public:
    explicit ObChar(char16_t initValue) : ObservableNumber(initValue) {}
    bool Equals(char16_t newValue) const override { return newValue == curValue; }
};

// Its text is the UTF-8 of the code unit and not a number: 0x20AC gives the three bytes E2 82 AC.
class ObEncChar : public ObservableNumber<ObservableType<char16_t, char16_t, ObEncChar>> {
public:
    explicit ObEncChar(char16_t initValue) : ObservableNumber(initValue) {}
    bool Equals(char16_t newValue) const override { return newValue == curValue; }
};

class ObShort : public ObservableNumber<ObservableType<std::int16_t, ObShort>> {
public:
    explicit ObShort(std::int16_t initValue) : ObservableNumber(initValue) {}
    bool Equals(std::int16_t newValue) const override { return newValue == curValue; }
};

class ObEncShort : public ObservableNumber<ObservableType<std::int16_t, std::int16_t, ObEncShort>> {
public:
    explicit ObEncShort(std::int16_t initValue) : ObservableNumber(initValue) {}
    bool Equals(std::int16_t newValue) const override { return newValue == curValue; }
};

class ObUShort : public ObservableNumber<ObservableType<std::uint16_t, ObUShort>> {
public:
    explicit ObUShort(std::uint16_t initValue) : ObservableNumber(initValue) {}
    bool Equals(std::uint16_t newValue) const override { return newValue == curValue; }
};

class ObEncUShort : public ObservableNumber<ObservableType<std::uint16_t, std::uint16_t, ObEncUShort>> {
public:
    explicit ObEncUShort(std::uint16_t initValue) : ObservableNumber(initValue) {}
    bool Equals(std::uint16_t newValue) const override { return newValue == curValue; }
};

class ObInt : public ObservableNumber<ObservableType<std::int32_t, ObInt>> {
public:
    explicit ObInt(std::int32_t initValue) : ObservableNumber(initValue) {}
    bool Equals(std::int32_t newValue) const override { return newValue == curValue; }
};

class ObEncInt : public ObservableNumber<ObservableType<std::int32_t, std::int32_t, ObEncInt>> {
public:
    ObEncInt() : ObEncInt(0) {}
    explicit ObEncInt(std::int32_t initValue) : ObservableNumber(initValue) {}
    bool Equals(std::int32_t newValue) const override { return newValue == curValue; }
};

// A step down from 0 stores 4294967295.
class ObUInt : public ObservableNumber<ObservableType<std::uint32_t, ObUInt>> {
public:
    explicit ObUInt(std::uint32_t initValue) : ObservableNumber(initValue) {}
    bool Equals(std::uint32_t newValue) const override { return newValue == curValue; }
};

class ObEncUInt : public ObservableNumber<ObservableType<std::uint32_t, std::uint32_t, ObEncUInt>> {
public:
    explicit ObEncUInt(std::uint32_t initValue) : ObservableNumber(initValue) {}
    bool Equals(std::uint32_t newValue) const override { return newValue == curValue; }
};

// Explicit conversion to a narrower integer keeps the low bits: 4294967297 becomes 1 as
// std::int32_t.
class ObLong : public ObservableNumber<ObservableType<std::int64_t, ObLong>> {
public:
    explicit ObLong(std::int64_t initValue) : ObservableNumber(initValue) {}
    bool Equals(std::int64_t newValue) const override { return newValue == curValue; }
};

class ObEncLong : public ObservableNumber<ObservableType<std::int64_t, std::int64_t, ObEncLong>> {
public:
    ObEncLong() : ObEncLong(0) {}
    explicit ObEncLong(std::int64_t initValue) : ObservableNumber(initValue) {}
    bool Equals(std::int64_t newValue) const override { return newValue == curValue; }
};

class ObULong : public ObservableNumber<ObservableType<std::uint64_t, ObULong>> {
public:
    explicit ObULong(std::uint64_t initValue) : ObservableNumber(initValue) {}
    bool Equals(std::uint64_t newValue) const override { return newValue == curValue; }
};

class ObEncULong : public ObservableNumber<ObservableType<std::uint64_t, std::uint64_t, ObEncULong>> {
public:
    explicit ObEncULong(std::uint64_t initValue) : ObservableNumber(initValue) {}
    bool Equals(std::uint64_t newValue) const override { return newValue == curValue; }
};

// A step can change nothing: at 16777216 adding 1 rounds back to 16777216, Equals returns true and
// no observer hears of it.
class ObFloat : public ObservableNumber<ObservableType<float, ObFloat>> {
public:
    explicit ObFloat(float initValue) : ObservableNumber(initValue) {}
    // With a NaN stored, setting NaN again notifies each time, where the base's own test would end
    // the set.
    bool Equals(float newValue) const override { return newValue == curValue; }
};

class ObEncFloat : public ObservableNumber<ObservableType<float, float, ObEncFloat>> {
public:
    ObEncFloat() : ObEncFloat(0.0f) {}
    explicit ObEncFloat(float initValue) : ObservableNumber(initValue) {}
    bool Equals(float newValue) const override { return newValue == curValue; }
};

// Explicit conversions to integers truncate and saturate: 1e10 gives 2147483647 as std::int32_t.
// The narrow types go through std::int32_t first, so 300.7 becomes 300 and then 44 as
// std::uint8_t.
class ObDouble : public ObservableNumber<ObservableType<double, ObDouble>> {
public:
    explicit ObDouble(double initValue) : ObservableNumber(initValue) {}
    bool Equals(double newValue) const override { return newValue == curValue; }
};

class ObEncDouble : public ObservableNumber<ObservableType<double, double, ObEncDouble>> {
public:
    ObEncDouble() : ObEncDouble(0.0) {}
    explicit ObEncDouble(double initValue) : ObservableNumber(initValue) {}
    bool Equals(double newValue) const override { return newValue == curValue; }
};

class ObDecimal : public ObservableNumber<ObservableType<Decimal, ObDecimal>> {
public:
    explicit ObDecimal(Decimal initValue) : ObservableNumber(initValue) {}
    // A set from 1.0 to 1.00 ends here, so the value stored first stays and PreValue does not
    // move.
    bool Equals(Decimal newValue) const override { return newValue == curValue; }
};

class ObEncDecimal : public ObservableNumber<ObservableType<Decimal, Decimal, ObEncDecimal>> {
public:
    explicit ObEncDecimal(Decimal initValue) : ObservableNumber(initValue) {}
    bool Equals(Decimal newValue) const override { return newValue == curValue; }
};

}  // namespace Zendra

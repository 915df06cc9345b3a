#pragma once
// Texts, progress and small arithmetic for 32-bit whole numbers: money text, grouped digits, digit
// count, saturating addition, combinations and the chance of a draw.
#include <cstdint>
#include <string>
#include <string_view>

namespace Zendra {

class TextFormat;
class TimeFormat;

class IntExtensions {
public:
    static std::string ToStringKorean(int value);
    static std::string ToStringWithComma(int value);
    static std::string ToStringTextShort(int value, const TextFormat* format);
    static std::string ToStringTextShort(int value, const TextFormat* format, std::string_view argFixFormat);

    static int Digits(int n);
    // The float form on the widened values: 1 when max equals min.
    static float GetProgress(int cur, int min, int max);
    static int SafeAdd(int a, int b);
    static bool IsEven(int v);

    // Products in 64 bits. A result beyond the 64-bit range is held at the greatest (or lowest) value.
    static std::int64_t Factorial(int i);
    // The product of divisorFactorial + 1 .. topFactorial, that is top! / divisor!.
    static std::int64_t FactorialDivision(int topFactorial, int divisorFactorial);
    static std::int64_t nPr(int n, int r);
    // Exact whenever the result fits, even where nPr itself would not.
    static std::int64_t nCr(int n, int r);
    // The chance of drawing exactly argNeedCount of the argWantCount wanted cards when argPickCount
    // cards are drawn from argDeckCount; 0 for a draw the deck cannot give.
    static float GetProbability(int argWantCount, int argNeedCount, int argDeckCount, int argPickCount);

    // FloatExtensions::RemainSecondsToText of the value as float (both names are in use).
    static std::string FromSecondsToText(int value, const TimeFormat* format);
    static std::string RemainSecondsToString(int value, const TimeFormat* format);
};

}  // namespace Zendra

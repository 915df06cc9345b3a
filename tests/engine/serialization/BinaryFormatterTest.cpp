/*
 * Pins the engine's binary formatter to exact byte sequences and checks how it reads streams that
 * are valid, cut short, altered or of another shape. Small helpers turn hex digits and texts into
 * byte vectors, which are joined into golden streams for a record, lists and maps. The tests
 * serialise a value and compare the bytes with its golden, or deserialise golden or hand-built
 * bytes and compare the value. For refused input they look between them at the false result, the
 * target's old value and the error text. The goldens are built at namespace scope from constants
 * defined above them, so the order of definitions matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/BinaryFormatter.h"
#include "engine/serialization/BinaryNames.h"

using engine::BinaryClass;
using engine::BinaryFormatter;
using Bytes = std::vector<std::uint8_t>;

namespace {

// The play record's shape: eleven fields in this order.
struct RecordSave {
    // The C++ type of a field decides its code and width in the stream: in the golden record an
    // int has code 08 and four bytes, a long code 09 and eight. The tests therefore need a 64-bit
    // long, and changing a field's type here means changing the golden bytes.
    int m_iTotalWin = 0;
    int m_iTotalLose = 0;
    long m_iTotalEarnMoney = 0;
    long m_iTotalLossMoney = 0;
    long m_iTopEarnMoney = 0;
    int m_iTopWinStreak = 0;
    int m_iCurWinStreak = 0;
    int m_iTopScore = 0;
    int m_iTopGoCount = 0;
    int m_iGoCount = 0;
    int m_iStopCount = 0;

    // Compares field by field, so a field added without a matching Member call would be compared
    // but not written, and would come back as its default.
    bool operator==(const RecordSave&) const = default;

    // The stream lists the members in the order of the Member calls, with the names given here,
    // and the golden record spells out both. Reordering the calls or renaming a string changes the
    // written bytes.
    static const BinaryClass<RecordSave>& binaryClass() {
        // Built on the first call and alive until the program ends, so the returned reference
        // stays valid.
        static const auto description = BinaryClass<RecordSave>("RecordSave", engine::BinaryNames::GameLibrary)
                                            .Member("m_iTotalWin", &RecordSave::m_iTotalWin)
                                            .Member("m_iTotalLose", &RecordSave::m_iTotalLose)
                                            .Member("m_iTotalEarnMoney", &RecordSave::m_iTotalEarnMoney)
                                            .Member("m_iTotalLossMoney", &RecordSave::m_iTotalLossMoney)
                                            .Member("m_iTopEarnMoney", &RecordSave::m_iTopEarnMoney)
                                            .Member("m_iTopWinStreak", &RecordSave::m_iTopWinStreak)
                                            .Member("m_iCurWinStreak", &RecordSave::m_iCurWinStreak)
                                            .Member("m_iTopScore", &RecordSave::m_iTopScore)
                                            .Member("m_iTopGoCount", &RecordSave::m_iTopGoCount)
                                            .Member("m_iGoCount", &RecordSave::m_iGoCount)
                                            .Member("m_iStopCount", &RecordSave::m_iStopCount);
        return description;
    }
};

// A record with every kind of member, text included.
struct Mixed {
    bool flag = false;
    std::int32_t small = 0;
    std::int64_t large = 0;
    float single = 0;
    double wide = 0;
    std::string text;

    // Floating members are compared exactly, which suits a format that has to keep every bit; a
    // NaN in a sample would never equal itself.
    bool operator==(const Mixed&) const = default;

    static const BinaryClass<Mixed>& binaryClass() {
        static const auto description = BinaryClass<Mixed>("Game.Mixed", engine::BinaryNames::GameLibrary)
                                            .Member("flag", &Mixed::flag)
                                            .Member("small", &Mixed::small)
                                            .Member("large", &Mixed::large)
                                            .Member("single", &Mixed::single)
                                            .Member("wide", &Mixed::wide)
                                            .Member("text", &Mixed::text);
        return description;
    }
};

// A type with no description of its own, serialisable only through a surrogate.
struct Point {
    // Having no constructor keeps the type an aggregate, so Point{1, 2} works. Having no
    // binaryClass() is not a compile error: a formatter without a surrogate refuses the type at
    // run time.
    float x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

// The same kind of description as a binaryClass(), but held outside the type and handed to a
// SurrogateSelector. As a function-local static it outlives any selector a test creates.
const BinaryClass<Point>& PointSurrogate() {
    static const auto description =
        BinaryClass<Point>("engine.Point", engine::BinaryNames::EngineLibrary).Member("x", &Point::x).Member("y", &Point::y);
    return description;
}

// Hand-written bytes: hex digits (spaces ignored) and literal texts.
Bytes Hex(std::string_view digits) {
    Bytes out;
    // Holds the first digit of a pair, or -1 while none is waiting, so spaces may fall anywhere in
    // the text. Digits have to come in pairs, as a single one left at the end yields no byte.
    int high = -1;
    for (char c : digits) {
        if (c == ' ') continue;
        // Setting bit 0x20 folds upper case to lower: 'B' becomes 'b' and gives 11, so the pair 1B
        // makes 1 * 16 + 11 = 27. Only hex digits and spaces may be passed, since other characters
        // are not told apart here.
        const int nibble = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        if (high < 0) {
            high = nibble;
        } else {
            out.push_back(static_cast<std::uint8_t>(high * 16 + nibble));
            high = -1;
        }
    }
    return out;
}

// Copies the bytes with no length in front, so the caller writes the count itself, as in Hex("0A")
// before the ten bytes of "RecordSave".
Bytes Ascii(std::string_view text) { return Bytes(text.begin(), text.end()); }

// An empty part adds nothing, which lets DictionaryHead leave out optional pieces by passing
// Bytes{}.
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Tag 00, root object id 1, header id -1, then the version as 1 and 0; numbers are little-endian.
// Objects of namespace scope in one file are initialised from top to bottom, so this and kCore
// have to stay above the goldens that use them.
const Bytes kHeader = Hex("00 01000000 FFFFFFFF 01000000 00000000");
// The end of a class name with one core library argument, closing brackets included; it follows
// directly after the element's type name.
const std::string kCore = ", mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]";

// The header of a List<T> (its record up to the member values) for an element type name of `lengthHex` bytes
// once completed, with the item array's declared type.
Bytes ListHead(std::string_view lengthHex, std::string_view element, std::string_view itemType) {
    // The caller's length has to fit the element name: the fixed text around it takes 35 + 79 =
    // 114 bytes, so System.Int32 (12) gives 126 or 7E, System.String (13) gives 127 or 7F, and
    // System.Boolean (14) gives 128, written 80 01. The last argument carries the kinds of all
    // three members and their type codes, not just the array's: 07 is followed later by an element
    // code, while 06 needs none.
    return Join({kHeader, Hex("04 01000000"), Hex(lengthHex),
                 Ascii("System.Collections.Generic.List`1[[" + std::string(element) + kCore), Hex("03000000"),
                 Hex("06"), Ascii("_items"), Hex("05"), Ascii("_size"), Hex("08"), Ascii("_version"), Hex(itemType)});
}

RecordSave SampleRecord() {
    RecordSave r;
    // Several values make a wrong width or byte order visible: 5000000000 does not fit in 32 bits,
    // 0x0102030405060708 and 0x01020304 have a different value in each byte, and -1 fills its four
    // bytes with FF.
    r.m_iTotalWin = 4;
    r.m_iTotalLose = 1;
    r.m_iTotalEarnMoney = 5000000000;
    r.m_iTotalLossMoney = 70000;
    r.m_iTopEarnMoney = 0x0102030405060708;
    r.m_iTopWinStreak = 3;
    r.m_iCurWinStreak = 1;
    r.m_iTopScore = 27;
    r.m_iTopGoCount = 2;
    r.m_iGoCount = 0x01020304;
    r.m_iStopCount = -1;
    return r;
}

// Read in order: the header, the library as object 2 with a 70-byte name (46), the class as object
// 1 with 0B = 11 members, their names, kinds and type codes, the library id, the values, and the
// closing 0B. The values are plain little-endian numbers in member order: 5000000000 is
// 0x12A05F200 and so 00F2052A01000000, 70000 is 0x11170 and so 7011010000000000, and 27 is
// 1B000000.
const Bytes kRecordGolden = Join({
    kHeader,
    Hex("0C 02000000 46"), Ascii("Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"),
    Hex("05 01000000 0A"), Ascii("RecordSave"), Hex("0B000000"),
    Hex("0B"), Ascii("m_iTotalWin"), Hex("0C"), Ascii("m_iTotalLose"),
    Hex("11"), Ascii("m_iTotalEarnMoney"), Hex("11"), Ascii("m_iTotalLossMoney"),
    Hex("0F"), Ascii("m_iTopEarnMoney"), Hex("0F"), Ascii("m_iTopWinStreak"),
    Hex("0F"), Ascii("m_iCurWinStreak"), Hex("0B"), Ascii("m_iTopScore"),
    Hex("0D"), Ascii("m_iTopGoCount"), Hex("0A"), Ascii("m_iGoCount"), Hex("0C"), Ascii("m_iStopCount"),
    Hex("00 00 00 00 00 00 00 00 00 00 00"),  // every member a primitive
    Hex("08 08 09 09 09 08 08 08 08 08 08"),  // int, int, long x3, int x6
    Hex("02000000"),                          // library
    Hex("04000000 01000000 00F2052A01000000 7011010000000000 0807060504030201"),
    Hex("03000000 01000000 1B000000 02000000 04030201 FFFFFFFF"),
    Hex("0B"),
});

// List<bool> {true, false, true}: its class name is 128 bytes, so the length takes two 7-bit groups.
const Bytes kBoolListGolden = Join({
    ListHead("80 01", "System.Boolean", "07 00 00 01 08 08"),
    Hex("09 02000000 03000000 00000000"),
    Hex("0F 02000000 03000000 01 01 00 01"),
    Hex("0B"),
});

// List<string> {"go", "고스톱"}: the length of a text counts UTF-8 bytes.
const Bytes kTextListGolden = Join({
    ListHead("7F", "System.String", "06 00 00 08 08"),
    Hex("09 02000000 02000000 00000000"),
    Hex("11 02000000 02000000"),
    Hex("06 03000000 02"), Ascii("go"),
    Hex("06 04000000 09 EAB3A0 EC8AA4 ED86B1"),
    Hex("0B"),
});

// Serialises a value and returns its bytes, with a formatter that has no surrogates unless one is
// given. The check is EXPECT_TRUE because ASSERT_TRUE cannot be used in a function that returns a
// value; after a failure the caller goes on with whatever the buffer holds.
template <class T>
Bytes Write(const T& value, const BinaryFormatter& formatter = {}) {
    Bytes out;
    EXPECT_TRUE(formatter.Serialize(value, out));
    return out;
}

}  // namespace

// Checks both directions against fixed bytes. A round trip alone would still pass if the writer
// and the reader shared the same mistake, so the goldens are what ties the format down.
TEST(BinaryFormatterTest, GoldenBytesPinThePlayRecordAndLists) {
    EXPECT_EQ(Write(SampleRecord()), kRecordGolden);
    EXPECT_EQ(Write(std::vector<bool>{true, false, true}), kBoolListGolden);
    EXPECT_EQ(Write(std::vector<std::string>{"go", "고스톱"}), kTextListGolden);

    BinaryFormatter formatter;
    RecordSave record;
    ASSERT_TRUE(formatter.Deserialize(kRecordGolden, record));
    EXPECT_EQ(record, SampleRecord());
    std::vector<bool> flags;
    ASSERT_TRUE(formatter.Deserialize(kBoolListGolden, flags));
    EXPECT_EQ(flags, (std::vector<bool>{true, false, true}));
    std::vector<std::string> texts;
    ASSERT_TRUE(formatter.Deserialize(kTextListGolden, texts));
    EXPECT_EQ(texts, (std::vector<std::string>{"go", "고스톱"}));
}

// An empty list still refers to object 2, and that object follows as an array of length 0 with its
// element code 08; it is neither a null nor left out.
TEST(BinaryFormatterTest, EmptyIntListIsAnEmptyItemArray) {
    const Bytes expected = Join({ListHead("7E", "System.Int32", "07 00 00 08 08 08"),
                                 Hex("09 02000000 00000000 00000000"), Hex("0F 02000000 00000000 08"), Hex("0B")});
    EXPECT_EQ(Write(std::vector<int>{}), expected);
}

TEST(BinaryFormatterTest, RoundTripsEveryKind) {
    BinaryFormatter formatter;
    // The text is 300 + 2 = 302 bytes, as "ü" takes two in UTF-8. That needs two 7-bit groups: 302
    // = 2 * 128 + 46, written AE 02. The integers sit at the ends of their ranges.
    const Mixed mixed{true, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int64_t>::max(), -1.5f,
                      1e300, std::string(300, 'a') + "ü"};
    Mixed mixedBack;
    ASSERT_TRUE(formatter.Deserialize(Write(mixed), mixedBack));
    EXPECT_EQ(mixedBack, mixed);

    const std::vector<std::int64_t> longs{0, -1, std::numeric_limits<std::int64_t>::min()};
    const std::vector<float> floats{0.25f, -3.0f};
    const std::vector<double> doubles{1.0 / 3.0};
    std::vector<int> ints(1000);
    // Runs from -3000000 up to 999 * 7919 - 3000000 = 4911081, so both signs occur and no product
    // overflows an int.
    for (int i = 0; i < 1000; ++i) ints[static_cast<std::size_t>(i)] = i * 7919 - 3000000;
    std::vector<std::int64_t> longsBack;
    std::vector<float> floatsBack;
    std::vector<double> doublesBack;
    std::vector<int> intsBack;
    ASSERT_TRUE(formatter.Deserialize(Write(longs), longsBack));
    ASSERT_TRUE(formatter.Deserialize(Write(floats), floatsBack));
    ASSERT_TRUE(formatter.Deserialize(Write(doubles), doublesBack));
    ASSERT_TRUE(formatter.Deserialize(Write(ints), intsBack));
    // Exact equality is intended for the floating lists too: 1.0 / 3.0 has no finite binary form,
    // so even one lost bit would show.
    EXPECT_EQ(longsBack, longs);
    EXPECT_EQ(floatsBack, floats);
    EXPECT_EQ(doublesBack, doubles);
    EXPECT_EQ(intsBack, ints);
}

TEST(BinaryFormatterTest, SurrogateGivesATypeItsShape) {
    BinaryFormatter plain;
    // Filled beforehand so that the check below can tell an untouched buffer from one that was
    // cleared or partly written before the refusal.
    Bytes out{1, 2};
    std::string error;
    EXPECT_FALSE(plain.Serialize(Point{1, 2}, out, &error));
    EXPECT_EQ(out, (Bytes{1, 2}));
    EXPECT_NE(error.find("not serialisable"), std::string::npos);

    // The selector is shared with the formatter that receives it, and the surrogate is added
    // before that formatter is used.
    auto selector = std::make_shared<engine::SurrogateSelector>();
    selector->AddSurrogate(PointSurrogate());
    BinaryFormatter withSurrogate(selector);
    const Bytes bytes = Write(Point{1, 2}, withSurrogate);
    // The library name is 3D = 61 bytes long. In the last part 00 00 marks two primitive members
    // and 0B 0B gives both the float code; after the library id come 1.0f as 0000803F and 2.0f as
    // 00000040. The final 0B is the end of the message, not a type code.
    const Bytes expected = Join({kHeader, Hex("0C 02000000 3D"),
                                 Ascii("engine, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"),
                                 Hex("05 01000000 0C"), Ascii("engine.Point"), Hex("02000000 01"), Ascii("x"), Hex("01"),
                                 Ascii("y"), Hex("00 00 0B 0B 02000000 0000803F 00000040 0B")});
    EXPECT_EQ(bytes, expected);

    Point back{9, 9};
    // The bytes are complete and correct, yet reading needs the surrogate just as writing does.
    // The refusal has to leave {9, 9} in place before the second formatter replaces it.
    EXPECT_FALSE(plain.Deserialize(bytes, back));
    EXPECT_EQ(back, (Point{9, 9}));
    ASSERT_TRUE(withSurrogate.Deserialize(bytes, back));
    EXPECT_EQ(back, (Point{1, 2}));
}

// What the platform itself writes for lists that grew: spare capacity, null padding, a text met twice.
TEST(BinaryFormatterTest, ReadsListsWithSpareCapacityAndSharedTexts) {
    BinaryFormatter formatter;
    // The list states size 2 and version 5, while its array holds four numbers: 7, -7 (F9FFFFFF)
    // and two zeros. The size decides what is kept, so the two spare zeros must not appear in the
    // result.
    const Bytes ints = Join({ListHead("7E", "System.Int32", "07 00 00 08 08 08"), Hex("09 02000000 02000000 05000000"),
                             Hex("0F 02000000 04000000 08 07000000 F9FFFFFF 00000000 00000000"), Hex("0B")});
    std::vector<int> intsBack;
    ASSERT_TRUE(formatter.Deserialize(ints, intsBack));
    EXPECT_EQ(intsBack, (std::vector<int>{7, -7}));

    // Size 3 in an array of eight: text 3 is "a", 09 03000000 refers to it again, text 4 is "b",
    // then 0D 04 stands for four nulls and 0A for one, so 3 + 4 + 1 = 8. The nulls lie beyond the
    // size and are accepted there.
    const Bytes texts = Join({ListHead("7F", "System.String", "06 00 00 08 08"), Hex("09 02000000 03000000 03000000"),
                              Hex("11 02000000 08000000"), Hex("06 03000000 01"), Ascii("a"), Hex("09 03000000"),
                              Hex("06 04000000 01"), Ascii("b"), Hex("0D 04 0A"), Hex("0B")});
    std::vector<std::string> textsBack;
    ASSERT_TRUE(formatter.Deserialize(texts, textsBack));
    EXPECT_EQ(textsBack, (std::vector<std::string>{"a", "a", "b"}));
}

// A stream is read up to the end of one graph, whatever follows it.
TEST(BinaryFormatterTest, StreamReadsEndAtTheMessageEnd) {
    BinaryFormatter formatter;
    const Bytes listBytes = Write(std::vector<std::string>{"x"});
    // Three messages of two types lie back to back with nothing between them, so each read can
    // start correctly only if the one before it stopped exactly after its closing 0B.
    const std::string contents = std::string(kRecordGolden.begin(), kRecordGolden.end()) +
                                 std::string(listBytes.begin(), listBytes.end()) +
                                 std::string(kRecordGolden.begin(), kRecordGolden.end());
    std::istringstream stream(contents);
    RecordSave record;
    std::vector<std::string> texts;
    ASSERT_TRUE(formatter.Deserialize(stream, record));
    EXPECT_EQ(record, SampleRecord());
    // The position shows directly that no byte of the next message was consumed; a reader that
    // fetched ahead and kept the surplus would fail here.
    EXPECT_EQ(static_cast<std::size_t>(stream.tellg()), kRecordGolden.size());
    ASSERT_TRUE(formatter.Deserialize(stream, texts));
    EXPECT_EQ(texts, (std::vector<std::string>{"x"}));
    // Reset so that the comparison after the third read cannot pass on values left from the first.
    record = RecordSave();
    ASSERT_TRUE(formatter.Deserialize(stream, record));
    EXPECT_EQ(record, SampleRecord());
    EXPECT_EQ(stream.peek(), std::char_traits<char>::eof());
}

// Tries each proper prefix of two goldens, from no bytes up to one byte short. The full length is
// left out, as that is a valid message.
TEST(BinaryFormatterTest, EveryTruncationGivesNothingAndLeavesTheValue) {
    BinaryFormatter formatter;
    for (const Bytes* golden : {&kRecordGolden, &kTextListGolden}) {
        for (std::size_t length = 0; length < golden->size(); ++length) {
            const Bytes cut(golden->begin(), golden->begin() + static_cast<std::ptrdiff_t>(length));
            RecordSave record;
            // A value that no golden holds for this member (the golden has 27), so a partial write
            // into the target would be seen.
            record.m_iTopScore = 99;
            std::vector<std::string> texts{"kept"};
            // Both targets are tried on both goldens, so half of these reads are of a cut stream
            // that is also of the wrong class. The length in the message tells which prefix
            // failed.
            EXPECT_FALSE(formatter.Deserialize(cut, record)) << "length " << length;
            EXPECT_FALSE(formatter.Deserialize(cut, texts)) << "length " << length;
            std::istringstream stream(std::string(cut.begin(), cut.end()));
            EXPECT_FALSE(formatter.Deserialize(stream, texts)) << "length " << length;
            EXPECT_EQ(record.m_iTopScore, 99);
            EXPECT_EQ(texts, (std::vector<std::string>{"kept"}));
        }
    }
}

// Flipped bytes anywhere must be read safely (the sanitizers watch); whatever is read must be the shape.
TEST(BinaryFormatterTest, CorruptedBytesAreReadSafely) {
    BinaryFormatter formatter;
    for (const Bytes* golden : {&kRecordGolden, &kBoolListGolden, &kTextListGolden}) {
        for (std::size_t at = 0; at < golden->size(); ++at) {
            // 00 and FF are the extremes, and 7F and 80 lie on either side of the bit that
            // continues a 7-bit length. Where the byte already has the value, the input is simply
            // the golden and reads normally.
            for (std::uint8_t value : {0x00, 0x7F, 0x80, 0xFF}) {
                Bytes bad = *golden;
                bad[at] = value;
                RecordSave record;
                std::vector<bool> flags;
                std::vector<std::string> texts;
                // The result is not checked, because many changes give another valid message: a
                // different byte within a number is just a different number.
                formatter.Deserialize(bad, record);
                formatter.Deserialize(bad, flags);
                if (formatter.Deserialize(bad, texts)) {
                    // The bytes of a text come out of the stream, so no text can be longer than
                    // the whole input; a longer one would mean that an altered length had been
                    // believed.
                    for (const std::string& text : texts) EXPECT_LE(text.size(), bad.size());
                }
            }
        }
    }
}

TEST(BinaryFormatterTest, RefusesUnexpectedShapes) {
    const Bytes intHead = ListHead("7E", "System.Int32", "07 00 00 08 08 08");
    const Bytes textHead = ListHead("7F", "System.String", "06 00 00 08 08");
    // The values that follow a list head: a reference to object 2 as the item array, size 0 and
    // version 0. The cases append their own array record to it.
    const Bytes noItems = Hex("09 02000000 00000000 00000000");
    // Selects the type that the bytes are read into, as one input can be valid for one type and
    // wrong for another.
    enum class As { Ints, Texts, Record };
    // The reason is a fragment looked for in the error text, not the whole message, so a rewording
    // passes as long as the fragment survives.
    struct Case {
        const char* what;
        As as;
        Bytes bytes;
        const char* reason;
    };
    // Each input is arranged to reach one particular check. Lengths near the limits matter most:
    // FFFFFFFF07 in 7-bit groups is 2147483647, still a valid length but far past the input,
    // whereas FFFFFFFF0F is 4294967295 and out of range. As a 32-bit count FFFFFF7F is 2147483647
    // and FFFFFFFF is -1. In "nulls beyond the array" a run of three meets an array of two. The
    // last two cases are whole valid messages, wrong only for the type asked for.
    const Case cases[] = {
        {"empty", As::Ints, {}, "ends early"},
        {"no header", As::Ints, Hex("0B"), "header"},
        {"other version", As::Ints, Hex("00 01000000 FFFFFFFF 02000000 00000000 0B"), "version"},
        {"no message end", As::Ints, Join({intHead, noItems, Hex("0F 02000000 00000000 08")}), "ends early"},
        {"huge member count", As::Ints, Join({kHeader, Hex("04 01000000 01"), Ascii("A"), Hex("FFFFFF7F 0B")}),
         "count larger"},
        {"huge text length", As::Ints, Join({kHeader, Hex("06 01000000 FFFFFFFF07 0B")}), "ends early"},
        {"text length over 31 bits", As::Ints, Join({kHeader, Hex("06 01000000 FFFFFFFF0F 0B")}), "out of range"},
        {"huge primitive array", As::Ints, Join({intHead, noItems, Hex("0F 02000000 FFFFFF7F 08 0B")}), "count larger"},
        {"negative array length", As::Ints, Join({intHead, noItems, Hex("0F 02000000 FFFFFFFF 08 0B")}), "negative"},
        {"nulls beyond the array", As::Texts, Join({textHead, noItems, Hex("11 02000000 02000000 0D 03 0B")}), "beyond"},
        // A run of nulls makes the longest array in a few bytes; its size must not be trusted for memory.
        {"huge list of nulls", As::Texts,
         Join({textHead, Hex("09 02000000 FFFFFF7F 00000000 11 02000000 FFFFFF7F 0E FFFFFF7F 0B")}), "fewer texts"},
        {"missing item array", As::Ints, Join({intHead, Hex("09 63000000 00000000 00000000 0B")}), "no item array"},
        {"object id used twice", As::Ints, Join({intHead, Hex("09 01000000 00000000 00000000 0F 01000000 00000000 08 0B")}),
         "twice"},
        {"size beyond the array", As::Ints,
         Join({intHead, Hex("09 02000000 02000000 00000000 0F 02000000 01000000 08 05000000 0B")}), "out of its array"},
        {"negative size", As::Ints, Join({intHead, Hex("09 02000000 FFFFFFFF 00000000 0F 02000000 00000000 08 0B")}),
         "out of its array"},
        {"array of another element type", As::Ints, Join({intHead, noItems, Hex("0F 02000000 00000000 09 0B")}),
         "no item array"},
        {"null item", As::Texts, Join({textHead, Hex("09 02000000 01000000 00000000 11 02000000 01000000 0A 0B")}),
         "not a text"},
        {"text not UTF-8", As::Texts,
         Join({textHead, Hex("09 02000000 01000000 00000000 11 02000000 01000000 06 03000000 02 C0AF 0B")}), "UTF-8"},
        {"array of primitives as objects", As::Ints, Join({kHeader, Hex("07 01000000 00 01000000 05000000 00 08 0B")}),
         "array element type 0"},
        {"array of two dimensions", As::Ints, Join({kHeader, Hex("07 01000000 02 02000000 01000000 01000000 03 0B")}),
         "more than one dimension"},
        {"unsupported record", As::Ints, Join({kHeader, Hex("08 08 01000000 0B")}), "record type 8"},
        {"class without types", As::Ints, Join({kHeader, Hex("03 01000000 01"), Ascii("A"), Hex("00000000 02000000 0B")}),
         "record type 3"},
        {"object-typed member", As::Ints,
         Join({kHeader, Hex("04 01000000 01"), Ascii("A"), Hex("01000000 01"), Ascii("o"), Hex("02 0A 0B")}),
         "member type 2"},
        {"unknown library", As::Record, Join({kHeader, Hex("05 01000000 01"), Ascii("A"), Hex("00000000 05000000 0B")}),
         "unknown library"},
        {"a list read as a record", As::Record, kBoolListGolden, "not a RecordSave"},
        {"another list read as ints", As::Ints, kTextListGolden, "not a System.Collections.Generic.List`1[[System.Int32"},
    };
    BinaryFormatter formatter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The targets and error texts are made anew for every case, so nothing from an earlier
        // refusal can satisfy a later check.
        std::string error;
        std::vector<int> ints{42};
        std::vector<std::string> texts{"kept"};
        RecordSave record;
        record.m_iTopScore = 99;
        std::string streamError;
        // The same bytes go through the stream overload as well, with its own error text, because
        // both ways in have to refuse with the same reason.
        std::istringstream stream(std::string(c.bytes.begin(), c.bytes.end()));
        switch (c.as) {
            case As::Ints:
                EXPECT_FALSE(formatter.Deserialize(c.bytes, ints, &error));
                EXPECT_FALSE(formatter.Deserialize(stream, ints, &streamError));
                break;
            case As::Texts:
                EXPECT_FALSE(formatter.Deserialize(c.bytes, texts, &error));
                EXPECT_FALSE(formatter.Deserialize(stream, texts, &streamError));
                break;
            case As::Record:
                EXPECT_FALSE(formatter.Deserialize(c.bytes, record, &error));
                EXPECT_FALSE(formatter.Deserialize(stream, record, &streamError));
                break;
        }
        // Checking the reason as well as the refusal matters: most of these inputs could be turned
        // down by some other check, and the one meant here would then go untested.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(streamError.find(c.reason), std::string::npos) << streamError;
        // All three targets are compared in each case, though only the one chosen by the switch
        // was passed in.
        EXPECT_EQ(ints, (std::vector<int>{42}));
        EXPECT_EQ(texts, (std::vector<std::string>{"kept"}));
        EXPECT_EQ(record.m_iTopScore, 99);
    }
}

TEST(BinaryFormatterTest, RecordMembersMustMatchByNameAndType) {
    // The golden play record with one member renamed, one retyped, one dropped; and in another order.
    BinaryFormatter formatter;
    // Overwrites the first match in a copy of the golden. The new text has to be as long as the
    // old one, which keeps the length bytes and all that follows in place. The arguments are built
    // from C strings, so a pattern cannot contain a 00 byte.
    auto patched = [](std::string_view from, std::string_view to) {
        Bytes bytes = kRecordGolden;
        auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
        EXPECT_NE(at, bytes.end());
        std::copy(to.begin(), to.end(), at);
        return bytes;
    };
    RecordSave record;
    std::string error;
    EXPECT_FALSE(formatter.Deserialize(patched("m_iTopScore", "m_iTopScorf"), record, &error));
    EXPECT_NE(error.find("m_iTopScore is missing"), std::string::npos) << error;
    // Turns the third long, m_iTopEarnMoney, into an int. Its value would then take four bytes
    // instead of eight and shift what comes after it, so just the refusal is checked here and not
    // the wording.
    EXPECT_FALSE(formatter.Deserialize(patched("\x08\x08\x09\x09\x09", "\x08\x08\x09\x09\x08"), record, &error));
    // Covers both refusals above: neither may have stored the members that did match.
    EXPECT_EQ(record, RecordSave{});

    // Members in another order: read by name.
    RecordSave swappedBack;
    // Swaps the two names with their length bytes but leaves the values alone. Both members are
    // ints, so the type codes still hold. The stream now says m_iTotalLose is 4 and m_iTotalWin is
    // 1, the reverse of the sample.
    const Bytes swapped = patched("\x0B" "m_iTotalWin\x0C" "m_iTotalLose", "\x0C" "m_iTotalLose\x0B" "m_iTotalWin");
    ASSERT_TRUE(formatter.Deserialize(swapped, swappedBack));
    EXPECT_EQ(swappedBack.m_iTotalWin, 1);
    EXPECT_EQ(swappedBack.m_iTotalLose, 4);

    // A record of another class name.
    EXPECT_FALSE(formatter.Deserialize(patched("RecordSave", "RecordSavf"), record, &error));
    EXPECT_NE(error.find("not a RecordSave"), std::string::npos) << error;
}

namespace {

// A table record: a number and a text.
struct Card {
    int m_iNo = 0;
    std::string m_szName;
    bool operator==(const Card&) const = default;

    // Card serves as a map value and is written under this class name and library, which is why
    // kCardArg has to spell out the same two.
    static const BinaryClass<Card>& binaryClass() {
        static const auto description = BinaryClass<Card>("Card", engine::BinaryNames::GameLibrary)
                                            .Member("m_iNo", &Card::m_iNo)
                                            .Member("m_szName", &Card::m_szName);
        return description;
    }
};

// A length-prefixed text: its byte count in 7-bit groups, low group first, then its bytes.
Bytes Str(std::string_view text) {
    Bytes out;
    std::size_t length = text.size();
    // The body runs at least once, so an empty text still gets its length byte 00. For 128 bytes
    // the first pass takes group 0 and leaves 1, giving 80, and the second gives 01.
    do {
        const auto group = static_cast<std::uint8_t>(length & 0x7F);
        length >>= 7;
        // The high bit says that another group follows, so it is set only while some length
        // remains after the shift.
        out.push_back(length != 0 ? static_cast<std::uint8_t>(group | 0x80) : group);
    } while (length != 0);
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

// These names are pieces of the generic type names below and must match the written text byte for
// byte, spaces included. The type arguments are built from the two libraries, so those have to be
// defined first.
const std::string kCoreLib = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
const std::string kGameLib = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
const std::string kIntArg = "System.Int32, " + kCoreLib;
const std::string kTextArg = "System.String, " + kCoreLib;
const std::string kCardArg = "Card, " + kGameLib;

// Each argument is a type name with its library, and each stands in its own brackets inside an
// outer pair; the same goes for the comparer and the pair. Str adds the length, so no count has to
// be worked out by hand as it is for ListHead.
std::string DictionaryOf(const std::string& k, const std::string& v) {
    return "System.Collections.Generic.Dictionary`2[[" + k + "],[" + v + "]]";
}
std::string ComparerOf(const std::string& k) { return "System.Collections.Generic.GenericEqualityComparer`1[[" + k + "]]"; }
std::string PairOf(const std::string& k, const std::string& v) {
    return "System.Collections.Generic.KeyValuePair`2[[" + k + "],[" + v + "]]";
}

// The dictionary's record and its comparer, with the pair array (id 3) when `pairs`.
Bytes DictionaryHead(const std::string& k, const std::string& v, std::int32_t version, std::int32_t hashSize, bool pairs) {
    auto le32 = [](std::int32_t value) {
        // Shifting an unsigned value makes the bytes of a negative number well defined: -1 gives
        // FF four times, and 17 gives 11 00 00 00.
        const auto bits = static_cast<std::uint32_t>(value);
        return Bytes{static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                     static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
    };
    // The member names come first, then all the kinds, then the extra type data in member order,
    // then the values. Version and HashSize are primitives with code 08; Comparer and
    // KeyValuePairs have kind 03 with a class name. Without pairs the count drops from 4 to 3, and
    // the fourth name, kind, class name and value all have to go together. The values refer to
    // object 2, the comparer that follows at once, and to object 3, the pair array the caller
    // adds.
    return Join({Hex("04 01000000"), Str(DictionaryOf(k, v)), Hex(pairs ? "04000000" : "03000000"), Str("Version"),
                 Str("Comparer"), Str("HashSize"), pairs ? Str("KeyValuePairs") : Bytes{},
                 Hex(pairs ? "00 03 00 03" : "00 03 00"), Hex("08"), Str(ComparerOf(k)), Hex("08"),
                 pairs ? Str(PairOf(k, v) + "[]") : Bytes{}, le32(version), Hex("09 02000000"), le32(hashSize),
                 pairs ? Hex("09 03000000") : Bytes{},
                 // The comparer: a class of no members.
                 Hex("04 02000000"), Str(ComparerOf(k)), Hex("00000000")});
}

// std::map walks its keys in order, which fixes the order of the pairs in the golden below. Ids
// there: 1 dictionary, 2 comparer, 3 pair array, 4 library, 5 and 7 the pairs, 6 and 8 the cards,
// 9 and 10 the names. The second pair and the second card start with 01 and name object 5 or 6 as
// their class, so the member names are not repeated.
const std::map<int, Card> kCards{{3, {7, "pi"}}, {5, {9, "go"}}};

// Dictionary<int, Card> {3: (7, "pi"), 5: (9, "go")}: the pairs in an array, each card an object after it.
const Bytes kCardMapGolden = Join({
    kHeader,
    Hex("0C 04000000"), Str(kGameLib),
    DictionaryHead(kIntArg, kCardArg, 2, 3, true),
    Hex("07 03000000 00 01000000 02000000 03"), Str(PairOf(kIntArg, kCardArg)),
    Hex("04 05000000"), Str(PairOf(kIntArg, kCardArg)), Hex("02000000"), Str("key"), Str("value"),
    Hex("00 04 08"), Str("Card"), Hex("04000000"),
    Hex("03000000 09 06000000"),
    Hex("01 07000000 05000000 05000000 09 08000000"),
    Hex("05 06000000"), Str("Card"), Hex("02000000"), Str("m_iNo"), Str("m_szName"), Hex("00 01 08 04000000"),
    Hex("07000000 06 09000000"), Str("pi"),
    Hex("01 08000000 06000000 09000000 06 0A000000"), Str("go"),
    Hex("0B"),
});

// "go" sorts before "고", as its first byte 67 is below EA. No game class occurs in this map, so
// its golden has no library record and the pairs take ids from 4 on: 4 and 6 for the pairs, 5 and
// 7 for their keys.
const std::map<std::string, int> kCounts{{"go", 3}, {"고", -1}};

// Dictionary<string, int> {"go": 3, "고": -1}: text keys are string objects in place.
const Bytes kCountMapGolden = Join({
    kHeader,
    DictionaryHead(kTextArg, kIntArg, 2, 3, true),
    Hex("07 03000000 00 01000000 02000000 03"), Str(PairOf(kTextArg, kIntArg)),
    Hex("04 04000000"), Str(PairOf(kTextArg, kIntArg)), Hex("02000000"), Str("key"), Str("value"), Hex("01 00 08"),
    Hex("06 05000000"), Str("go"), Hex("03000000"),
    Hex("01 06000000 04000000 06 07000000 03 EAB3A0 FFFFFFFF"),
    Hex("0B"),
});

// An empty Dictionary<string, int>: no pair array at all.
const Bytes kEmptyMapGolden = Join({kHeader, DictionaryHead(kTextArg, kIntArg, 0, 0, false), Hex("0B")});

// Replaces the first match and, unlike an overwrite in place, allows the new bytes to differ in
// length. Callers include neighbouring bytes in the pattern so that the first match is the place
// they mean.
Bytes Patched(const Bytes& bytes, const Bytes& from, const Bytes& to) {
    Bytes out = bytes;
    auto at = std::search(out.begin(), out.end(), from.begin(), from.end());
    EXPECT_NE(at, out.end());
    // EXPECT_NE does not stop the function, so a missed pattern is reported and the bytes go back
    // unchanged instead of erasing from the end.
    if (at == out.end()) return out;
    // Kept as a number because erase and insert invalidate the iterator.
    const auto offset = at - out.begin();
    out.erase(at, at + static_cast<std::ptrdiff_t>(from.size()));
    out.insert(out.begin() + offset, to.begin(), to.end());
    return out;
}

}  // namespace

TEST(BinaryFormatterTest, GoldenBytesPinMaps) {
    EXPECT_EQ(Write(kCards), kCardMapGolden);
    EXPECT_EQ(Write(kCounts), kCountMapGolden);
    EXPECT_EQ(Write(std::map<std::string, int>{}), kEmptyMapGolden);

    BinaryFormatter formatter;
    // Starts with a key that the golden lacks. The result has to equal the golden's map, so
    // reading replaces the old contents rather than adding to them.
    std::map<int, Card> cards{{1, {}}};
    ASSERT_TRUE(formatter.Deserialize(kCardMapGolden, cards));
    EXPECT_EQ(cards, kCards);
    std::map<std::string, int> counts{{"old", 1}};
    ASSERT_TRUE(formatter.Deserialize(kCountMapGolden, counts));
    EXPECT_EQ(counts, kCounts);
    // The map still holds the two counts from the previous read, so an empty message has to clear
    // it.
    ASSERT_TRUE(formatter.Deserialize(kEmptyMapGolden, counts));
    EXPECT_TRUE(counts.empty());
}

// Records may also stand in place of their reference, inside the pairs.
TEST(BinaryFormatterTest, ReadsMapsWithRecordsInPlace) {
    // Version 7 and hash size 17 differ from the 2 and 3 the writer gives for two pairs, so the
    // reader cannot insist on its own numbers. Each card's record stands where the golden has a
    // reference, and the second card takes its class from object 6 even though that object was
    // itself nested in a pair.
    const Bytes inPlace = Join({
        kHeader,
        Hex("0C 04000000"), Str(kGameLib),
        DictionaryHead(kIntArg, kCardArg, 7, 17, true),
        Hex("07 03000000 00 01000000 02000000 03"), Str(PairOf(kIntArg, kCardArg)),
        Hex("04 05000000"), Str(PairOf(kIntArg, kCardArg)), Hex("02000000"), Str("key"), Str("value"),
        Hex("00 04 08"), Str("Card"), Hex("04000000"),
        Hex("03000000"),
        Hex("05 06000000"), Str("Card"), Hex("02000000"), Str("m_iNo"), Str("m_szName"), Hex("00 01 08 04000000"),
        Hex("07000000 06 09000000"), Str("pi"),
        Hex("01 07000000 05000000 05000000"),
        Hex("01 08000000 06000000 09000000 09 09000000"),  // the second card shares the first one's text
        Hex("0B"),
    });
    std::map<int, Card> cards;
    ASSERT_TRUE(BinaryFormatter().Deserialize(inPlace, cards));
    EXPECT_EQ(cards, (std::map<int, Card>{{3, {7, "pi"}}, {5, {9, "pi"}}}));
}

TEST(BinaryFormatterTest, MapsRoundTrip) {
    BinaryFormatter formatter;
    // Covers the lowest 64-bit key, a value made only of defaults, and a text of 200 bytes, whose
    // length needs two groups: C8 01.
    const std::map<std::int64_t, Mixed> mixed{{std::numeric_limits<std::int64_t>::min(), {true, 1, 2, 0.5f, 0.25, "a"}},
                                              {0, {}},
                                              {9, {false, -1, -2, -0.5f, 1e300, std::string(200, 'z')}}};
    std::map<std::int64_t, Mixed> mixedBack;
    ASSERT_TRUE(formatter.Deserialize(Write(mixed), mixedBack));
    EXPECT_EQ(mixedBack, mixed);

    // Empty texts are used as a key and as a value; both have to come back as texts and not turn
    // into nulls, which the reader refuses for list items.
    const std::map<std::string, std::string> texts{{"", "empty key"}, {"고스톱", ""}, {"x", "y"}};
    std::map<std::string, std::string> textsBack;
    ASSERT_TRUE(formatter.Deserialize(Write(texts), textsBack));
    EXPECT_EQ(textsBack, texts);

    std::map<int, double> doubles;
    // The keys run from -9000 to 999 * 31 - 9000 = 21969 without repeats, so all 1000 entries are
    // kept.
    for (int i = 0; i < 1000; ++i) doubles[i * 31 - 9000] = i / 7.0;
    std::map<int, double> doublesBack;
    ASSERT_TRUE(formatter.Deserialize(Write(doubles), doublesBack));
    EXPECT_EQ(doublesBack, doubles);

    const std::map<int, Card> noCards;
    std::map<int, Card> noCardsBack{{1, {}}};
    ASSERT_TRUE(formatter.Deserialize(Write(noCards), noCardsBack));
    EXPECT_TRUE(noCardsBack.empty());

    // Values through a surrogate: only a formatter that has it can write or read them.
    const std::map<int, Point> points{{1, {1, 2}}, {2, {3, 4}}};
    Bytes out;
    // The class is refused inside a map just as it is on its own, in writing here and in reading
    // below.
    EXPECT_FALSE(formatter.Serialize(points, out));
    auto selector = std::make_shared<engine::SurrogateSelector>();
    selector->AddSurrogate(PointSurrogate());
    BinaryFormatter withSurrogate(selector);
    const Bytes bytes = Write(points, withSurrogate);
    std::map<int, Point> pointsBack;
    EXPECT_FALSE(formatter.Deserialize(bytes, pointsBack));
    ASSERT_TRUE(withSurrogate.Deserialize(bytes, pointsBack));
    EXPECT_EQ(pointsBack, points);
}

// Repeats the truncation and altered-byte checks for maps, where references, nested classes and a
// comparer give the reader more to follow. Both map types are tried on all three goldens.
TEST(BinaryFormatterTest, EveryMapTruncationGivesNothingAndCorruptionIsSafe) {
    BinaryFormatter formatter;
    const std::map<int, Card> keptCards{{1, {1, "kept"}}};
    const std::map<std::string, int> keptCounts{{"kept", 1}};
    for (const Bytes* golden : {&kCardMapGolden, &kCountMapGolden, &kEmptyMapGolden}) {
        for (std::size_t length = 0; length < golden->size(); ++length) {
            const Bytes cut(golden->begin(), golden->begin() + static_cast<std::ptrdiff_t>(length));
            // Copied afresh for each length, so a change made by one refused read cannot hide in
            // the next comparison.
            std::map<int, Card> cards = keptCards;
            std::map<std::string, int> counts = keptCounts;
            EXPECT_FALSE(formatter.Deserialize(cut, cards)) << "length " << length;
            EXPECT_FALSE(formatter.Deserialize(cut, counts)) << "length " << length;
            EXPECT_EQ(cards, keptCards);
            EXPECT_EQ(counts, keptCounts);
        }
        for (std::size_t at = 0; at < golden->size(); ++at) {
            // 01 is added to the values used for lists because it is the tag of a record that
            // takes its class from an earlier object.
            for (std::uint8_t value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
                Bytes bad = *golden;
                bad[at] = value;
                std::map<int, Card> cards;
                std::map<std::string, int> counts;
                if (formatter.Deserialize(bad, cards)) {
                    // The goldens hold at most two pairs, so an altered count must not produce
                    // more. Fewer is possible, and changed keys or values may still be valid, so
                    // the contents are not compared.
                    EXPECT_LE(cards.size(), 2u);
                }
                if (formatter.Deserialize(bad, counts)) {
                    EXPECT_LE(counts.size(), 2u);
                }
            }
        }
    }
}

TEST(BinaryFormatterTest, RefusesMapsOfOtherShapes) {
    // Inline records nested far deeper than any shape: refused before the stack runs out.
    Bytes deep = kHeader;
    // Each level is an object of class A whose one member m is again an A, placed directly inside
    // it. The ids run from 1 to 200, all different and within one byte, so the nesting is refused
    // for its depth and not for a repeated id.
    for (int level = 1; level <= 200; ++level) {
        const Bytes id{static_cast<std::uint8_t>(level), 0, 0, 0};
        deep = Join({deep, Hex("04"), id, Str("A"), Hex("01000000"), Str("m"), Hex("03"), Str("A")});
    }
    // The innermost member is a null, then the message ends, so nothing but the depth breaks the
    // form of the records.
    deep = Join({deep, Hex("0A 0B")});

    enum class As { Cards, Counts, Ints };
    struct Case {
        const char* what;
        As as;
        Bytes bytes;
        const char* reason;
    };
    // Most cases change one spot in a valid golden. Replacing the key "고" by "go" also changes its
    // length byte from 03 to 02. In the case declared over an int, 01 00 08 becomes 01 01: the
    // value now counts as a text and has no type code, so the first byte of the number 3 is taken
    // for a record tag. The comparer of another class keeps its name but gains a member x, and is
    // refused even so.
    const Case cases[] = {
        {"a list read as a map", As::Counts, kTextListGolden, "not a System.Collections.Generic.Dictionary`2"},
        {"a map read as a list", As::Ints, kCountMapGolden, "not a System.Collections.Generic.List`1"},
        {"a map of other value type", As::Cards, kCountMapGolden, "not a System.Collections.Generic.Dictionary`2"},
        {"a key twice", As::Counts, Patched(kCountMapGolden, Str("고"), Str("go")), "key twice"},
        {"a key twice among records", As::Cards, Patched(kCardMapGolden, Hex("05000000 09 08000000"), Hex("03000000 09 08000000")),
         "key twice"},
        {"hash size 0 with pairs", As::Counts,
         Patched(kCountMapGolden, Hex("09 02000000 03000000 09"), Hex("09 02000000 00000000 09")), "hash size"},
        {"no comparer", As::Counts, Patched(kCountMapGolden, Hex("09 02000000 03000000"), Hex("0A 03000000")),
         "no default comparer"},
        {"a comparer of another class", As::Counts,
         Patched(kCountMapGolden, Join({Str(ComparerOf(kTextArg)), Hex("00000000")}),
                 Join({Str(ComparerOf(kTextArg)), Hex("01000000"), Str("x"), Hex("00 08 01000000")})),
         "no default comparer"},
        {"a null pair", As::Counts,
         Patched(kCountMapGolden, Hex("01 06000000 04000000 06 07000000 03 EAB3A0 FFFFFFFF"), Hex("0A")), "null pair"},
        {"a pair array to nowhere", As::Counts, Patched(kCountMapGolden, Hex("09 03000000 04"), Hex("09 63000000 04")),
         "no pair array"},
        {"a card to nowhere", As::Cards, Patched(kCardMapGolden, Hex("09 08000000"), Hex("09 63000000")), "not in the stream"},
        {"a text value declared over an int", As::Counts, Patched(kCountMapGolden, Hex("01 00 08"), Hex("01 01")),
         "unexpected record for a member value"},
        {"class record naming nothing", As::Counts,
         Patched(kCountMapGolden, Hex("01 06000000 04000000"), Hex("01 06000000 44000000")), "no earlier class"},
        {"nested too deep", As::Counts, deep, "nested too deep"},
    };
    BinaryFormatter formatter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, with contents that no golden holds, so both a stale error and a
        // partial write would show.
        std::string error;
        std::map<int, Card> cards{{1, {1, "kept"}}};
        std::map<std::string, int> counts{{"kept", 1}};
        std::vector<int> ints{42};
        switch (c.as) {
            case As::Cards: EXPECT_FALSE(formatter.Deserialize(c.bytes, cards, &error)); break;
            case As::Counts: EXPECT_FALSE(formatter.Deserialize(c.bytes, counts, &error)); break;
            case As::Ints: EXPECT_FALSE(formatter.Deserialize(c.bytes, ints, &error)); break;
        }
        // The fragment has to match as well, since an altered map could also be refused by a check
        // other than the one the case is about.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(cards, (std::map<int, Card>{{1, {1, "kept"}}}));
        EXPECT_EQ(counts, (std::map<std::string, int>{{"kept", 1}}));
        EXPECT_EQ(ints, (std::vector<int>{42}));
    }
}

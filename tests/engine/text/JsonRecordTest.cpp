/*
 * Checks reading records from JSON and writing them back, using small types whose members are
 * listed through macros. FromJson starts from a default record and returns an optional;
 * FromJsonOverwrite changes an existing record and can report an error text. The tests cover
 * defaults, conversions, refusals that leave the record alone, member order, float limits and
 * values that JSON can't hold. Many compare whole records with the defaulted operator==, so a
 * change to a member nobody asked for is noticed too.
 */
#include "engine/text/JsonRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

using engine::JsonRecord;

namespace {

enum class Kind { None = 0, Bundle = 1, Resource = 2 };

struct Item {
    // These defaults differ from an empty string and zero, so a test can tell a kept default from
    // a member that was merely cleared.
    std::string name = "unnamed";
    int count = 1;
    bool operator==(const Item&) const = default;
};
JSON_FIELDS(Item, name, count)

struct Reply {
    std::int64_t currentFileTime = -1;
    float scale = 0.5f;
    double ratio = 0;
    bool enabled = true;
    // One byte wide, which lets the tests check the range: 255 is read, while 256 and -1 are
    // refused instead of wrapping round.
    std::uint8_t level = 3;
    Kind kind = Kind::None;
    std::string label = "default";
    Item main;
    std::vector<Item> items;
    std::vector<int> numbers;
    std::map<std::string, Item> byName;
    bool operator==(const Reply&) const = default;
};
// The list names the members in declaration order, and the writing test expects the same order in
// the text, so reordering it breaks that comparison.
JSON_FIELDS(Reply, currentFileTime, scale, ratio, enabled, level, kind, label, main, items, numbers, byName)

class Hidden {
public:
    int value() const { return m_value; }

private:
    int m_value = 7;
    // Placed inside the class because m_value is private. The JSON name is the member's name as
    // spelled, prefix included.
    JSON_FIELDS_FRIEND(Hidden, m_value)
};

TEST(JsonRecord, AbsentAndNullMembersKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    // A null counts as absent, so label stays "default". The object for main is merged into the
    // existing member: count becomes 4 and name keeps "unnamed".
    auto reply = JsonRecord::FromJson<Reply>(R"({"label":null,"other":[1,2],"main":{"count":4}})");
    ASSERT_TRUE(reply.has_value());
    Reply expected;
    expected.main.count = 4;
    EXPECT_EQ(*reply, expected);
    EXPECT_EQ(reply->main.name, "unnamed");

    auto empty = JsonRecord::FromJson<Reply>("{}");
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(*empty, Reply{});
}

TEST(JsonRecord, ReadsEveryKindOfMember) {
    // The text starts with a UTF-8 byte order mark, which must be skipped. Number kinds convert
    // where nothing is lost: scale takes the integer 2 and numbers takes 3.0 as 3. An empty object
    // in items still adds an element, made of defaults.
    auto reply = JsonRecord::FromJson<Reply>(
        "\xEF\xBB\xBF"
        R"({"currentFileTime":133475328000000000,"scale":2,"ratio":0.25,"enabled":false,"level":255,
            "kind":2,"label":"한글","main":{"name":"m"},"items":[{"name":"a","count":2},{}],
            "numbers":[1,-2,3.0],"byName":{"x":{"count":9}}})");
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->currentFileTime, 133475328000000000);
    EXPECT_EQ(reply->scale, 2.0f);
    EXPECT_EQ(reply->ratio, 0.25);
    EXPECT_FALSE(reply->enabled);
    EXPECT_EQ(reply->level, 255);
    EXPECT_EQ(reply->kind, Kind::Resource);
    EXPECT_EQ(reply->label, "한글");
    EXPECT_EQ(reply->main, (Item{"m", 1}));
    EXPECT_EQ(reply->items, (std::vector<Item>{{"a", 2}, {"unnamed", 1}}));
    EXPECT_EQ(reply->numbers, (std::vector<int>{1, -2, 3}));
    EXPECT_EQ(reply->byName, (std::map<std::string, Item>{{"x", {"unnamed", 9}}}));
}

// Reading is all or nothing. In the items case the first element is good and the second is not,
// yet the record must end up with no items at all. Error texts begin with the path to the failing
// value, such as items[1].count; a fault at the root has no path.
TEST(JsonRecord, WrongTypesAndBadTextFailWithoutTouchingTheRecord) {
    struct Case {
        const char* text;
        const char* error;  // a part of the error text
    } cases[] = {
        {R"({"label":5})", "label: expected text, found an integer"},
        {R"({"enabled":1})", "enabled: expected true/false"},
        {R"({"currentFileTime":"5"})", "currentFileTime: expected an integer, found text"},
        {R"({"level":256})", "level: the number 256 is out of range"},
        {R"({"level":-1})", "level: the number -1 is out of range"},
        {R"({"numbers":[1,2.5]})", "numbers[1]: expected an integer, found 2.5"},
        {R"({"scale":1e300})", "scale: the number"},
        {R"({"items":[{"name":"a"},{"count":"x"}]})", "items[1].count: expected an integer"},
        {R"({"main":[]})", "main: expected an object, found a list"},
        {R"({"byName":{"k":{"name":false}}})", "byName.k.name: expected text"},
        {R"([1,2])", "expected an object, found a list"},
        {R"({"label":"x",})", "parse error"},
        {R"({"label":"x")", "parse error"},
        {"", "parse error"},
        {"{\"label\":\"\xC3\x28\"}", "parse error"},  // ill-formed UTF-8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Reply reply;
        // A value other than the default shows both kinds of damage: writing part of the text and
        // resetting the record.
        reply.label = "kept";
        std::string error;
        EXPECT_FALSE(JsonRecord::FromJsonOverwrite(std::string(c.text), reply, &error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        Reply expected;
        expected.label = "kept";
        EXPECT_EQ(reply, expected);
        EXPECT_FALSE(JsonRecord::FromJson<Reply>(c.text).has_value());
    }
}

TEST(JsonRecord, DeeplyNestedTextIsRefusedNotACrash) {
    // The brackets balance, so no missing one ends the parse early. The text must give an empty
    // optional, not exhaust the stack through recursion at 100,000 levels.
    const std::string deep = "{\"items\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    EXPECT_FALSE(JsonRecord::FromJson<Reply>(deep).has_value());
}

TEST(JsonRecord, OverwriteKeepsWhatTheTextDoesNotGive) {
    Reply reply;
    reply.label = "mine";
    reply.ratio = 9;
    ASSERT_TRUE(JsonRecord::FromJsonOverwrite(R"({"ratio":1.5})", reply));
    EXPECT_EQ(reply.label, "mine");
    EXPECT_EQ(reply.ratio, 1.5);
}

// The expected text shows the number forms: an enum as its integer, a whole double with ".0", and
// 0.1f as 0.1, not as its longer double value. Korean text stays as it is, while quotes and line
// breaks are escaped.
TEST(JsonRecord, WritesInMemberOrderAndReadsBackTheSame) {
    Reply reply;
    reply.currentFileTime = -5;
    reply.scale = 0.1f;
    reply.label = "줄\n\"따옴표\"";
    reply.kind = Kind::Bundle;
    reply.items = {{"a", 1}, {"b", 2}};
    reply.numbers = {4};
    reply.byName = {{"z", {"zz", 3}}};

    const std::string text = JsonRecord::ToJson(reply);
    EXPECT_EQ(text,
              R"({"currentFileTime":-5,"scale":0.1,"ratio":0.0,"enabled":true,"level":3,"kind":1,)"
              R"("label":"줄\n\"따옴표\"","main":{"name":"unnamed","count":1},)"
              R"("items":[{"name":"a","count":1},{"name":"b","count":2}],"numbers":[4],)"
              R"("byName":{"z":{"name":"zz","count":3}}})");
    EXPECT_EQ(JsonRecord::FromJson<Reply>(text), reply);
    EXPECT_EQ(JsonRecord::FromJson<Reply>(JsonRecord::ToJson(reply, true)), reply);
    // Passing true gives the indented form, with four spaces for each level.
    EXPECT_NE(JsonRecord::ToJson(Item{}, true).find("\n    \"name\": \"unnamed\""), std::string::npos);
}

// A float is written in its shortest form, which for the largest floats lies just past them.
TEST(JsonRecord, FloatsAtTheEdgesOfTheirRangeReadBack) {
    // The largest float is about 3.40282347e38, but its shortest text is 3.4028235e38, slightly
    // above it. A plain "greater than the maximum" check on the parsed double would refuse text
    // that the writer itself produced.
    const float largest = std::numeric_limits<float>::max();
    for (float scale : {largest, -largest, std::numeric_limits<float>::min(),
                        std::numeric_limits<float>::denorm_min(), std::nextafter(largest, 0.0f), 0.1f}) {
        SCOPED_TRACE(scale);
        Reply reply;
        reply.scale = scale;
        const std::string text = JsonRecord::ToJson(reply);
        auto back = JsonRecord::FromJson<Reply>(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(back->scale, scale);
    }
    // What decides is rounding to float. The halfway point to the next step is about
    // 3.40282357e38: 3.40282356e38 lies below it and becomes the largest float, while 3.4028236e38
    // lies above it and is refused.
    struct Case {
        const char* text;
        bool read;
        float scale;
    } cases[] = {
        {R"({"scale":3.4028234e38})", true, largest},
        {R"({"scale":3.4028235e+38})", true, largest},
        {R"({"scale":-3.40282356e38})", true, -largest},
        {R"({"scale":3.4028236e38})", false, 0},  // rounds to infinity
        {R"({"scale":1e39})", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto reply = JsonRecord::FromJson<Reply>(c.text);
        ASSERT_EQ(reply.has_value(), c.read);
        if (c.read) {
            EXPECT_EQ(reply->scale, c.scale);
        }
    }
}

TEST(JsonRecord, WritingIllFormedTextOrNonFiniteNumbersStillGivesValidJson) {
    Reply reply;
    // The literal is split because b is a hex digit and would otherwise become part of the \xFF
    // escape. The bad byte comes out as U+FFFD, the bytes EF BF BD.
    reply.label = "a\xFF" "b";
    reply.ratio = std::numeric_limits<double>::infinity();
    const std::string text = JsonRecord::ToJson(reply);
    EXPECT_NE(text.find("\"label\":\"a\xEF\xBF\xBD" "b\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"ratio\":null"), std::string::npos) << text;
    // The text can be read, but the infinity is lost: ratio was written as null, and null leaves
    // the default of 0.
    EXPECT_TRUE(JsonRecord::FromJson<Reply>(text).has_value());
}

TEST(JsonRecord, PrivateMembersNamedInsideTheClass) {
    auto hidden = JsonRecord::FromJson<Hidden>(R"({"m_value":12})");
    ASSERT_TRUE(hidden.has_value());
    EXPECT_EQ(hidden->value(), 12);
    EXPECT_EQ(JsonRecord::ToJson(Hidden{}), R"({"m_value":7})");
}

}  // namespace

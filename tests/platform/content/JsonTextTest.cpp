/*
 * Checks that ParseJson rejects broken text with a line, a column and a reason, and accepts
 * nesting up to its limit.
 */
#include "platform/content/JsonText.h"

#include <gtest/gtest.h>

TEST(JsonTextTest, FaultsSayWhereAndWhat) {
    struct Case {
        std::string text;
        int line, column;
        const char* what;
    };
    // Lines and columns count from 1. A number out of range is placed at its first character,
    // column 7 in the first case, and an early end one past the last character, so seven
    // characters give column 8. In the nesting case the 65th bracket is the one reported.
    const Case cases[] = {
        {"{\"a\": 1e400}", 1, 7, "the number '1e400' is out of range"},
        {"{\n  \"a\": -1e999\n}", 2, 8, "the number '-1e999' is out of range"},
        {"{\"a\": }", 1, 7, "syntax error while parsing value"},
        {"{\"a\": 1", 1, 8, "unexpected end of input"},
        {"", 1, 1, "unexpected end of input"},
        {std::string(65, '[') + std::string(65, ']'), 1, 65, "nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        nlohmann::json j;
        eng::JsonFault fault;
        EXPECT_FALSE(eng::ParseJson(c.text, j, fault));
        // A failed parse leaves null behind, never a half-read value.
        EXPECT_TRUE(j.is_null());
        EXPECT_EQ(fault.line, c.line);
        EXPECT_EQ(fault.column, c.column);
        EXPECT_NE(fault.what.find(c.what), std::string::npos) << fault.what;
    }
    // The limit is a limit, not a cut-off below it; brackets inside texts do not count.
    nlohmann::json j;
    eng::JsonFault fault;
    EXPECT_TRUE(eng::ParseJson(std::string(64, '[') + std::string(64, ']'), j, fault)) << fault.Describe();
    EXPECT_TRUE(
        eng::ParseJson("{\"a\": \"" + std::string(100, '[') + "\", \"b\": [1.5, -2, true]}", j, fault));
    EXPECT_EQ(j["b"][0], 1.5);
}

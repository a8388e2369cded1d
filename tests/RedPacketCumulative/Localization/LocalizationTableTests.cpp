/*
 * Checks the text-table helpers on literal strings, with no scene or resources involved. A line is
 * split into cells, rows put the key and one chosen column into a map, and stored texts get their
 * line breaks expanded or a substring replaced.
 */
#include "RedPacketCumulative/Localization/LocalizationTable.h"

#include <gtest/gtest.h>

#include "Engine/Core/Debug.h"

namespace RedPacketCumulative {
namespace {

using Cells = std::vector<std::string>;

TEST(SplitCsvLine, FollowsTheCellPattern) {
    struct Case {
        const char* line;
        Cells cells;
    };
    // A quoted cell keeps its comma and loses the outer quotes, so the first line gives three
    // cells, not four.
    for (const Case& c : {
             Case{"k,\"a,b\",c", {"k", "a,b", "c"}},
             Case{"a,,b", {"a", "", "b"}},
             Case{",a", {"", "a"}},
             Case{"a,b,", {"a", "b"}},  // a final comma adds no cell
             Case{"", {}},
             Case{"\"say \"\"hi\"\"\",x", {"say \"\"hi\"\"", "x"}},  // doubled quotes stay
             Case{"\"\",x", {"\"\"", "x"}},                          // empty quotes are text
             Case{"\"ab\"cd,e", {"ab", "cd", "e"}},
             Case{"\"a\"\"", {"a", "\""}},  // the matcher gives back the last pair
             Case{"\"\"\"", {"\"\"\""}},
             Case{"\"open,x", {"\"open", "x"}},
             Case{"ab\"c,d", {"ab\"c", "d"}},
             Case{"a\r\nb", {"a", "", "", "b"}},
             Case{"k,  spaced  ", {"k", "  spaced  "}},
         }) {
        EXPECT_EQ(LocalizationTable::SplitCsvLine(c.line), c.cells) << c.line;
    }
}

TEST(LocalizationTableAddRows, TakesTheColumnAndSkipsEmptyLines) {
    LocalizationMap table;
    // Column 2 counts the key as 0, so the first row stores A1 and the second its quoted cell with
    // the comma.
    LocalizationTable::AddRows("a,A0,A1\r\n\r\n\nb,B0,\"B,1\"\n", 2, table);
    EXPECT_EQ(table, (LocalizationMap{{"a", "A1"}, {"b", "B,1"}}));
}

TEST(LocalizationTableAddRows, StopsAtABadRowKeepingTheRowsBefore) {
    struct Case {
        const char* content;
        const char* logged;
    };
    for (const Case& c : {Case{"a,A0,A1\nshort,S0\nc,C0,C1", "short\nthe row has 2 cells"},
                          Case{"a,A0,A1\na,X0,X1\nc,C0,C1", "a\nthe key \"a\" is already"}}) {
        engine::LogCapture log;
        LocalizationMap table;
        EXPECT_THROW(LocalizationTable::AddRows(c.content, 2, table), LocalizationError);
        // Rows go into the caller's map one by one, so the first survives the throw, a repeated
        // key does not overwrite A1 with X1, and row c is not reached.
        EXPECT_EQ(table, (LocalizationMap{{"a", "A1"}})) << c.content;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged)) << c.content;
    }
}

TEST(LocalizationTable, ExpandsLineBreaksAndReplaces) {
    // The literal holds a backslash and an n, two characters that become one newline.
    std::string stored = "one\\ntwo\\n";
    LocalizationTable::ExpandLineBreaks(stored);
    EXPECT_EQ(stored, "one\ntwo\n");
    EXPECT_EQ(LocalizationTable::ReplaceAll("a*b**", "*", "email"), "aemailbemailemail");
    // Matches do not overlap: four X make two pairs, hence two Y.
    EXPECT_EQ(LocalizationTable::ReplaceAll("XXXX", "XX", "Y"), "YY");
    EXPECT_EQ(LocalizationTable::ReplaceAll("abc", "", "Y"), "abc");
}

}  // namespace
}  // namespace RedPacketCumulative

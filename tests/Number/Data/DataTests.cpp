/*
 * Pins down the cell index and the number labels: UiIndex joins a cell's x and y with an id, and
 * ItemIdToString turns an id into its label.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "Number/Data/ItemIdToString.h"
#include "Number/Data/UiIndex.h"

namespace Number {
namespace {

TEST(UiIndexTest, CellNumbersRunRowByRowFromTheBottomLeft) {
    struct Case {
        int number, x, y;
    };
    for (const Case c :
         {Case{0, 0, 0}, Case{4, 4, 0}, Case{5, 0, 1}, Case{13, 3, 2}, Case{24, 4, 4}}) {
        // A cell's number is x + 5 * y, so 13 is column 3 of row 2.
        const UiIndex index(c.number, 7);
        EXPECT_EQ(index, UiIndex(c.x, c.y, 7)) << c.number;
        EXPECT_EQ(index.ToNumber(), c.number);
    }
}

TEST(UiIndexTest, EqualityAndHashUseAllThreeFields) {
    EXPECT_NE(UiIndex(1, 2, 3), UiIndex(1, 2, 4));
    EXPECT_NE(UiIndex(1, 2, 3), UiIndex(2, 1, 3));
    std::unordered_set<UiIndex> set{UiIndex(1, 2, 3), UiIndex(1, 2, 3), UiIndex(3, 2, 1)};
    EXPECT_EQ(set.size(), 2u);
    EXPECT_EQ(set.count(UiIndex(3, 2, 1)), 1u);
}

TEST(UiIndexTest, TextNamesTheIdThenTheCell) {
    EXPECT_EQ(UiIndex(1, 4, 3).ToString(), "{type-3:( x-1; y-4)}");
    EXPECT_EQ(UiIndex(-1, 0, 0).ToString(), "{type-0:( x--1; y-0)}");
}

TEST(ItemIdToStringTest, LabelsOfTheNumberIds) {
    EXPECT_EQ(ItemIdToString::Ids.size(), 50u);
    struct Case {
        int id;
        const char* label;
    };
    // The cases straddle the changes of suffix: 11 is still 2048 and 12 is 4K, 21 is 2048K and 22
    // is 4W.
    for (const Case c :
         {Case{1, "2"}, Case{10, "1024"}, Case{11, "2048"}, Case{12, "4K"}, Case{21, "2048K"},
          Case{22, "4W"}, Case{25, "32W"}, Case{32, "4M"}, Case{42, "4G"}, Case{50, "1024G"}}) {
        EXPECT_EQ(ItemIdToString::Label(c.id), c.label) << c.id;
        // Ids start at 1 but the array at 0, so id 1 is Ids[0].
        EXPECT_EQ(ItemIdToString::Ids[static_cast<size_t>(c.id - 1)], c.label);
    }
    // Ids just outside 1 to 50 give an empty label.
    EXPECT_EQ(ItemIdToString::Label(0), "");
    EXPECT_EQ(ItemIdToString::Label(51), "");
}

}  // namespace
}  // namespace Number

/*
 * Exercises the service that turns comma-separated text resources into typed records found by id.
 * A record type names its table through kTypeName and ties cells to fields through Columns;
 * LoadData parses the text, and the getters then read the stored records. The service is one
 * shared instance, so the fixture clears it around each test. Expected failures are read from the
 * captured log.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Resources/Resources.h"
#include "Frameworks/KozuGames/Template/TemplateService.h"
#include "Frameworks/KozuGames/Template/TestObject.h"
#include "Frameworks/KozuGames/Template/example.h"

namespace KozuGames::Template {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Resources;

// Every supported field kind, and a derived value.
class KitchenSinkObject : public TemplateObject {
  public:
    static constexpr const char* kTypeName = "Tests.Fixtures.KitchenSinkObject";
    // Pairs a cell index, counted from 0, with the field it fills. The pairs start at 1 because
    // cell 0 holds the id, which is read without an entry here.
    static std::vector<AttributeColumnNum> Columns() {
        return {{1, &KitchenSinkObject::name},   {2, &KitchenSinkObject::chance},
                {3, &KitchenSinkObject::counts}, {4, &KitchenSinkObject::weights},
                {5, &KitchenSinkObject::tags},   {6, &KitchenSinkObject::bonus}};
    }
    // Needs the cells to be in place already, since total is summed from counts. Total restarts at
    // 0 so that a repeated call would not double it, while patchUps keeps counting and so reveals
    // how often the hook ran.
    void PatchUp() override {
        ++patchUps;
        total = 0;
        for (int count : counts)
            total += count;
    }

    std::string name;
    float chance = 0;
    std::vector<int> counts;
    std::vector<float> weights;
    std::vector<std::string> tags;
    int bonus = 0;
    int total = 0;     // derived
    int patchUps = 0;  // derived
};

class TemplateServiceTest : public ::testing::Test {
  protected:
    // A table left loaded by an earlier test would make LoadData skip the text that this test
    // registers.
    TemplateServiceTest() { service.Clear(); }
    ~TemplateServiceTest() override {
        service.Clear();
        // TheShippedSampleTableLoads registers no text of its own, so one left over from another
        // test could change what it reads.
        Resources::Reset();
    }
    TemplateService& service = TemplateService::Instance();
};

TEST_F(TemplateServiceTest, TablePathDropsEveryObjectAndTheNamespace) {
    EXPECT_EQ(TemplateService::TablePath(TestObject::kTypeName), "Data/Test");
    EXPECT_EQ(TemplateService::TablePath(KitchenSinkObject::kTypeName), "Data/KitchenSink");
    // Both occurrences of "Object" go, not just the ending, which leaves "Pool".
    EXPECT_EQ(TemplateService::TablePath("Game.ObjectPoolObject"), "Data/Pool");
    EXPECT_EQ(TemplateService::TablePath("Game.Object.Level"), "Data/Level");
    EXPECT_EQ(TemplateService::TablePath("Reward"), "Data/Reward");
}

TEST_F(TemplateServiceTest, RowsBecomeRecordsById) {
    Resources::RegisterText("Data/Test", "id,level\n1,5\n2,7\n");
    ASSERT_TRUE(service.LoadData<TestObject>());
    auto second = service.Get<TestObject>(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->id, 2);
    EXPECT_EQ(second->level, 7);
    auto all = service.GetAll<TestObject>();
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(all->size(), 2u);
    // The collection is keyed by id, so at(1) is the record with id 1, not the second record,
    // whose level is 7.
    EXPECT_EQ(all->at(1)->level, 5);
    EXPECT_EQ(service.GetDataCount<TestObject>(), 2);
}

TEST_F(TemplateServiceTest, TheShippedSampleTableLoads) {
    ASSERT_TRUE(service.LoadData<TestObject>());
    EXPECT_GT(service.GetDataCount<TestObject>(), 0);
    ASSERT_NE(service.Get<TestObject>(1), nullptr);
}

TEST_F(TemplateServiceTest, ATableLoadsOnlyOnce) {
    Resources::RegisterText("Data/Test", "id,level\n1,5\n");
    ASSERT_TRUE(service.LoadData<TestObject>());
    Resources::RegisterText("Data/Test", "id,level\n1,6\n2,8\n");
    // Succeeds without looking at the new text: the count stays 1 and the level 5. Reading changed
    // text needs a Clear first.
    EXPECT_TRUE(service.LoadData<TestObject>());
    EXPECT_EQ(service.GetDataCount<TestObject>(), 1);
    EXPECT_EQ(service.Get<TestObject>(1)->level, 5);
}

TEST_F(TemplateServiceTest, AskingBeforeLoadingOrForAMissingIdLogsAndGivesNothing) {
    LogCapture log;
    EXPECT_EQ(service.Get<TestObject>(1), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "The data is not loaded yet ==>  KozuGames.Template.TestObject"));
    log.Clear();
    // The empty optional tells a table that is not loaded from one without rows; the count is 0 in
    // both cases.
    EXPECT_FALSE(service.GetAll<TestObject>().has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The data is not loaded yet ==>  "));
    EXPECT_EQ(service.GetDataCount<TestObject>(), 0);

    Resources::RegisterText("Data/Test", "id,level\n1,5\n");
    ASSERT_TRUE(service.LoadData<TestObject>());
    log.Clear();
    EXPECT_EQ(service.Get<TestObject>(9), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "No data of this section ==>  KozuGames.Template.TestObject    9"));
}

TEST_F(TemplateServiceTest, ReadingStopsAtAShortOrEmptyLine) {
    struct Case {
        const char* text;
        int count;
    };
    // Reading ends quietly at the first row with fewer than two characters after trimming, so the
    // good row "2,7" behind it is dropped and the load still succeeds. Two characters are enough
    // to count as a row, as "22" does in ABadRowFailsTheWholeLoad.
    const Case cases[] = {
        {"id,level\n1,5\nx\n2,7\n", 1},     // a single character
        {"id,level\n1,5\n \t \n2,7\n", 1},  // blank once trimmed
        {"id,level\n1,5\n\n2,7\n", 1},      // empty
        {"id,level\r\n1,5\r\n2,7\r\n", 2},  // CRLF lines
        {"id,level\n1,5\n2,7", 2},          // no final line break
        {"id,level\n", 0},                  // only the header
        {"", 0},                            // nothing at all
    };
    for (const auto& c : cases) {
        // Without this the second case would still see the table of the first.
        service.Clear();
        Resources::RegisterText("Data/Test", c.text);
        ASSERT_TRUE(service.LoadData<TestObject>()) << c.text;
        EXPECT_EQ(service.GetDataCount<TestObject>(), c.count) << c.text;
    }
}

TEST_F(TemplateServiceTest, EveryFieldKindAndPatchUp) {
    // Row 4 has eight cells, and the last one belongs to no field and is ignored. Row 5 stops
    // after seven, which is enough because the highest bound index is 6.
    Resources::RegisterText("Data/KitchenSink",
                            "id,name,chance,counts,weights,tags,bonus,unused\n"
                            "4, Gold box ,12.5%,3|x|5,0.5|2,a|b,,extra\n"
                            "5,,,,,,-3\n");
    ASSERT_TRUE(service.LoadData<KitchenSinkObject>());
    auto box = service.Get<KitchenSinkObject>(4);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->name, " Gold box ");
    EXPECT_FLOAT_EQ(box->chance, 0.125f);
    EXPECT_EQ(box->counts, (std::vector<int>{3, 0, 5}));
    EXPECT_EQ(box->weights, (std::vector<float>{0.5f, 2.0f}));
    EXPECT_EQ(box->tags, (std::vector<std::string>{"a", "b"}));
    // The cell is empty, so the field takes the converter's -1 and not its initial value of 0.
    EXPECT_EQ(box->bonus, -1);
    // 3 + 0 + 5, as the unreadable middle part counts as 0.
    EXPECT_EQ(box->total, 8);
    EXPECT_EQ(box->patchUps, 1);

    auto empty = service.Get<KitchenSinkObject>(5);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->name, "");
    EXPECT_FLOAT_EQ(empty->chance, -1.0f);
    EXPECT_EQ(empty->counts, (std::vector<int>{0}));
    EXPECT_EQ(empty->tags, (std::vector<std::string>{""}));
    EXPECT_EQ(empty->bonus, -3);
}

TEST_F(TemplateServiceTest, ABadRowFailsTheWholeLoad) {
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"id,level\n1,5\n1,6\n", "line 3: id 1 appears twice"},
        {"id,level\n1,5\n22\n", "line 3: the row has 1 cells and no column 1"},
        {"id,level\n1,5\n2,seven\n", "line 3: column 1 holds \"seven\", not a whole number"},
        {"id,level\nx1,5\n", "line 2: column 0 holds \"x1\", not a whole number"},
    };
    for (const auto& c : cases) {
        service.Clear();
        Resources::RegisterText("Data/Test", c.text);
        LogCapture log;
        EXPECT_FALSE(service.LoadData<TestObject>()) << c.text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Template table Data/Test, ") +
                                                      c.problem + "; the table is not loaded"))
            << c.text;
        // The good row with id 1 was read before the bad one, yet it is not kept either: a table
        // loads whole or not at all.
        EXPECT_EQ(service.GetDataCount<TestObject>(), 0) << c.text;
        EXPECT_FALSE(service.GetAll<TestObject>().has_value()) << c.text;
    }
    // A float cell that does not parse fails the load as well.
    Resources::RegisterText("Data/KitchenSink", "h\n1,a,1.5x,,,,0\n");
    LogCapture log;
    // The header is a single character here and does not end the reading, so the minimum length
    // applies only to the rows below it.
    EXPECT_FALSE(service.LoadData<KitchenSinkObject>());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "column 2 holds \"1.5x\", not a number"));

    // The failed table is not remembered: a fixed resource loads on the next try.
    Resources::RegisterText("Data/Test", "id,level\n1,5\n");
    EXPECT_TRUE(service.LoadData<TestObject>());
    EXPECT_EQ(service.GetDataCount<TestObject>(), 1);
}

TEST_F(TemplateServiceTest, AMissingResourceIsAnError) {
    LogCapture log;
    EXPECT_FALSE(service.LoadData<KitchenSinkObject>());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Template table Data/KitchenSink"));
    EXPECT_EQ(service.GetDataCount<KitchenSinkObject>(), 0);
}

TEST_F(TemplateServiceTest, TheSampleUserLogsEachLevel) {
    Resources::RegisterText("Data/Test", "id,level\n1,5\n2,7\n");
    engine::Scene scene;
    scene.MakeActive();
    auto* holder = engine::GameObject::Create("Example");
    holder->AddComponent<example>();
    LogCapture log;
    // The test itself does not call LoadData, so the component has to bring the table in before it
    // can log the levels.
    scene.RunPendingStarts();
    EXPECT_TRUE(log.Contains("TestObject 1 level 5"));
    EXPECT_TRUE(log.Contains("TestObject 2 level 7"));
    scene.Clear();
}

}  // namespace
}  // namespace KozuGames::Template

/*
 * Checks two singletons that are made on the first Instance() call and returned unchanged
 * afterwards. The object is static state shared between tests, so the Registry tests use Depose()
 * to get a fresh one.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Frameworks/KozuGames/Singleton/SimplenessSingle.h"
#include "Frameworks/KozuGames/Singleton/Singleton.h"

namespace {

class Registry : public KozuGames::Singleton::Singleton<Registry> {
  public:
    Registry() { ++constructed; }
    static inline std::atomic<int> constructed{0};
    int inits = 0;

  protected:
    void Init() override { ++inits; }
};

TEST(KozuSingletonTest, MadeOnceEvenUnderRacingThreadsAndInitRunsOnce) {
    // Drops an object left by another test before the counter is zeroed; otherwise nothing would
    // be constructed below and the count would stay 0.
    Registry::Depose();
    Registry::constructed = 0;
    std::vector<Registry*> seen(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = Registry::Instance(); });
    for (auto& thread : threads)
        thread.join();
    for (Registry* r : seen)
        EXPECT_EQ(r, seen.front());
    EXPECT_EQ(Registry::constructed, 1);
    // Init() runs when the object is made, not on each Instance() call.
    EXPECT_EQ(Registry::Instance()->inits, 1);
}

TEST(KozuSingletonTest, DeposeForgetsTheInstance) {
    Registry::Instance()->inits = 42;
    Registry::Depose();
    EXPECT_EQ(Registry::Instance()->inits, 1);  // a fresh object, Init run again
}

class Table : public SimplenessSingle<Table> {
  public:
    int value = 7;
};

TEST(SimplenessSingleTest, MadeOnFirstUseAndKept) {
    Table* table = Table::Instance();
    table->value = 9;
    EXPECT_EQ(Table::Instance(), table);
    EXPECT_EQ(Table::Instance()->value, 9);
}

}  // namespace

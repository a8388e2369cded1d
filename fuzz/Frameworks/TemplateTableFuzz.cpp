// Arbitrary text as the sample table and as a table with every field kind: the load
// either fails cleanly or gives records whose ids match their keys.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/Resources/Resources.h"
#include "Frameworks/KozuGames/Template/TemplateService.h"
#include "Frameworks/KozuGames/Template/TestObject.h"

namespace {

using KozuGames::Template::AttributeColumnNum;
using KozuGames::Template::TemplateObject;
using KozuGames::Template::TemplateService;
using KozuGames::Template::TestObject;

// A record with a number, three kinds of list and a string, so one table covers them all. Columns
// ties each member to a column number; the id that LoadAndCheck compares is inherited.
class EveryKindObject : public TemplateObject {
  public:
    static constexpr const char* kTypeName = "Fuzz.EveryKindObject";
    static std::vector<AttributeColumnNum> Columns() {
        return {{1, &EveryKindObject::chance},
                {2, &EveryKindObject::counts},
                {3, &EveryKindObject::weights},
                {4, &EveryKindObject::tags},
                {5, &EveryKindObject::name}};
    }
    float chance = 0;
    std::vector<int> counts;
    std::vector<float> weights;
    std::vector<std::string> tags;
    std::string name;
};

template <class T>
void LoadAndCheck(TemplateService& service) {
    if (!service.LoadData<T>()) {
        // A failed load must leave no records behind. The check relies on the table being empty
        // before the load, hence the Clear in the entry point.
        if (service.GetDataCount<T>() != 0)
            __builtin_trap();
        return;
    }
    const auto all = service.GetAll<T>();
    if (!all || static_cast<int>(all->size()) != service.GetDataCount<T>())
        __builtin_trap();
    // Each record must carry the id it is filed under, and a look-up by that id must return the
    // same record.
    for (const auto& [id, record] : *all) {
        if (record->id != id || service.Get<T>(id) != record)
            __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Debug::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Both tables read the same text, so one input exercises both column layouts.
    engine::Resources::RegisterText("Data/Test", text);
    engine::Resources::RegisterText("Data/EveryKind", text);
    TemplateService& service = TemplateService::Instance();
    // The service is one instance shared by all inputs; records kept from the last input would
    // upset the checks on this one.
    service.Clear();
    LoadAndCheck<TestObject>(service);
    LoadAndCheck<EveryKindObject>(service);
    return 0;
}

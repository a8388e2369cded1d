/*
 * Loads the sample table through the shared service and logs its records in ascending id order,
 * the order of the returned std::map.
 */
#include "Frameworks/KozuGames/Template/example.h"

#include <string>

#include "Engine/Core/Debug.h"
#include "Frameworks/KozuGames/Template/TemplateService.h"
#include "Frameworks/KozuGames/Template/TestObject.h"

namespace KozuGames::Template {

void example::Start() {
    TemplateService& service = TemplateService::Instance();
    if (!service.LoadData<TestObject>())
        return;
    // Dereferenced below without a check, which relies on the successful load above.
    const auto records = service.GetAll<TestObject>();
    for (const auto& [id, record] : *records) {
        engine::Debug::Log("TestObject " + std::to_string(id) + " level " +
                           std::to_string(record->level));
    }
}

}  // namespace KozuGames::Template

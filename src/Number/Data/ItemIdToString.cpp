/*
 * Turns a number id into its tile label by a bounds-checked lookup in a fixed table.
 */
#include "Number/Data/ItemIdToString.h"

namespace Number {

const std::array<std::string_view, 50> ItemIdToString::Ids = {
    "2",     "4",  "8",  "16",  "32",  "64",  "128",  "256",  "512",  "1024",
    "2048",  "4K", "8K", "16K", "32K", "64K", "128K", "256K", "512K", "1024K",
    "2048K", "4W", "8W", "16W", "32W", "64W", "128W", "256W", "512W", "1024W",
    "2048W", "4M", "8M", "16M", "32M", "64M", "128M", "256M", "512M", "1024M",
    "2048M", "4G", "8G", "16G", "32G", "64G", "128G", "256G", "512G", "1024G",
};

std::string_view ItemIdToString::Label(int id) {
    // Ids count from 1 and the table from 0: id 11 reads Ids[10], "2048".
    if (id < 1 || id > static_cast<int>(Ids.size()))
        return {};
    return Ids[static_cast<size_t>(id - 1)];
}

}  // namespace Number

/*
 * Joins folder and file name directly, as kFileName brings its own slash; Contains searches the
 * list linearly.
 */
#include "Number/UI/Window/BgMold.h"

#include <algorithm>

#include "Engine/Storage/Application.h"

namespace Number {

std::string BgMold::FilePath() {
    return engine::Application::persistentDataPath() + kFileName;
}

bool BgMold::Contains(int id) const {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace Number

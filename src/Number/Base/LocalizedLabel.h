// Static labels of the screens in the player's language: a label keeps its key on a
// kozu::LocalizedTextModule, which fills it from the puzzle's text table (assets
// "GameLocalization", shaped for right-to-left display in Arabic) each time it is enabled.
//
//   LocalizeText(AddText(card, "Title", "", 36, ...), "分数");
//   LocalizeLabel(AddButton(top, "Setting", "", ...)->gameObject(), "设置");
#pragma once

#include <string>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Number {

// Puts the key on the text's object and fills the text now; returns the text.
engine::Text* LocalizeText(engine::Text* text, const std::string& key);
// The same for a label under `owner` (by default the child "Text" of a button or button
// face; a path such as "Band/Title" reaches deeper). A missing label is logged.
void LocalizeLabel(engine::GameObject* owner, const std::string& key,
                   const std::string& labelPath = "Text");

}  // namespace Number

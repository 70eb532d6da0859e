// Reaching the parts of a card by their child positions, which the layout's templates create. A
// template that lacks a part gives null (and the part is skipped), never a crash.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace kampus::lms {

// The object at the path of child indices below `root`, e.g. {0, 0}: the first child of the first child.
inline GameObject* PartAt(GameObject* root, std::initializer_list<std::size_t> path) {
    for (std::size_t i : path) {
        if (!root || i >= root->childCount()) return nullptr;
        root = &root->child(i);
    }
    return root;
}

template <class T>
T* PartComponent(GameObject* root, std::initializer_list<std::size_t> path) {
    GameObject* part = PartAt(root, path);
    return part ? part->GetComponent<T>() : nullptr;
}

inline void SetPartText(GameObject* root, std::initializer_list<std::size_t> path, const std::string& text) {
    if (auto* t = PartComponent<ui::Text>(root, path)) t->text = text;
}

inline void SetPartActive(GameObject* root, std::initializer_list<std::size_t> path, bool on) {
    if (GameObject* part = PartAt(root, path)) part->SetActive(on);
}

inline void Show(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// What an input of the layout holds; empty when the layout has no such input.
inline std::string TextOf(const ui::InputField* input) { return input ? input->text : std::string(); }

// Destroys every card of a list and empties it.
inline void ClearCards(std::vector<GameObject*>& cards) {
    for (GameObject* card : cards) card->Destroy();
    cards.clear();
}

// Brings a list whose rows were just replaced back to its first row: a list reused for other content
// (the quiz screen's questions, then a review) must not open where the previous content was left.
inline void ScrollToTop(GameObject* listContent) {
    GameObject* holder = listContent ? listContent->parent() : nullptr;
    if (auto* scroll = holder ? holder->GetComponent<ui::ScrollRect>() : nullptr) scroll->scroll = 0;
}

}  // namespace kampus::lms

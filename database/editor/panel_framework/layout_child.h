#pragma once
#include "ui/widgets/container.h"

#include <cstdint>

class WIDGET;

// How far below its owner a child of a layout is looked for: among the
// owner's own children, or at any depth (a dialog's boxes sit in the
// groups its layout makes).
enum class LAYOUT_DEPTH : uint8_t { CHILD, ANY_DEPTH };

// One child of a laid-out widget, looked up by its id on first use and
// kept from then on: null when the layout has no child of that id, or
// none of the class asked for. A layout read again gives new children,
// so its owner forgets the ones it found before.
template <typename CLASS = WIDGET>
class LAYOUT_CHILD {
public:
    explicit constexpr LAYOUT_CHILD(uint32_t id, LAYOUT_DEPTH depth = LAYOUT_DEPTH::CHILD) : id(id), depth(depth) { }

    CLASS* find(CONTAINER& parent)
    {
        if (!looked_up) {
            WIDGET* found = depth == LAYOUT_DEPTH::CHILD ? parent.find_child(id)
                                                         : parent.find_descendant(id, /*containers_only=*/false);
            widget = dynamic_cast<CLASS*>(found);
            looked_up = true;
        }
        return widget;
    }
    void forget() { looked_up = false; }
    uint32_t get_id() const { return id; }

private:
    uint32_t id;
    LAYOUT_DEPTH depth;
    CLASS* widget = nullptr;
    bool looked_up = false;
};

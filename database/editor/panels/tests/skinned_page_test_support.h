#pragma once
// Record pages as the skin makes them: the editor's classes registered,
// the default skin from the source tree, and a root to make pages in, each
// loading its own layout.
#include "database/editor/editor_application.h"
#include "database/editor/tests/editor_screen_test_support.h"

#include <gtest/gtest.h>

struct REGISTERED_CLASSES {
    REGISTERED_CLASSES()
    {
        register_description_vocabulary();
        register_editor_classes();
    }
};

// The skin from the source tree and a root to make pages in, each loading
// its own layout as the skin makes it.
struct LAYOUT_RIG {
    LAYOUT_RIG() { root.set_rectangle(RECTANGLE(0, 0, 800, 600)); }

    template <typename PAGE>
    PAGE* make()
    {
        auto* page = dynamic_cast<PAGE*>(root.create_child(&PAGE::class_info(), PROPERTY_VALUE_LIST()));
        EXPECT_NE(page, nullptr);
        return page;
    }

    REGISTERED_CLASSES classes;
    SKINNED_DESKTOP skinned;
    CONTAINER root;
};


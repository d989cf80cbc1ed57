#pragma once
// The default skin loaded from the source tree over a modal fixture and a
// manual clock: what the golden pictures of controls and dialogs draw with.
#include "tqos/platform/clock.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/settings.h"
#include "tqos/system/standard_folders.h"
#include "ui/controls/check_box.h"
#include "ui/skin/appearance.h"
#include "ui/skin/skin.h"
#include "ui/tests/dialog_test_support.h"
#include "ui/tests/skin_test_support.h"

#include <filesystem>
#include <memory>
#include <string>

class SOURCE_SKIN_PICTURE_TEST : public SKIN_TEST {
protected:
    SOURCE_SKIN_PICTURE_TEST()
        : source_root(std::filesystem::weakly_canonical(std::filesystem::path(TQ_GOLDEN_FOLDER) / ".." / ".." / "..")
                          .string())
    {
        set_application_folder_path(STRING((source_root + "/").c_str()));
        forget_standard_folders();
        forget_search_folders();
        set_setting(SYMBOL("cache_skin"), TYPED_VALUE(false));
        // An appearance that once loaded without its "_over" picture keeps
        // drawing its normal picture for the mouse-over state, also after a
        // reload; touch the check box pictures before the skin so that the
        // pictures come out the same whichever tests ran first.
        CHECK_BOX touched;
        for (int32_t state = 0; state < 3; ++state) {
            touched.set_property(four_char_code("slct"), TYPED_VALUE(state));
            touched.get_preferred_width();
        }
        load_skin(STRING("metallic2006"), false);
        // Pictures loaded before (without this skin) load again from it.
        reload_appearances();
        set_clock(&clock);
        clock.set_ticks(1000);
        modal = std::make_unique<MODAL_FIXTURE>();
    }
    ~SOURCE_SKIN_PICTURE_TEST() override
    {
        modal.reset();
        set_clock(nullptr);
        // The controls' shared pictures forget this skin, so that the tests
        // after these measure the bare controls again.
        forget_all();
        reload_appearances();
    }

    const std::string source_root;
    MANUAL_CLOCK clock;
    std::unique_ptr<MODAL_FIXTURE> modal;
};

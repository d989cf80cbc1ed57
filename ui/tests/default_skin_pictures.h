#pragma once
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "tqos/system/settings.h"
#include "tqos/system/standard_folders.h"
#include "ui/skin/appearance.h"
#include "ui/tests/description_test_support.h"
#include "ui/tests/skin_test_support.h"

#include <filesystem>
#include <string>

// The default skin of the source tree loaded for drawing tests, and
// forgotten again afterwards so that later tests see the bare controls.
class DEFAULT_SKIN_PICTURES : public SKIN_TEST {
protected:
    // With the toolkit's vocabulary the skin's layouts read their words as
    // the program reads them: the words must be there before the skin.
    enum class VOCABULARY { NONE, REGISTERED };

    explicit DEFAULT_SKIN_PICTURES(VOCABULARY vocabulary = VOCABULARY::NONE)
    {
        if (vocabulary == VOCABULARY::REGISTERED)
            register_description_vocabulary();
        const std::string root
            = std::filesystem::weakly_canonical(std::filesystem::path(TQ_GOLDEN_FOLDER) / ".." / ".." / "..").string();
        set_application_folder_path(STRING((root + "/").c_str()));
        forget_standard_folders();
        forget_search_folders();
        set_setting(SYMBOL("cache_skin"), TYPED_VALUE(false));
        load_skin(STRING("metallic2006"), false);
        reload_appearances();
    }
    ~DEFAULT_SKIN_PICTURES() override
    {
        forget_all();
        reload_appearances();
    }
    static void fill(IMAGE& image, int16_t width, int16_t height)
    {
        image.allocate(width, height);
        image.fill_rectangle_alpha(RECTANGLE(0, 0, width, height), COLOUR(0xFFE9ECEF), 255);
    }
};

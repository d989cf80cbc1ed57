#pragma once
// The editor's screens in a screen client on a window without a display,
// with the default skin loaded from the source tree and the editor's
// classes and screen factory registered: what the global and info screen
// tests stand on.
#include "database/editor/editor_application.h"
#include "database/editor/tests/editor_test_support.h"
#include "database/editor/tests/modal_layer_test_support.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "tqos/system/kernel.h"
#include "tqos/system/settings.h"
#include "tqos/system/standard_folders.h"
#include "ui/descriptions/widget_creation.h"
#include "ui/skin/appearance.h"
#include "ui/skin/box_style.h"
#include "ui/skin/resource_index.h"
#include "ui/skin/skin.h"
#include "ui/tests/description_test_support.h"
#include "ui/tests/screen_test_support.h"
#include "ui/tests/skin_test_support.h"

#include <functional>

// Loads the default skin from the source tree, whose data folders the
// editor's are for the life of the object, and forgets it afterwards, so
// that no later test sees its pictures or folders.
struct SOURCE_SKIN {
    SOURCE_SKIN()
    {
        forget();
        set_application_folder_path(STRING(SOURCE_ROOT "/"));
        forget_standard_folders();
        register_data_folders();
        set_setting(SYMBOL("cache_skin"), TYPED_VALUE(false));
        load_skin(STRING("metallic2006"), false);
        reload_appearances();
    }
    ~SOURCE_SKIN()
    {
        forget();
        reload_appearances();
        for (const char* name : { "app_folder", "tqos_folder", "database_folder", "language_data_folder" })
            SYMBOL(name).remove_property(four_char_code("floc"));
        forget_standard_folders();
    }
    static void forget()
    {
        clear_resource_index();
        forget_box_style_pictures();
        destroy_skin();
        forget_search_folders();
        override_xml_cache(true);
    }
};

// The default skin on a private desktop of its own, for widgets drawn
// outside a screen.
struct SKINNED_DESKTOP {
    PRIVATE_DESKTOP desktop;
    TEST_CONTROL control { "Editor Widget Test" };
    SOURCE_SKIN skin;
};

// A client rig whose first screen is made by `make_first` once the skin is
// loaded; the database editor of the editor world answers the screens.
class EDITOR_SCREEN_RIG {
public:
    // The window is 640 x 480 unless a size is given (the program's own
    // smallest is 1024 x 768).
    explicit EDITOR_SCREEN_RIG(const std::function<SCREEN*()>& make_first, int16_t width = 640, int16_t height = 480)
    {
        register_description_vocabulary();
        register_editor_classes();
        set_global_screen_factory(global_screen_factory);
        rig = std::make_unique<CLIENT_RIG>([this, &make_first] {
            skin = std::make_unique<SOURCE_SKIN>();
            return make_first();
        }, 0, width, height);
        rig->settle();
    }
    ~EDITOR_SCREEN_RIG()
    {
        rig.reset();
        skin.reset();
        set_global_screen_factory(nullptr);
    }

    SCREEN* current() const { return rig->client->get_current(); }
    // Offers the event to the current screen, then lets the client settle.
    bool send(uint32_t id, PROPERTY_CODE code = 0, const TYPED_VALUE& value = TYPED_VALUE())
    {
        EVENT event(id, 0);
        if (code != 0)
            event.set(code, value);
        const bool answered = current()->handle_event(event);
        rig->settle();
        return answered;
    }
    // The dialog on top of the modal layer, or null.
    WIDGET* top_dialog() const { return top_modal_dialog(); }
    // The part of the window the widget covers, once the client has
    // drawn, compared with the golden picture of the name.
    void expect_widget_picture(const char* name, const WIDGET* widget)
    {
        rig->client->tick();
        const RECTANGLE area = widget->rectangle();
        IMAGE shot;
        shot.allocate(area.width, area.height);
        shot.copy_region_from(rig->window, area);
        expect_golden_picture(name, shot);
    }

    EDITOR_WORLD world;
    std::unique_ptr<SOURCE_SKIN> skin;
    std::unique_ptr<CLIENT_RIG> rig;
};

#pragma once
#include "ui/controls/edit_box.h"
#include "ui/controls/modal_sheet.h"
#include "ui/screens/screen_client.h"
#include "ui/tests/description_test_support.h"
#include "ui/tests/toolkit_test_support.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

// A logging current screen over a root container with a modal layer
// ('modl'), the skin's "panels/dialog" layout loaded from the data folder,
// and the toolkit's classes registered: what dialogs and pop-up menus need.
struct MODAL_FIXTURE {
    MODAL_FIXTURE()
    {
        register_description_vocabulary();
        std::ifstream file(std::string(TQ_GOLDEN_FOLDER) + "/../../../data/skins/metallic2006/panels/dialog.xml");
        layout.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        SYMBOL name("panels/dialog");
        name.remove_property(four_char_code("!xml"));
        set_text_resource(name, layout.c_str());
        set_current_screen(&screen);
        root.set_rectangle(RECTANGLE(0, 0, 640, 480));
        layer = new CONTAINER;
        layer->set_id(four_char_code("modl"));
        layer->set_rectangle(RECTANGLE(0, 0, 640, 480));
        root.add_child(layer, false, -1);
        set_root_container(&root);
        root.send_init();
    }
    ~MODAL_FIXTURE()
    {
        layer->remove_all_children(true);
        screen.delete_pending_widgets();
        set_current_screen(nullptr);
        set_root_container(nullptr);
    }
    MODAL_SHEET* top_sheet() const
    {
        const int32_t count = layer->child_count();
        return count > 0 ? dynamic_cast<MODAL_SHEET*>(layer->child_at(count - 1)) : nullptr;
    }
    static bool send(EVENT_HANDLER& handler, uint32_t id, PROPERTY_CODE code = 0,
        const TYPED_VALUE& value = TYPED_VALUE())
    {
        EVENT event(id, 0);
        if (code != 0)
            event.set(code, value);
        return handler.handle_event(event);
    }
    static bool key(EVENT_HANDLER& handler, int32_t code)
    {
        return send(handler, four_char_code("keyp"), four_char_code("code"), TYPED_VALUE(code));
    }
    // A key as the window hands it on: to the screen, which routes it to
    // whatever holds the keys, a modal layer above the focused widget.
    void press_key(int32_t code, char16_t character)
    {
        EVENT event(four_char_code("keyp"), 0);
        event.set(four_char_code("code"), TYPED_VALUE(code));
        event.set(four_char_code("key "), TYPED_VALUE(character));
        screen.send_key(event);
    }
    // A box across the top of the screen, beneath any dialog or menu.
    EDIT_BOX* add_box()
    {
        auto* box = new EDIT_BOX;
        box->set_rectangle(RECTANGLE(0, 0, 200, 20));
        screen.add_child(box, /*initialise=*/false, -1);
        box->send_init();
        return box;
    }

    std::string layout;
    OFFERS log;
    LOGGING<SCREEN> screen { "screen", log };
    CONTAINER root;
    CONTAINER* layer = nullptr;
};

// A screen client for a fixture's screen, so that transitions run: only a
// client draws them and ends them with 'TRAN'. Widgets deleted meanwhile
// wait in the client and go with it; the fixture's root and screen, which
// a client would close with itself, are kept out of its reach.
struct ATTACHED_CLIENT {
    explicit ATTACHED_CLIENT(SCREEN& screen) : screen(screen) { screen.set_client(client.get()); }
    ~ATTACHED_CLIENT()
    {
        screen.set_client(nullptr);
        CONTAINER* root = get_root_container();
        set_root_container(nullptr);
        client.reset();
        set_root_container(root);
        set_current_screen(&screen);
    }
    ATTACHED_CLIENT(const ATTACHED_CLIENT&) = delete;
    ATTACHED_CLIENT& operator=(const ATTACHED_CLIENT&) = delete;

    SCREEN& screen;
    std::unique_ptr<SCREEN_CLIENT> client = std::make_unique<SCREEN_CLIENT>();
};

/*
 * Opens the help dialog in a test and drives it through events. The constructor sizes the modal
 * fixture's root and layer and registers the layout text, so it has to run before open(), which
 * stores the dialog that the lookups and actions then use. The actions end in lay_out(), so a test
 * reads positions and states that already reflect what it did.
 */
#pragma once
// The help dialog over a modal fixture, laid out from the default skin's
// "html help" layout in the source tree.
#include "tqos/properties/event.h"
#include "ui/controls/scrolling_box.h"
#include "ui/controls/table.h"
#include "ui/help/html_help_dialog.h"
#include "ui/help/html_panel.h"
#include "ui/tests/dialog_test_support.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

// Reads in binary mode, so line ends stay as they are on disk; a file that cannot be opened gives
// an empty string.
inline std::string source_file(const std::string& relative)
{
    std::ifstream file(std::string(TQ_SOURCE_DATA_FOLDER) + "/" + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

struct HELP_DIALOG_FIXTURE {
    HELP_DIALOG_FIXTURE(MODAL_FIXTURE& modal, int16_t width, int16_t height) : modal(modal)
    {
        modal.root.set_rectangle(RECTANGLE(0, 0, width, height));
        modal.layer->set_rectangle(RECTANGLE(0, 0, width, height));
        layout = source_file("skins/metallic2006/panels/html help.xml");
        SYMBOL name("panels/html help");
        name.remove_property(four_char_code("!xml"));
        set_text_resource(name, layout.c_str());
    }

    HTML_HELP_DIALOG* open(const char* page)
    {
        dialog = open_help_dialog(STRING(page));
        lay_out();
        return dialog;
    }
    // What the screen does on its tick: a sizing pass and a placing pass.
    void lay_out()
    {
        modal.root.relayout();
        modal.screen.relayout_all();
    }
    // Needs an earlier open(), as the dialog is null until then. The typed lookups below give null
    // for a child of another class as well as for a null child.
    WIDGET* child(const char* id) const { return dialog->find_child(code_of(id)); }
    TABLE* table(const char* id) const { return dynamic_cast<TABLE*>(child(id)); }
    HTML_PANEL* panel() const { return dynamic_cast<HTML_PANEL*>(child("htmp")); }
    SCROLLING_BOX* box() const { return dynamic_cast<SCROLLING_BOX*>(child("hbox")); }
    bool send(uint32_t id, PROPERTY_CODE code = 0, const TYPED_VALUE& value = TYPED_VALUE())
    {
        const bool answered = MODAL_FIXTURE::send(*dialog, id, code, value);
        lay_out();
        return answered;
    }
    // A link followed from the page on view.
    void follow(const char* page)
    {
        EVENT link(four_char_code("IURL"), four_char_code("url "), TYPED_VALUE(page), 0);
        panel()->handle_event(link);
        lay_out();
    }
    void press(const char* id)
    {
        EVENT click(four_char_code("clic"), 0);
        child(id)->handle_event(click);
        lay_out();
    }
    bool disabled(const char* id) const { return !child(id)->is_enabled(); }

    MODAL_FIXTURE& modal;
    std::string layout;
    HTML_HELP_DIALOG* dialog = nullptr;
};

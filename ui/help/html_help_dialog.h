#pragma once
#include "tqos/text/string.h"
#include "ui/dialogs/dialog.h"
#include "ui/help/html_history.h"

#include <cstdint>

class TABLE;

// HTML_HELP_DIALOG ('hthd'): the help browser, laid out from the skin's
// "html help" layout. Its children by id:
//
//   'htmp'  the HTML_PANEL showing the page (in a scrolling box)
//   'hprv'  back, 'hnxt' forward: 'IURL' with 'hist' -3 and -2
//   'hidx'  shows or hides the index 'htip' (an HTML_INDEX_PANEL whose
//           table 'hirs' selects with 'iitm'; its close control 'HIPC')
//   'htst'  the search text, 'hscc' the search control ('HTMS'); the
//           results 'htsp' (table 'hsrs' selecting with 'sitm', 'hnsr'
//           telling that nothing was found, close control 'HSPC')
//   'htlt'  the title of the page on view
//
// It keeps a history of the pages shown (from the panel's 'URLU') with the
// place each was scrolled to when it was left ('URLC'): back returns there,
// while a page chosen in the index or the results shows from the top. The
// left and right arrow keys step back and forward. The dialog's title is
// the page's title, or the title the dialog was given for a page without
// one. OK closes it.
class HTML_HELP_DIALOG : public DIALOG {
public:
    // The page the help opens on when no other is asked for.
    static constexpr const char* START_PAGE = "start";

    HTML_HELP_DIALOG();
    ~HTML_HELP_DIALOG() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    bool handle_message(uint32_t id, EVENT& event) override;

    // Through the panel, which answers with 'URLC' and 'URLU'.
    void load_page(const STRING& name);
    // -3 back, -2 forward; true when there was a page to go to.
    bool step_history(int32_t step);
    // The keyword search of 'htst', listed in 'hsrs'.
    void search();

    const HTML_HISTORY& get_history() const { return history; }
    const STRING& get_base_title() const { return base_title; }

private:
    // A child looked up by id on first use and kept, found or not, once
    // the layout is there.
    struct CACHED_CHILD {
        WIDGET* widget = nullptr;
        bool looked_up = false;
    };
    enum CHILD : int32_t { SEARCH_AREA, SEARCH_CONTROL, RESULTS, NO_RESULTS, INDEX_AREA, INDEX, TITLE_LABEL, CHILD_COUNT };

    WIDGET* cached_child(CHILD which);
    TABLE* cached_table(CHILD which);
    void refresh();
    // Selects the page on view in the index and the results.
    void select_current_page();
    void update_title();
    void load_selected_row(CHILD table);
    void clear_list_selections();

    HTML_HISTORY history;
    STRING base_title;
    bool base_title_taken = false;
    bool list_choice = false;
    CACHED_CHILD children[CHILD_COUNT];
};

// Opens the help on a page (the start page for an empty name) over the
// current screen and answers the dialog; null when there is no screen with
// a modal layer to show it on.
HTML_HELP_DIALOG* open_help_dialog(const STRING& page);

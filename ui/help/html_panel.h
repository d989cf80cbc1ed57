#pragma once
#include "tqos/text/string.h"
#include "ui/help/html_parser.h"
#include "ui/widgets/container.h"

#include <cstdint>
#include <vector>

class SCROLLING_BOX;
class WRAPPABLE_GLYPH_CONTAINER;

// HTML_PANEL ('htmp'): shows one help page. Given a page name ('valu', or
// an 'IURL' link from the page on view), it finds the page among the help
// pages of the current language (help_pages.h), reads it with an
// HTML_PARSER and shows the glyph container it made in place of the page
// before. A name may carry an anchor after "#" ("undo#limits"); "#limits"
// alone is an anchor of the page on view.
//
// It tells its ancestors which page it leaves and which it now shows, so
// the help dialog can keep a history:
//
//   'URLC'  before leaving a page: 'url ' = the page on view, 'top ' = the
//           scroll position of the enclosing scrolling box
//   'URLU'  after showing a page: 'url ' = the name as requested
//
// On every layout pass it scrolls the enclosing scrolling box to the
// page's anchor (the top for an anchor the page lacks), or else to the
// position set through 'top '.
//
// A page that is missing leaves the view as it was. A page that cannot be
// read is reported in a box titled "HTML Parser Error" with the line and
// the fault, and leaves the view as it was too. Only a page shown becomes
// the current page.
class HTML_PANEL : public CONTAINER {
public:
    HTML_PANEL();
    // Deletes the pages it replaced while there was no screen to take them.
    ~HTML_PANEL() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    bool handle_message(uint32_t id, EVENT& event) override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;
    // A panel's layout file is its page.
    void load_layout(const STRING& name) override;

    void load_page(const STRING& name);

    const STRING& get_current_page() const { return current_page; }
    const STRING& get_anchor() const { return anchor; }
    const HTML_ANCHOR_MAP& get_anchor_map() const { return anchors; }
    int32_t get_pending_scroll_position() const { return pending_scroll_position; }
    WRAPPABLE_GLYPH_CONTAINER* get_page_container() const { return page; }
    // The first enclosing scrolling box, or null.
    SCROLLING_BOX* find_enclosing_scrolling_box() const;

private:
    void position_in_scrolling_box();
    void send_page_event(uint32_t id, const STRING& url, const TYPED_VALUE* top);
    // The old page leaves the panel; it is deleted after the current tick
    // (it may be the page whose link is being followed), or with the panel
    // when there is no screen.
    void retire_page();

    WRAPPABLE_GLYPH_CONTAINER* page = nullptr;
    STRING anchor;
    HTML_ANCHOR_MAP anchors;
    STRING current_page;
    int32_t pending_scroll_position = 0;
    std::vector<WIDGET*> retired_pages;
};

/*
 * Turns a page name into widgets: load_page splits off the anchor, tells the ancestors which page
 * is left, parses the new one and puts its glyph container in place of the old. Scrolling takes
 * two steps. load_page sends the box to the top and records the anchor, and 'top ' records a
 * position; position_in_scrolling_box applies them on the 'layo' message, when the glyphs have
 * their places. The 'valu' and 'IURL' paths therefore request a layout after loading.
 */
#include "ui/help/html_panel.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/error_report.h"
#include "ui/controls/scrolling_box.h"
#include "ui/help/help_pages.h"
#include "ui/help/wrappable_glyph.h"
#include "ui/help/wrappable_glyph_container.h"
#include "ui/screens/screen.h"

static constexpr PROPERTY_CODE URL = four_char_code("url ");
static constexpr PROPERTY_CODE TOP = four_char_code("top ");
static constexpr PROPERTY_CODE VALUE = four_char_code("valu");
static constexpr PROPERTY_CODE SIZING = four_char_code("szng");
static constexpr uint32_t PAGE_LEFT = four_char_code("URLC");
static constexpr uint32_t PAGE_SHOWN = four_char_code("URLU");
static constexpr uint32_t PAGE_LINK = four_char_code("IURL");

HTML_PANEL::HTML_PANEL() = default;

HTML_PANEL::~HTML_PANEL()
{
    for (WIDGET* retired : retired_pages)
        delete retired;
}

const PERSISTENT_CLASS_INFO& HTML_PANEL::class_info()
{
    return CLASS_INFO_TEMPLATE<HTML_PANEL>::instance(four_char_code("htmp"), four_char_code("widg"), "HTML_PANEL");
}

SCROLLING_BOX* HTML_PANEL::find_enclosing_scrolling_box() const
{
    for (CONTAINER* parent = get_parent(); parent; parent = parent->get_parent())
        if (SCROLLING_BOX* box = dynamic_cast<SCROLLING_BOX*>(parent))
            return box;
    return nullptr;
}

// [SECTION] Loading a page

void HTML_PANEL::send_page_event(uint32_t id, const STRING& url, const TYPED_VALUE* top)
{
    EVENT event(id, URL, TYPED_VALUE(url), 0);
    // Without an enclosing scrolling box the event carries no 'top '.
    if (top)
        event.set(TOP, *top);
    handle_event(event);
}

void HTML_PANEL::retire_page()
{
    for (WIDGET* retired : retired_pages)
        delete retired;
    retired_pages.clear();
    SCREEN* screen = get_current_screen();
    while (child_count() > 0) {
        WIDGET* child = child_at(child_count() - 1);
        // The child leaves undeleted; from here the screen or retired_pages has to delete it.
        remove_child(child_count() - 1, /*destroy=*/false);
        if (screen)
            screen->delete_later(child);
        else
            retired_pages.push_back(child);
    }
    page = nullptr;
}

void HTML_PANEL::load_layout(const STRING& name)
{
    load_page(name);
}

void HTML_PANEL::load_page(const STRING& name)
{
    // find_char answers the length when there is no "#".
    const int32_t hash = name.find_char(0, u'#');
    STRING requested = name;
    // For "undo#limits" hash is 4, which gives the page "undo" and the anchor "limits".
    STRING page_name = name.left(hash);
    const STRING new_anchor = hash < name.get_length() ? name.mid(hash + 1) : STRING();
    // "#anchor" alone is a place in the page on view.
    if (page_name.is_empty() && !current_page.is_empty()) {
        // current_page can carry an anchor of its own, which is cut off first: "#limits" asked for
        // on "undo#top" becomes "undo#limits". The page is then read again like another.
        page_name = current_page.left(current_page.find_char(0, u'#'));
        requested = page_name;
        requested += name;
    }

    // Sent while the old page is in place, because the scroll position is reset further down. It
    // goes out before the new page is known to exist, so a load that fails has sent it too.
    if (!current_page.is_empty()) {
        SCROLLING_BOX* box = find_enclosing_scrolling_box();
        const TYPED_VALUE top(box ? box->get_vertical_scroll_position() : int32_t(0));
        send_page_event(PAGE_LEFT, current_page, box ? &top : nullptr);
    }

    // Collected apart from the member, so a page that fails to parse leaves the anchors of the
    // page on view as they were.
    HTML_ANCHOR_MAP page_anchors;
    HTML_PARSER parser(page_anchors);
    bool parsed = false;
    // The answer tells whether there was a page to read, parsed whether reading it succeeded.
    if (!parse_help_page(parser, page_name, &parsed))
        return;
    if (!parsed) {
        STRING title;
        title.assign_translated("HTML Parser Error");
        STRING message;
        message.assign_translated("Error occurred on line <%number#1>\n\n");
        message.substitute_number(1, parser.get_line_number());
        message += parser.get_error_text();
        show_message_box(title, message);
        return;
    }

    anchor = new_anchor;
    anchors = std::move(page_anchors);
    current_page = requested;
    // Reset before 'URLU' goes out: the help dialog answers that message by setting 'top ', and a
    // later reset would lose the place to return to.
    pending_scroll_position = 0;
    retire_page();
    if (SCROLLING_BOX* box = find_enclosing_scrolling_box())
        box->set_vertical_scroll_position(0);
    page = parser.take_glyph_container();
    // A page without a body shows nothing and is not reported.
    if (!page)
        return;
    add_child(page, /*initialise=*/true, -1);
    send_page_event(PAGE_SHOWN, requested, nullptr);
}

// [SECTION] Positioning

void HTML_PANEL::position_in_scrolling_box()
{
    SCROLLING_BOX* box = find_enclosing_scrolling_box();
    if (!box)
        return;
    if (page && !anchor.is_empty()) {
        const auto found = anchors.find(anchor);
        // Index 0 stands for the top, for an unknown anchor as for one ahead of the first glyph.
        // Otherwise the distance from the first glyph counts: tops of 4 and 340 scroll to 336.
        const int32_t index = found == anchors.end() ? 0 : found->second;
        const WRAPPABLE_GLYPH* first = index != 0 ? page->find_positioned_glyph(0) : nullptr;
        const WRAPPABLE_GLYPH* target = index != 0 ? page->find_positioned_glyph(index) : nullptr;
        if (first && target)
            box->set_vertical_scroll_position(int16_t(target->rectangle.top - first->rectangle.top));
        else
            box->set_vertical_scroll_position(0);
        return;
    }
    // At 0 the box is left alone: load_page has put it at the top, and a later layout pass keeps
    // the place the reader scrolled to.
    if (pending_scroll_position >= 1)
        box->set_vertical_scroll_position(pending_scroll_position);
}

// [SECTION] Messages and properties

bool HTML_PANEL::handle_message(uint32_t id, EVENT& event)
{
    switch (id) {
    case PAGE_LINK: {
        const STRING url = event.get(URL).as_string();
        // A history step comes as an 'IURL' with 'hist' and no page name; the panel leaves it
        // unhandled.
        if (url.is_empty())
            return false;
        load_page(url);
        request_layout();
        return true;
    }
    case four_char_code("layo"):
        if (!event.get(SIZING).as_bool())
            position_in_scrolling_box();
        break;
    }
    return CONTAINER::handle_message(id, event);
}

bool HTML_PANEL::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case VALUE:
        load_page(value.as_string());
        request_layout();
        return true;
    case TOP: pending_scroll_position = value.as_long(); return true;
    }
    return CONTAINER::set_property(code, value);
}

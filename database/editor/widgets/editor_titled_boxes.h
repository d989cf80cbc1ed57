#pragma once
#include "database/editor/widget_class.h"
#include "tqos/properties/property_link.h"
#include "ui/text/multi_line_string.h"
#include "ui/widgets/titled_box.h"

#include <cstdint>

// The editor's two titled boxes.
//
// ID_TITLED_BOX ('idtb'): the heading of a record-type page; the current
// record's unique id ('ttid') shows at the right of its title bar, 12
// pixels in from the right edge, as "(ID=1234)".
class ID_TITLED_BOX : public TITLED_BOX {
public:
    static constexpr PROPERTY_CODE TITLE_ID = four_char_code("ttid");

    TQ_WIDGET_CLASS(ID_TITLED_BOX)

    void draw_content(IMAGE_BASE& image) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    void set_title_id(uint32_t id);
    uint32_t get_title_id() const { return title_id; }
    const STRING& get_id_text() const { return id_text.get_text(); }

private:
    uint32_t title_id = 0;
    CLICKABLE_TEXT id_text;
};

// DATA_ITEM_TITLED_BOX ('ditb'): a titled box with a close picture
// ("toggle/open") near its top-right corner; a click on it, or a double
// click anywhere on the title strip, sends the box's close event ('clos').
// 'dicb' false hides the picture; the close area still answers.
class DATA_ITEM_TITLED_BOX : public TITLED_BOX {
public:
    static constexpr PROPERTY_CODE SHOW_CLOSE = four_char_code("dicb");

    // The destructor gives the close event back to its pool.
    TQ_WIDGET_CLASS(DATA_ITEM_TITLED_BOX)

    bool handle_message(uint32_t id, EVENT& event) override;
    void draw_content(IMAGE_BASE& image) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    // The picture's largest piece, its right edge 12 pixels in from the
    // box's, its top 8 pixels down.
    RECTANGLE get_close_rectangle();
    bool is_pointer_over_close() const { return pointer_over_close; }

private:
    // Sends the close event when the point lies in the close area; false
    // when it does not.
    bool close_at(COORDINATE point, bool whole_title_strip);

    bool show_close = true;
    bool pointer_over_close = false;
    EVENT_LINK close_link { EVENT_LINK::CLOSED };
};

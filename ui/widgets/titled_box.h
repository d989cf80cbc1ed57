#pragma once
#include "ui/text/multi_line_string.h"
#include "ui/widgets/plain_box.h"

#include <cstdint>

// TITLED_BOX ('tbox'): a bordered box with a title line near its top edge.
// Two pictures, "paper" behind everything and "overlay" over the content
// area, which is cut out where the title stands. The title may hold link
// parts: the pointer turns to the clickable shape over them and a click
// sends their 'clke' event ('dcle' for a double click, 'conx' for the
// context menu). Dialogs stand on it.
class TITLED_BOX : public BORDERED_BOX {
public:
    static constexpr uint32_t LEFT_ALIGNED = 4;
    static constexpr uint32_t CENTRED = 3;
    static constexpr uint32_t CENTRE_X = 1;
    static constexpr uint32_t RIGHT_ALIGNED = 8;

    TITLED_BOX();
    ~TITLED_BOX() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();

    APPEARANCE* get_appearance() override;
    virtual bool on_click(EVENT& event);
    virtual bool on_double_click(EVENT& event);
    virtual bool on_context_menu(EVENT& event);
    virtual bool on_mouse_move(EVENT& event);
    virtual APPEARANCE* get_title_appearance();

    bool handle_message(uint32_t id, EVENT& event) override;
    void draw_content(IMAGE_BASE& image) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    // Where the title is laid out: its text's width plus twice the text
    // inset, one text height, placed by the title's alignment.
    RECTANGLE get_title_rectangle();
    CLICKABLE_TEXT& get_title() { return title; }
    const HOT_SPOT* get_hovered_part() const { return hovered; }
    int16_t get_horizontal_inset() const { return horizontal_inset; }
    int16_t get_vertical_inset() const { return vertical_inset; }
    int16_t get_text_inset() const { return text_inset; }

private:
    void read_insets();
    bool send_part_event(PROPERTY_CODE code, EVENT* context_items);

    CLICKABLE_TEXT title;
    const HOT_SPOT* hovered = nullptr;
    int16_t horizontal_inset = 12;
    int16_t vertical_inset = 4;
    int16_t text_inset = 4;
    // 0 "paper", 1 "overlay".
    APPEARANCE_LINK<1> links[2];
};

// 'aprn' on a set of named pictures: a property list with 'file' gives
// each element that text followed directly by its name; a list without
// 'file' goes to every element unchanged; any other value t gives each
// element t + "/" + its name. The values each element receives, in order.
std::vector<TYPED_VALUE> split_named_appearance(const TYPED_VALUE& value, const std::vector<const char*>& names);

#pragma once
#include "tqos/properties/colour.h"
#include "tqos/properties/property_link.h"
#include "tqos/text/string.h"
#include "ui/drawing/resource.h"
#include "ui/widgets/titled_box.h"

#include <cstdint>
#include <memory>

// SUBSECTION_BOX ('ubox'): a titled box styled as a subsection of a page:
// the title in the text font, left and centred vertically, on the
// "boxes/subsection/paper" picture.
class SUBSECTION_BOX : public TITLED_BOX {
public:
    SUBSECTION_BOX();
    ~SUBSECTION_BOX() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    APPEARANCE* get_appearance() override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

protected:
    // The paper, defaulting to the class's own picture; an "appearance"
    // replaces it as it replaces the titled box's.
    APPEARANCE_LINK<1>& get_paper_link() { return paper_link; }

private:
    APPEARANCE_LINK<1> paper_link;
};

// COLLAPSABLE_BOX ('lbox'): a subsection box folded and unfolded by a
// toggle at the right of its title ("toggle/open", "toggle/closed"), or by
// a double click in the title band. Folding hides the children (each
// remembers in 'wasv' whether it was shown) and shrinks the box to its
// title; unfolding shows again only the children that were shown. Each
// change sends the opened ('itsl' by default) or closed event (none by
// default) with 'slct' = {'id  ', 'objt'}.
class COLLAPSABLE_BOX : public SUBSECTION_BOX {
public:
    COLLAPSABLE_BOX();
    ~COLLAPSABLE_BOX() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    bool handle_message(uint32_t id, EVENT& event) override;
    void draw(IMAGE_BASE& image) override;
    void draw_content(IMAGE_BASE& image) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    RECTANGLE get_toggle_rectangle();
    bool is_collapsed() const { return collapsed; }
    void toggle();

private:
    APPEARANCE* toggle_picture() const;
    void set_collapsed(bool fold);

    bool collapsed = false;
    bool toggle_hovered = false;
    EVENT_LINK opened_link { four_char_code("open") };
    EVENT_LINK closed_link { four_char_code("clos") };
};

// BACKGROUND ('bgnd'): fills its rectangle with a skin picture named by
// 'file', washed with the skin's background colour at the skin's
// background opacity, or, with the skin's picture setting off, with the
// plain background colour. It follows the global variable 'pprr' names
// ('back' unless set), which screens set to change the picture.
class BACKGROUND : public WIDGET {
public:
    BACKGROUND();
    ~BACKGROUND() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    bool handle_message(uint32_t id, EVENT& event) override;
    void set_layout_rectangle(const RECTANGLE& new_rectangle) override;
    void draw_content(IMAGE_BASE& image) override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    const STRING& get_file_name() const { return file_name; }
    // The washed picture drawn, or null.
    const IMAGE* get_washed_image() const { return washed.get(); }

private:
    void load_picture();

    STRING file_name;
    PICTURE_RESOURCE picture;
    // The washed copy: the skin's cached picture itself is never changed,
    // so a wash never compounds and never reaches other users.
    std::unique_ptr<IMAGE> washed;
    bool needs_loading = true;
    uint32_t watched_variable = four_char_code("back");
    COLOUR background_colour;
};

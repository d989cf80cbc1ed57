#pragma once
// What a user would call a broken screen, read from the widgets rather than
// the pixels: a visible widget outside its parent or the window, a text
// wider or taller than the place it is drawn in, two texts drawn over each
// other, a text that is a bare four-character code. Each fault is one line
// naming the widget by its class, id and text, so that a list of them reads
// the same from one run to the next.
#include "tqos/properties/class_registry.h"
#include "tqos/properties/flag_names.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/geometry.h"
#include "tqos/text/string.h"
#include "ui/controls/basic_button.h"
#include "ui/controls/label.h"
#include "ui/controls/scrolling_box.h"
#include "ui/controls/table.h"
#include "ui/text/multi_line_string.h"
#include "ui/widgets/container.h"
#include "ui/widgets/widget.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace layout_faults {

inline std::string plain(const STRING& text)
{
    std::string out;
    for (char16_t unit : text.view())
        out += unit < 128 ? char(unit) : '?';
    return out;
}

inline std::string rectangle_text(const RECTANGLE& r)
{
    std::ostringstream out;
    out << "(" << r.left << "," << r.top << " " << r.width << "x" << r.height << ")";
    return out.str();
}

inline bool inside(const RECTANGLE& inner, const RECTANGLE& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top
        && int32_t(inner.left) + inner.width <= int32_t(outer.left) + outer.width
        && int32_t(inner.top) + inner.height <= int32_t(outer.top) + outer.height;
}

inline RECTANGLE intersection(const RECTANGLE& a, const RECTANGLE& b)
{
    const int32_t left = std::max<int32_t>(a.left, b.left);
    const int32_t top = std::max<int32_t>(a.top, b.top);
    const int32_t right = std::min<int32_t>(int32_t(a.left) + a.width, int32_t(b.left) + b.width);
    const int32_t bottom = std::min<int32_t>(int32_t(a.top) + a.height, int32_t(b.top) + b.height);
    if (right <= left || bottom <= top)
        return RECTANGLE(0, 0, 0, 0);
    return RECTANGLE(int16_t(left), int16_t(top), int16_t(right - left), int16_t(bottom - top));
}

inline bool is_empty(const RECTANGLE& r) { return r.width <= 0 || r.height <= 0; }

// The text a widget draws on one line, where it draws it (before any
// clipping) and whether it may wrap; empty for a widget that draws none.
struct DRAWN_TEXT {
    std::string text;
    RECTANGLE drawn;
    RECTANGLE place;
    bool wraps = false;
    bool scales = false;
};

inline RECTANGLE aligned(const RECTANGLE& place, int32_t width, int32_t height, uint32_t alignment)
{
    int32_t x = place.left;
    if (alignment & ALIGNMENT_FLAGS::CENTRE_X)
        x = place.left + (place.width - width) / 2;
    else if (alignment & ALIGNMENT_FLAGS::RIGHT)
        x = place.left + place.width - width;
    int32_t y = place.top + (place.height - height) / 2;
    if (alignment & ALIGNMENT_FLAGS::TOP)
        y = place.top;
    else if (alignment & ALIGNMENT_FLAGS::BOTTOM)
        y = place.top + place.height - height;
    return RECTANGLE(int16_t(x), int16_t(y), int16_t(width), int16_t(height));
}

inline DRAWN_TEXT drawn_text_of(WIDGET& widget)
{
    DRAWN_TEXT out;
    if (auto* label = dynamic_cast<LABEL*>(&widget)) {
        out.text = plain(label->get_text());
        if (out.text.empty())
            return out;
        out.place = label->rectangle();
        out.scales = (label->get_alignment() & ALIGNMENT_FLAGS::CAN_SCALE) != 0;
        out.drawn = aligned(out.place, label->get_preferred_width(), label->get_preferred_height(),
            label->get_alignment());
        return out;
    }
    if (auto* button = dynamic_cast<LABELLED_BUTTON*>(&widget); button && !button->is_label_hidden()) {
        out.text = plain(button->get_label_text());
        if (out.text.empty())
            return out;
        button->get_label_rectangle(out.place);
        MULTI_LINE_STRING& label = button->get_label();
        out.wraps = label.is_multiline();
        const int32_t width = std::min<int32_t>(label.measure_text_width(), 32000);
        const int32_t height = out.wraps ? std::min<int32_t>(label.get_text_height(), out.place.height)
                                         : label.get_text_height();
        out.drawn = aligned(out.place, out.wraps ? std::min<int32_t>(width, out.place.width) : width, height,
            label.get_alignment());
    }
    return out;
}

// A text of four letters or digits that is no word: a code shown where a
// name belongs ("Inat", "Oo28").
inline bool looks_like_code(const std::string& text, const std::set<std::string>& words)
{
    if (text.size() != 4)
        return false;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    if (std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return false;
    return words.count(text) == 0;
}

inline std::string class_name_of(const WIDGET& widget) { return widget.get_class_info().get_class_name(); }

// The widget named as a user would find it again: its class, its id and
// the text it shows.
inline std::string name_of(WIDGET& widget)
{
    std::string name = class_name_of(widget);
    const uint32_t id = widget.get_id();
    if (id != 0 && id != four_char_code("NULL")) {
        name += " '";
        for (int shift = 24; shift >= 0; shift -= 8)
            name += char((id >> shift) & 0xFF);
        name += "'";
    }
    const DRAWN_TEXT text = drawn_text_of(widget);
    if (!text.text.empty())
        name += " \"" + text.text + "\"";
    return name;
}

// The faults of every visible widget below `root`, inside `window`.
// `words` are the four-character texts that are words of the program.
class FINDER {
public:
    FINDER(const RECTANGLE& window, const std::set<std::string>& words) : window(window), words(words) { }

    void walk(CONTAINER& root)
    {
        visit_children(root, root.rectangle(), name_of(root), false);
        check_overlaps();
    }

    std::vector<std::string> faults;

private:
    struct SHOWN_TEXT {
        std::string name;
        RECTANGLE area;
        const WIDGET* widget;
    };

    void visit_children(CONTAINER& parent, const RECTANGLE& clip, const std::string& parent_name, bool scrolled)
    {
        // The content of a scrolling box may be larger than its window: it
        // scrolls, and what is out of view, even out of the window, is not
        // cut.
        const bool scrolls = dynamic_cast<SCROLLING_BOX*>(parent.get_parent()) != nullptr
            && parent.get_id() == four_char_code("MASK");
        scrolled = scrolled || scrolls;
        // A table places the widgets of its rows in view; the last of them
        // may be half in view, as in any list.
        const bool table_rows = dynamic_cast<TABLE*>(&parent) != nullptr;
        for (int32_t i = 0; i < parent.child_count(); ++i) {
            WIDGET* child = parent.child_at(i);
            if (!child || !child->is_visible())
                continue;
            const RECTANGLE& area = child->rectangle();
            if (is_empty(area) && !dynamic_cast<CONTAINER*>(child))
                continue;
            const std::string name = name_of(*child);
            const bool embedded = (child->get_flags() & WIDGET::EMBEDDED_IN_FRAME) != 0;
            if (!scrolls && !table_rows && !embedded && !is_empty(area) && !inside(area, parent.rectangle())) {
                if (outside.empty())
                    outside_area = area;
                outside.push_back(name);
            } else if (!scrolled && !is_empty(area) && !inside(area, window)) {
                add(name, "lies outside the window", area);
            }
            const RECTANGLE child_clip = embedded ? area : intersection(area, clip);
            check_text(*child, child_clip, name);
            if (auto* container = dynamic_cast<CONTAINER*>(child)) {
                std::vector<std::string> kept;
                kept.swap(outside);
                const RECTANGLE kept_area = outside_area;
                visit_children(*container, child_clip, name, scrolled);
                kept.swap(outside);
                outside_area = kept_area;
            }
        }
        // One fault for every child a parent cuts.
        if (!outside.empty()) {
            std::string cut = outside.front();
            if (outside.size() > 1)
                cut += " and " + std::to_string(outside.size() - 1) + " more";
            add(parent_name + " " + rectangle_text(parent.rectangle()), "cuts " + cut, outside_area);
            outside.clear();
        }
    }

    void check_text(WIDGET& widget, const RECTANGLE& clip, const std::string& name)
    {
        const DRAWN_TEXT text = drawn_text_of(widget);
        if (text.text.empty())
            return;
        if (looks_like_code(text.text, words))
            add(name, "shows a four-character code", widget.rectangle());
        if (!text.scales && !text.wraps && text.drawn.width > text.place.width)
            add(name, "has text wider than its place " + rectangle_text(text.place), text.drawn);
        else if (!text.wraps && text.drawn.height > text.place.height + 2)
            add(name, "has text taller than its place " + rectangle_text(text.place), text.drawn);
        const RECTANGLE shown = intersection(intersection(text.drawn, text.place), clip);
        if (!is_empty(shown))
            texts.push_back({ name, shown, &widget });
    }

    void check_overlaps()
    {
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j)
                if (!is_empty(intersection(texts[i].area, texts[j].area)) && !nested(texts[i].widget, texts[j].widget))
                    add(texts[i].name, "overlaps " + texts[j].name, intersection(texts[i].area, texts[j].area));
    }

    static bool nested(const WIDGET* a, const WIDGET* b)
    {
        for (const WIDGET* up = a; up; up = up->get_parent())
            if (up == b)
                return true;
        for (const WIDGET* up = b; up; up = up->get_parent())
            if (up == a)
                return true;
        return false;
    }

    void add(const std::string& name, const std::string& what, const RECTANGLE& where)
    {
        faults.push_back(name + " " + what + " at " + rectangle_text(where));
    }

    RECTANGLE window;
    const std::set<std::string>& words;
    std::vector<std::string> outside;
    RECTANGLE outside_area;
    std::vector<SHOWN_TEXT> texts;
};

inline std::vector<std::string> find_layout_faults(
    CONTAINER& root, const RECTANGLE& window, const std::set<std::string>& words)
{
    FINDER finder(window, words);
    finder.walk(root);
    return finder.faults;
}

// Inside a scrolling box the pages may be wider than its window and are
// reached by scrolling, so neither the window nor the screen bounds what
// they hold: each page must lie in the box's content and each control in
// the page it belongs to (the innermost page around it). `is_page` tells
// the pages. One fault for each control or page outside. The rows of a
// table and the content of a scrolling box inside a page move in their own
// window, which is what is checked of them.
inline std::vector<std::string> find_controls_outside_pages(
    CONTAINER& content, const std::function<bool(const WIDGET&)>& is_page)
{
    std::vector<std::string> faults;
    const std::function<void(CONTAINER&, WIDGET*)> walk = [&](CONTAINER& parent, WIDGET* page) {
        const bool scrolls_itself = dynamic_cast<TABLE*>(&parent) != nullptr
            || (parent.get_id() == four_char_code("MASK") && dynamic_cast<SCROLLING_BOX*>(parent.get_parent()));
        if (scrolls_itself && &parent != &content)
            return;
        for (int32_t i = 0; i < parent.child_count(); ++i) {
            WIDGET* child = parent.child_at(i);
            if (!child || !child->is_visible())
                continue;
            const RECTANGLE& area = child->rectangle();
            const bool child_is_page = is_page(*child);
            if (child_is_page && !is_empty(area) && !inside(area, content.rectangle()))
                faults.push_back(name_of(*child) + " lies outside the content of its scrolling box "
                    + rectangle_text(content.rectangle()) + " at " + rectangle_text(area));
            if (page && !is_empty(area) && !inside(area, page->rectangle()))
                faults.push_back(name_of(*child) + " lies outside its page " + name_of(*page) + " "
                    + rectangle_text(page->rectangle()) + " at " + rectangle_text(area));
            if (auto* container = dynamic_cast<CONTAINER*>(child))
                walk(*container, child_is_page ? child : page);
        }
    };
    walk(content, nullptr);
    return faults;
}

// The part of the widget in view: its rectangle cut by every widget it
// lies in (the content of a scrolling box by the box's window).
inline RECTANGLE shown_area(const WIDGET& widget)
{
    RECTANGLE area = widget.rectangle();
    for (const WIDGET* up = widget.get_parent(); up; up = up->get_parent())
        intersect_rectangles(area, up->rectangle());
    return area;
}

// The first widget of the id below `root` that shows: it and every
// container on the way to it visible. Null when none shows.
inline WIDGET* find_shown(CONTAINER& root, uint32_t id)
{
    for (int32_t i = 0; i < root.child_count(); ++i) {
        WIDGET* child = root.child_at(i);
        if (!child || !child->is_visible())
            continue;
        if (child->get_id() == id)
            return child;
        if (auto* container = dynamic_cast<CONTAINER*>(child))
            if (WIDGET* found = find_shown(*container, id))
                return found;
    }
    return nullptr;
}

// The innermost of nested widgets of the id that show: the record pages of
// a record panel, say, rather than the place of the screen's panels, which
// goes by the same id. Null when none shows.
inline WIDGET* find_innermost_shown(CONTAINER& root, uint32_t id)
{
    WIDGET* found = find_shown(root, id);
    while (auto* holder = dynamic_cast<CONTAINER*>(found)) {
        WIDGET* inner = find_shown(*holder, id);
        if (!inner)
            break;
        found = inner;
    }
    return found;
}

// Every visible widget below `root`, one a line, indented by depth: what
// two shows of one page must agree on.
inline void describe_widgets(CONTAINER& root, std::ostringstream& out, int depth = 0)
{
    for (int32_t i = 0; i < root.child_count(); ++i) {
        WIDGET* child = root.child_at(i);
        if (!child || !child->is_visible())
            continue;
        out << std::string(size_t(depth) * 2, ' ') << name_of(*child) << " " << rectangle_text(child->rectangle())
            << (child->is_enabled() ? "" : " disabled") << "\n";
        if (auto* container = dynamic_cast<CONTAINER*>(child))
            describe_widgets(*container, out, depth + 1);
    }
}

} // namespace layout_faults

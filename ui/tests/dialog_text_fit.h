#pragma once
#include "ui/controls/text.h"
#include "ui/dialogs/dialog.h"
#include "ui/screens/screen.h"
#include "ui/widgets/container.h"

#include <algorithm>
#include <cstdint>
#include <string>

// Whether a shown dialog's text stands whole in it, as drawn: every line
// of the text laid out in its widget as wide as that widget at most, the
// lines, in the middle of the widget, below the title and above the
// dialog's bottom, the title as wide as the dialog, the buttons below the
// whole text, and the dialog inside the window. What is wrong, or the
// empty text.
inline std::string text_fit_fault(DIALOG& dialog)
{
    auto* text = dynamic_cast<TEXT*>(dialog.find_child(four_char_code("text")));
    if (!text)
        return "the dialog has no wrapping text";
    const RECTANGLE box = dialog.rectangle();
    const RECTANGLE area = text->rectangle();
    CLICKABLE_TEXT& lines = text->get_text();
    lines.layout(area);
    int32_t widest = 0;
    for (int32_t i = 0; i < lines.line_count(); ++i)
        widest = std::max(widest, lines.line_width(i));
    const auto said = [](const char* what, int32_t found, int32_t limit) {
        return std::string(what) + " (" + std::to_string(found) + ", the limit " + std::to_string(limit) + ")";
    };
    if (widest > area.width)
        return said("a line of the text is wider than its widget", widest, area.width);
    // Drawn in the middle of its widget, as the dialogs' texts are.
    const int32_t height = lines.get_text_height();
    if (height > area.height)
        return said("the text is taller than its widget", height, area.height);
    const int32_t top = area.top + (area.height - height + 1) / 2;
    const int32_t bottom = top + height;
    const RECTANGLE title = dialog.get_title_rectangle();
    if (area.left < box.left || area.left + area.width > box.left + box.width)
        return said("the text's widget reaches beyond the dialog's side", area.left + area.width, box.left + box.width);
    if (top < title.top + title.height)
        return said("the text's first line reaches up under the title", top, title.top + title.height);
    if (bottom > box.top + box.height)
        return said("the text reaches below the dialog", bottom, box.top + box.height);
    if (dialog.get_title().measure_text_width() > box.width)
        return said("the title is wider than the dialog", dialog.get_title().measure_text_width(), box.width);
    for (const uint32_t id : { DIALOG::OK, DIALOG::CANCEL, DIALOG::YES, DIALOG::NO, DIALOG::EDIT, DIALOG::SELECT })
        if (WIDGET* button = dialog.find_descendant(id, false); button && button->is_visible()) {
            const RECTANGLE place = button->rectangle();
            if (place.top < bottom)
                return said("a button stands above the end of the text", place.top, bottom);
            if (place.top + place.height > box.top + box.height)
                return said("a button reaches below the dialog", place.top + place.height, box.top + box.height);
        }
    const CONTAINER* window = get_root_container();
    if (window) {
        const RECTANGLE whole = window->rectangle();
        if (box.left < whole.left || box.top < whole.top || box.left + box.width > whole.left + whole.width
            || box.top + box.height > whole.top + whole.height)
            return "the dialog reaches beyond the window";
    }
    return std::string();
}

#pragma once
#include "database/editor/filters/filter_dialog.h"

#include <cstdint>

// EDITOR_FILTER_DIALOG ('efdg'): the record list's filter dialog, the
// filter dialog under the editor's own class. It edits a copy of the list's
// filter, so the list's own filter changes only when the user confirms.
class EDITOR_FILTER_DIALOG : public FILTER_DIALOG {
public:
    EDITOR_FILTER_DIALOG();
    ~EDITOR_FILTER_DIALOG() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
};

// A filter dialog on the modal layer editing a copy of the filter (made
// editable); the reply becomes the click event of its 'ok  ' button and
// carries the copy as 'filt'. Null, and nothing shown, without a filter or
// when no copy or dialog could be made.
EDITOR_FILTER_DIALOG* open_editor_filter_dialog(const FILTER* filter, const PROPERTY_VALUE_LIST& reply);

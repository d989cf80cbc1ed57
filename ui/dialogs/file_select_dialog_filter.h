#pragma once
#include "tqos/filters/filter.h"
#include "tqos/filters/filterable.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/text/string.h"
#include "ui/dialogs/file_select_dialog.h"

#include <cstdint>

// FILE_SELECT_DIALOG_FILTER_ITEM: a folder entry as a file dialog hands it
// to its filter, for one test.
class FILE_SELECT_DIALOG_FILTER_ITEM : public FILTERABLE {
public:
    static constexpr uint32_t FILTER_TAG = four_char_code("ffsd");

    explicit FILE_SELECT_DIALOG_FILTER_ITEM(const FILE_DESC* entry) : entry(entry) { }
    ~FILE_SELECT_DIALOG_FILTER_ITEM() override;

    uint32_t get_filter_tag() const override;
    // Null for an item that holds no entry.
    const FILE_DESC* get_entry() const { return entry; }

private:
    const FILE_DESC* entry;
};

// FILE_SELECT_DIALOG_NAME_FILTER_RULE ('fsrn'): lets through every folder
// and every file whose name, without the type the dialog offers, is the
// pattern exactly (case and length count): "server_db" lets
// "server_db.dat" through. An empty pattern lets everything through.
//
// Stream form: the pattern (STRING).
class FILE_SELECT_DIALOG_NAME_FILTER_RULE : public FILTER_RULE {
public:
    static constexpr uint32_t KIND_TAG = four_char_code("fsrn");

    FILE_SELECT_DIALOG_NAME_FILTER_RULE();
    ~FILE_SELECT_DIALOG_NAME_FILTER_RULE() override;

    uint32_t get_kind_tag() const override { return KIND_TAG; }
    [[nodiscard]] bool write(OUTPUT_STREAM& stream) const override;
    // A failed read leaves the rule as it was.
    [[nodiscard]] bool read(INPUT_STREAM& stream) override;
    bool matches(const FILTERABLE& item, FILTER_CONTEXT& context) const override;
    void copy_from(const FILTER_RULE& other) override;

    STRING pattern;
};

// FILE_SELECT_DIALOG_FILTER: the fixed filter "File" that a file dialog is
// given as 'filf', so that it lists only the files its name rule lets
// through. Not editable; it offers no rules to add. Its class is not
// registered: a file filter inside a filter list is written as no object.
class FILE_SELECT_DIALOG_FILTER : public FILTER, public FILE_LIST_FILTER {
public:
    static constexpr uint32_t KIND_TAG = four_char_code("ffsd");
    static constexpr uint32_t CLASS_ID = four_char_code("fsdf");

    FILE_SELECT_DIALOG_FILTER();
    ~FILE_SELECT_DIALOG_FILTER() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    uint32_t get_kind_tag() const override { return KIND_TAG; }
    // 'fsrn' the name rule; null for any other kind.
    FILTER_RULE* create_rule(uint32_t kind_tag) override;
    MENU_ITEM_SOURCE* build_rule_menu() override;

    // What the dialog asks: whether the filter passes the entry.
    bool accepts(const FILE_DESC& file) const override;
};

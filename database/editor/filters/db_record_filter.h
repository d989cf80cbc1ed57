#pragma once
#include "tqos/filters/filter.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/text/string.h"

#include <cstdint>

class DATABASE_RECORD;

// The text a search compares: every Latin letter from À (192) to ſ (383)
// replaced by its base letters (Æ becomes AE, ß ss, Đ D, Ł L), then, unless
// `case_sensitive`, lower case. A fold of the search's own: the accent
// stripping that orders saved tables is a different, older table and stays
// as it is.
STRING search_fold(const STRING& text, bool case_sensitive);

// The record a record list's item holds, or null for any other item.
const DATABASE_RECORD* filter_item_record(const FILTERABLE& item);

// DB_RECORD_NAME_FILTER_RULE: the record list's free-text search. A record
// passes when the text the list shows for it holds every word of the rule's
// text, in any order, accents and (unless the case flag is set) case
// folded on both sides. An empty text passes everything, and so does a
// record that shows no text; a text of blanks alone passes nothing else.
//
// Stream form: u8 case-sensitive flag, then the text (STRING).
class DB_RECORD_NAME_FILTER_RULE : public FILTER_RULE {
public:
    static constexpr uint32_t KIND_TAG = four_char_code("dbrn");

    DB_RECORD_NAME_FILTER_RULE();
    ~DB_RECORD_NAME_FILTER_RULE() override;

    uint32_t get_kind_tag() const override { return KIND_TAG; }
    [[nodiscard]] bool write(OUTPUT_STREAM& stream) const override;
    // A failed read leaves the rule as it was.
    [[nodiscard]] bool read(INPUT_STREAM& stream) override;
    bool matches(const FILTERABLE& item, FILTER_CONTEXT& context) const override;
    // Its editing panel (DB_RECORD_NAME_FILTER_PANEL): in a table, in the
    // cell of 'row ' and 'col ' with the other properties (its 'clsp');
    // elsewhere as a child of the container.
    void add_widgets(CONTAINER* container, const PROPERTY_VALUE_LIST& properties) override;
    void copy_from(const FILTER_RULE& other) override;

    const STRING& get_text() const { return text; }
    void set_text(const STRING& new_text) { text = new_text; }
    bool is_case_sensitive() const { return case_sensitive != 0; }
    void set_case_sensitive(bool value) { case_sensitive = value ? 1 : 0; }

private:
    STRING text;
    uint8_t case_sensitive = 0;
};

// DB_RECORD_FILTER: the filter of a record list. Its rules end with the
// name rule, which stays last: add_rule puts a new rule before it. A record
// type with rules of its own has a subclass; the others use this one, which
// offers no rules to add.
class DB_RECORD_FILTER : public FILTER {
public:
    static constexpr uint32_t KIND_TAG = four_char_code("dbrc");
    // A class id of its own: a plain record filter that carried another
    // class's id would come back from a filter file as that class.
    static constexpr uint32_t CLASS_ID = four_char_code("dbrf");

    // The empty name, then the name rule.
    explicit DB_RECORD_FILTER(uint8_t combine_mode = COMBINE_BY_CONNECTORS, EDITING editing = EDITING::FIXED);
    ~DB_RECORD_FILTER() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    uint32_t get_kind_tag() const override { return KIND_TAG; }
    // 'dbrn' the name rule; null for any other kind. The subclasses try
    // their own kinds first and hand the rest here.
    FILTER_RULE* create_rule(uint32_t kind_tag) override;
    // None: a plain record filter offers no rules to add.
    MENU_ITEM_SOURCE* build_rule_menu() override;
    // Before the last rule, so that the name rule stays last; an empty
    // filter appends.
    void add_rule(FILTER_RULE* rule) override;

    // The text of the last rule when it is the name rule; empty otherwise.
    const STRING& get_name_rule_text() const;
    // Nothing when the last rule is not the name rule.
    void set_name_rule_text(const STRING& text);

private:
    DB_RECORD_NAME_FILTER_RULE* get_name_rule() const;
};

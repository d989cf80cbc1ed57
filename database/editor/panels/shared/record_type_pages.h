#pragma once
#include "database/editor/panel_framework/editor_panel.h"

#include <cstdint>

class DATABASE_RECORD;

// The record-type pages of the editor screen whose own pages are still to
// come, each a sub-screen whose widget id is its class code.
//
// FIXME: the pages' own detail panels (every field of the injury, media
// and weather records) come with the record panels; until then each page
// knows its choice list, what it may create and delete, and shows the
// chosen record's name in a RECORD_NAME_PANEL. Every other record type has
// its own pages.
struct RECORD_PAGE_KIND {
    int32_t record_type;
    // Creates a record of the type; null when the page cannot.
    DATABASE_RECORD* (*create)();
    // Deletes the record at a table index; null when the page cannot.
    bool (*remove)(int32_t table_index);
};

class RECORD_TYPE_PAGE : public EDITOR_PANEL {
public:
    explicit RECORD_TYPE_PAGE(const RECORD_PAGE_KIND& kind);
    ~RECORD_TYPE_PAGE() override;

    void get_layout_name(TYPED_VALUE& out) const override;
    bool set_initial_focus() override { return true; }
    int32_t create_record() override;
    bool delete_current_record() override;
    bool can_create_record() override { return kind.create != nullptr; }
    bool get_current_record_name(STRING& out) override;
    bool can_delete_record() override;
    bool has_current_record() override { return get_current_record() != nullptr; }
    void get_item_list(DATA_ITEM_LIST*& out) override;
    bool select_record(int32_t table_index) override;

private:
    const RECORD_PAGE_KIND& kind;
};

#define TQ_DECLARE_RECORD_TYPE_PAGE(CLASS)                                                                 \
    class CLASS : public RECORD_TYPE_PAGE {                                                                \
    public:                                                                                                \
        CLASS();                                                                                           \
        ~CLASS() override;                                                                                 \
        static const PERSISTENT_CLASS_INFO& class_info();                                                  \
        const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }              \
    };

TQ_DECLARE_RECORD_TYPE_PAGE(INJURY_PANEL)
TQ_DECLARE_RECORD_TYPE_PAGE(MEDIA_PANEL)
TQ_DECLARE_RECORD_TYPE_PAGE(WEATHER_PANEL)

#undef TQ_DECLARE_RECORD_TYPE_PAGE

// FIXME: a detail page that shows only the record's name ('name'), until
// the record panels bring each type's own.
class RECORD_NAME_PANEL : public EDITOR_DATA_PANEL {
public:
    RECORD_NAME_PANEL();
    ~RECORD_NAME_PANEL() override;
    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    bool set_record(const TYPED_VALUE& record) override;
    void get_layout_name(TYPED_VALUE& out) const override;
    bool on_widget_message(uint32_t, EVENT&) override { return true; }

protected:
    DATABASE_RECORD* get_record() const { return record; }

private:
    DATABASE_RECORD* record = nullptr;
};

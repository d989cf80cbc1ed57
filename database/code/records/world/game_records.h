#pragma once
#include "database/code/database_record.h"
#include "tqos/text/string.h"

// The two records that stand for the game as a whole and for the running
// application, at the top of every chain of records: they answer the
// properties ordinary records lack (the screen codes 'rsub' and 'dsub', the
// default colours) and render a name for breadcrumbs and titles. Each lives
// alone in its table (codes 44 and 45); neither is ever stored in a file.
//
//   GAME_DATABASE_RECORD        type 44, kind "game", its parent the
//                               application record
//   GAME_GAME_DATABASE_RECORD   the registered class of code 'gdrc': what
//                               the database makes its game record from
//   APP_DATABASE_RECORD         the base of application records
//   GAME_APP_DATABASE_RECORD    type 45, kind "app", code 'adrc'

class GAME_DATABASE_RECORD : public DATABASE_RECORD {
public:
    int32_t get_record_type() const override;
    // The database's application record whatever the code; null when
    // there is none.
    DATABASE_RECORD* get_geographic_parent(uint32_t code) const override;
    // 'dsub' 'stat', 'rsub' 'Gsec'; the rest as every record.
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    // "Game: "Untitled"" for an empty name, else "Game: "<name>"", both
    // translated.
    bool get_name_text(STRING& out, const char* option) const override;
    const char* get_kind_name() const override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override;

    const STRING& get_name() const { return name; }
    void set_name(const STRING& new_name) { name = new_name; }

private:
    STRING name;
};

class GAME_GAME_DATABASE_RECORD : public GAME_DATABASE_RECORD {
public:
    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override;
};

class APP_DATABASE_RECORD : public DATABASE_RECORD { };

class GAME_APP_DATABASE_RECORD : public APP_DATABASE_RECORD {
public:
    int32_t get_record_type() const override;
    // 'ocol', 'fcol', 'bkcl' the symbols of the default colours, 'dsub'
    // 'Acrd', 'rsub' 'Asec', 0x40A3253A true; the rest as every record.
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    // The application's short name when the option word contains "short"
    // or "breadcrumb", else its full name.
    bool get_name_text(STRING& out, const char* option) const override;
    const char* get_kind_name() const override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override;
};

// Registers the game and application record classes ('gdrc' and 'adrc',
// base kind 'dbrc') with the class registry, before the database makes its
// tables.
void register_database_record_classes();

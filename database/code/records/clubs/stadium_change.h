#pragma once
#include "database/code/records/listed_record.h"
#include "database/code/records/stored_fields.h"
#include "database/code/references/stored_reference.h"
#include "tqos/text/date.h"

#include <cstdint>

// STADIUM_CHANGE: a planned change of a club's ground at the start of a
// game: a move to another stadium or the expansion of its own. Record type
// 22 (not sent in messages). Its fields travel in the server file only and
// are exposed as properties:
//
//   'Smot' team            the club's first team (index in the team table)
//   'Sold' old stadium     'Snew' new stadium     'Salt' ground used meanwhile
//   'Slea' start date      'Ssta' end date
//   'Scap' new capacity (-1 not set)              'Styp' change type
//
// Body (after the class byte): server file only: team, old stadium, new
// stadium (indices), start date, end date, new capacity (i32), change type
// (u8), alternative stadium (index); then in both files the base fields.
class STADIUM_CHANGE : public LISTED_RECORD<STADIUM_CHANGE> {
public:
    static constexpr uint8_t CHANGE_MOVE = 1;
    static constexpr uint8_t CHANGE_EXPANSION = 2;

    STADIUM_CHANGE();

    bool link_references(const RECORD_LINKER& linker, RECORD_PARTS parts) override;
    // The stored fields of the body, in file order, for reading and writing.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    // The eight codes above: references as a table index (-1 for none),
    // dates as date values, the capacity as a long and the change type as
    // a char. False, the value untouched, for any other code.
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    // The same codes: a reference takes a table index of the team or
    // stadium table (-1 or an index beyond the table: none), a date a date
    // value (its time of day dropped). False for any other code.
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    DATABASE_RECORD* get_team() const { return team.get(); }
    void set_team(DATABASE_RECORD* record) { team.set(record); }
    DATABASE_RECORD* get_old_stadium() const { return old_stadium.get(); }
    void set_old_stadium(DATABASE_RECORD* record) { old_stadium.set(record); }
    DATABASE_RECORD* get_new_stadium() const { return new_stadium.get(); }
    void set_new_stadium(DATABASE_RECORD* record) { new_stadium.set(record); }
    DATABASE_RECORD* get_alternative_stadium() const { return alternative_stadium.get(); }
    void set_alternative_stadium(DATABASE_RECORD* record) { alternative_stadium.set(record); }
    const TQ_SHORT_DATE& get_start_date() const { return start_date; }
    void set_start_date(const TQ_SHORT_DATE& date);
    const TQ_SHORT_DATE& get_end_date() const { return end_date; }
    void set_end_date(const TQ_SHORT_DATE& date);
    int32_t get_new_capacity() const { return new_capacity; }
    void set_new_capacity(int32_t value) { new_capacity = value; }
    uint8_t get_change_type() const { return change_type; }
    void set_change_type(uint8_t value) { change_type = value; }

private:
    STORED_REFERENCE team;
    STORED_REFERENCE old_stadium;
    STORED_REFERENCE new_stadium;
    TQ_SHORT_DATE start_date;
    TQ_SHORT_DATE end_date;
    int32_t new_capacity = -1;
    uint8_t change_type = 0;
    STORED_REFERENCE alternative_stadium;
};
extern template class LISTED_RECORD<STADIUM_CHANGE>;

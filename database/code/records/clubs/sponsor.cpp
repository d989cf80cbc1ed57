#include "database/code/records/clubs/sponsor.h"
#include "database/code/records/stored_fields.h"

#include "database/code/database.h"
#include "database/code/database_table.h"
#include "tqos/system/stream.h"

SPONSOR::SPONSOR() = default;

SPONSOR::~SPONSOR() = default;

template <typename FIELDS>
bool SPONSOR::transfer_fields(FIELDS& fields)
{
    return fields(name) && fields(name_gender) && fields(second_name) && fields(second_name_gender)
        && fields(extra_byte);
}

bool SPONSOR::read_from_database(RECORD_READER& reader, RECORD_PARTS)
{
    return read_listed_record<DATABASE_RECORD>(*this, reader);
}

bool SPONSOR::write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE class_byte) const
{
    return write_listed_record<DATABASE_RECORD>(*this, writer, class_byte);
}


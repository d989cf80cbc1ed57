/*
 * Passes a sponsor's body fields in turn to a reader or writer, stopping at the first failure; the
 * chain's order is the stored order.
 */
#include "database/code/records/clubs/sponsor.h"
#include "database/code/records/stored_fields.h"

#include "database/code/database.h"
#include "database/code/database_table.h"
#include "tqos/system/stream.h"

template <typename FIELDS>
bool SPONSOR::transfer_fields(FIELDS& fields)
{
    return fields(name) && fields(name_gender) && fields(second_name) && fields(second_name_gender)
        && fields(extra_byte);
}

template class LISTED_RECORD<SPONSOR>;

#include "database/code/transfer_info.h"

TRANSFER_INFO::~TRANSFER_INFO() = default;

int32_t TRANSFER_INFO::get_key() const
{
    return -1;
}

void TRANSFER_INFO::set_key(int32_t) { }

void TRANSFER_INFO::set_owner(DATABASE_RECORD*) { }

bool TRANSFER_INFO::refers_to_removed_record() const
{
    return false;
}

bool TRANSFER_INFO::link(DATABASE*)
{
    return true;
}

TRANSFER_INFO* create_transfer_info(uint8_t)
{
    // FIXME: the term classes come with the people records' transfer terms.
    return nullptr;
}

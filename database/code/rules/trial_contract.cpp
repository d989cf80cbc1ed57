/*
 * Answers type, squad status and status flag with constants, so none of the three depends on
 * stored contract data.
 */
#include "database/code/rules/trial_contract.h"

TRIAL_CONTRACT::TRIAL_CONTRACT() = default;

TRIAL_CONTRACT::~TRIAL_CONTRACT() = default;

int8_t TRIAL_CONTRACT::get_contract_type() const
{
    return TYPE_TRIAL;
}

uint8_t TRIAL_CONTRACT::get_squad_status() const
{
    return SQUAD_STATUS_TRIAL;
}

uint8_t TRIAL_CONTRACT::get_status_flag() const
{
    return 0;
}

#pragma once
#include "database/code/rules/contract.h"
#include "database/code/forward.h"

#include <cstdint>

// TRIAL_CONTRACT: the contract of a person on trial (type code 2): the base
// body alone, and squad status 8 whatever is stored.
class TRIAL_CONTRACT : public CONTRACT {
public:
    TRIAL_CONTRACT();
    ~TRIAL_CONTRACT() override;

    int8_t get_contract_type() const override;
    uint8_t get_squad_status() const override;
    uint8_t get_status_flag() const override;
};

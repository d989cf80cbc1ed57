#pragma once
#include "tqos/text/forward.h"
#include "ui/attachments/is_number_attachment.h"

#include <cstdint>

// IS_CASH_ATTACHMENT ('isch'): lets a money field hold only an amount as
// the user writes it in the display currency: the currency's prefix,
// digits with thousands separators, its suffix ("£1,500,000",
// "1.500.000 Kn"), a leading minus sign when the minimum is below 0, and
// nothing else. With a range ('minv' ... 'maxv' in base-currency units,
// both 0 for none) the amount must lie inside it once converted into the
// display currency, unrounded.
//
// Separators stand only between whole digit groups (three digits, four
// for a currency that groups by four): "1.5" is refused rather than read
// as 15, since amounts are whole units and the text would be misread.
// A number too long for 64 bits is refused too.
class IS_CASH_ATTACHMENT : public IS_NUMBER_ATTACHMENT {
public:
    enum class SIGN : uint8_t { POSITIVE, NEGATIVE };

    ~IS_CASH_ATTACHMENT() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    bool is_valid(const STRING& text) const override;

    // Reduces a typed amount to its digits (or to nothing), with the sign
    // apart; false refuses the text. A leading minus sign is the sign only
    // while the minimum is below 0; otherwise it must belong to the prefix.
    bool strip_cash_text(STRING& text, SIGN& sign) const;
};

#pragma once
#include "ui/attachments/attachment.h"

// EDIT_BOX_ATTACHMENT: the base of the checks an edit box asks before it
// takes edited text. The box sends 'vldt' with the text in 'text' to its
// attachments; an enabled check that finds the text invalid sets the
// event's 'nvld' to true and answers, and the box rejects the text. Valid
// text leaves the event unanswered for the next check.
class EDIT_BOX_ATTACHMENT : public ATTACHMENT {
public:
    static constexpr uint32_t VALIDATE = 0x766C6474; // 'vldt'

    ~EDIT_BOX_ATTACHMENT() override;

    bool handle_message(uint32_t id, EVENT& event) override;
    // Everything is valid here.
    virtual bool is_valid(const STRING& text) const;
};

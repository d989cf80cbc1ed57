#pragma once
#include "ui/attachments/edit_box_attachment.h"

// LEGAL_FILENAME_ATTACHMENT ('lgfn'): text that can be a file name: at
// most 256 characters, none of : / \ " * ? < > |.
class LEGAL_FILENAME_ATTACHMENT : public EDIT_BOX_ATTACHMENT {
public:
    static constexpr int32_t LONGEST_NAME = 256;

    ~LEGAL_FILENAME_ATTACHMENT() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    bool is_valid(const STRING& text) const override;
};

#pragma once
#include "tqos/text/string.h"
#include "ui/attachments/edit_box_attachment.h"

// IS_ALLOWABLE_CHAR_ATTACHMENT ('isac'): text is valid when each of its
// characters is one of the allowable characters ('allc') or, without
// those, none is one of the disallowed characters ('dalc'). Empty text, and
// any text when neither list is given, is valid. Characters are UTF-16
// units.
class IS_ALLOWABLE_CHAR_ATTACHMENT : public EDIT_BOX_ATTACHMENT {
public:
    ~IS_ALLOWABLE_CHAR_ATTACHMENT() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();

    bool is_valid(const STRING& text) const override;

    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

private:
    STRING allowable_characters;
    STRING disallowed_characters;
};

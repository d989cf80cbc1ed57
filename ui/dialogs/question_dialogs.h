#pragma once
#include "tqos/text/forward.h"
#include "ui/dialogs/dialog.h"

// The question and message dialogs. They handle no message of their own;
// they differ in their kind and keep the position their layout gives them.

// YES_NO_DIALOG ('yndg'): kind 3, 'yes ' and 'no  '.
class YES_NO_DIALOG : public DIALOG {
public:
    YES_NO_DIALOG();
    ~YES_NO_DIALOG() override;
    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
};

// OK_DIALOG ('okdl'): kind 1, 'ok  '. Cancelling accepts, so Escape does
// what Return does, whatever the kind.
class OK_DIALOG : public DIALOG {
public:
    OK_DIALOG();
    ~OK_DIALOG() override;
    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    void cancel() override;
};

// YES_NO_CANCEL_DIALOG ('yncd'): kind 4, 'yes ', 'no  ' and 'canc'.
class YES_NO_CANCEL_DIALOG : public DIALOG {
public:
    YES_NO_CANCEL_DIALOG();
    ~YES_NO_CANCEL_DIALOG() override;
    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
};

// The opening functions: the dialog is made through the class registry,
// the caller's event ids are bound to its buttons (an id of 0 binds
// nothing), it is shown, and it is returned at once; null when it could
// not be made or shown. The answer comes later as an event with the
// caller's id, marked 'dlev'.
YES_NO_DIALOG* ask_question(const STRING& title, const STRING& text, uint32_t yes_event, uint32_t no_event);
// 'nbtn' shows no button at all.
OK_DIALOG* show_ok_dialog(const STRING& title, const STRING& text, uint32_t reply);
YES_NO_CANCEL_DIALOG* show_yes_no_cancel_dialog(
    const STRING& title, const STRING& text, uint32_t yes_event, uint32_t no_event, uint32_t cancel_event);

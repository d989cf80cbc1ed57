#pragma once
#include "ui/dialogs/question_dialogs.h"

#include <cstdint>

// USERNAME_PASSWORD_DIALOG ('updl'): asks for a user name ('usrt') and a
// password ('pswt', a box that hides its text) with the layout "username
// password". Every message passing the dialog gains 'usrt'; only its
// answers (marked 'dlev') gain 'pswt', so the password travels nowhere
// else.
class USERNAME_PASSWORD_DIALOG : public DIALOG {
public:
    USERNAME_PASSWORD_DIALOG();
    ~USERNAME_PASSWORD_DIALOG() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    bool handle_message(uint32_t id, EVENT& event) override;
};

// SCREEN_RESIZE_DIALOG ('SRdg'): a yes/no dialog on which the user first
// moves ("a", "d", "w", "s"), then, after "j", sizes a rectangle, and
// after a second "j" confirms it. The 'yes ' button then answers the reply
// id with 'top ', 'left', 'heig' and 'widt'. Each step shows its own panel
// ('ulcP', 'lrcP', then 'ccCN' with the button row 'btns'). Sizes never go
// below 1.
class SCREEN_RESIZE_DIALOG : public YES_NO_DIALOG {
public:
    SCREEN_RESIZE_DIALOG();
    ~SCREEN_RESIZE_DIALOG() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    bool handle_message(uint32_t id, EVENT& event) override;

    // The rectangle to start from and the id of the yes answer.
    void start(const RECTANGLE& area, uint32_t reply);
    bool handle_key(EVENT& event);
    void show_step();

    int32_t get_step() const { return step; }
    RECTANGLE get_area() const;
    const EVENT& get_answer() const { return answer; }

private:
    void update_answer();
    void apply_geometry();
    CONTAINER* panel(int32_t index);

    CONTAINER* panels[4] = {};
    bool looked_up[4] = {};
    uint32_t reply_id = four_char_code("NULL");
    EVENT answer;
    int32_t top = 0;
    int32_t left = 0;
    int32_t height = 1;
    int32_t width = 1;
    int32_t step = 0;
};

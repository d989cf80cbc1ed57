#pragma once
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/string.h"
#include "ui/attachments/attachment.h"
#include "ui/screens/screen.h"
#include "ui/widgets/container.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// Shared by the toolkit's tests: widgets, containers and attachments that
// write down every event offered to them, and a current screen.

using OFFERS = std::vector<std::string>;

// What a logging handler writes for one offer: its name, and the id's four
// characters.
inline std::string offer_text(const std::string& name, uint32_t id)
{
    std::string text = name + ":";
    for (int shift = 24; shift >= 0; shift -= 8)
        text += char((id >> shift) & 0xFF);
    return text;
}

// Answers `answers` (when not 0); logs only ids of the `logged` set when
// it is given, so broadcasts the toolkit sends itself do not clutter.
template <typename BASE>
class LOGGING : public BASE {
public:
    LOGGING(std::string name, OFFERS& log, uint32_t answers = 0) : name(std::move(name)), log(&log), answers(answers) { }

    bool handle_message(uint32_t id, EVENT& event) override
    {
        if (logged.empty() || std::find(logged.begin(), logged.end(), id) != logged.end())
            log->push_back(offer_text(name, id));
        if (on_message)
            on_message(id, event);
        const bool own = BASE::handle_message(id, event);
        return (answers != 0 && id == answers) || (answers_own && own);
    }

    std::string name;
    OFFERS* log;
    uint32_t answers;
    bool answers_own = false;
    std::vector<uint32_t> logged;
    std::function<void(uint32_t, EVENT&)> on_message;
};

using LOGGING_WIDGET = LOGGING<WIDGET>;
using LOGGING_CONTAINER = LOGGING<CONTAINER>;

class LOGGING_ATTACHMENT : public ATTACHMENT {
public:
    LOGGING_ATTACHMENT(std::string name, OFFERS& log, uint32_t answers = 0)
        : name(std::move(name)), log(&log), answers(answers)
    {
    }

    bool handle_message(uint32_t id, EVENT& event) override
    {
        log->push_back(offer_text(name, id));
        ATTACHMENT::handle_message(id, event);
        return answers != 0 && id == answers && is_enabled();
    }
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override
    {
        if (code == four_char_code("grup")) {
            value = TYPED_VALUE(group);
            return true;
        }
        return ATTACHMENT::get_property(code, value);
    }

    std::string name;
    OFFERS* log;
    uint32_t answers;
    int32_t group = 0;
};

// The code of four characters given at run time.
inline uint32_t code_of(const char* text)
{
    return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 | uint32_t(uint8_t(text[2])) << 8
        | uint32_t(uint8_t(text[3]));
}

// A current screen for the life of the object.
struct SCOPED_SCREEN {
    SCOPED_SCREEN() { set_current_screen(&screen); }
    ~SCOPED_SCREEN()
    {
        screen.delete_pending_widgets();
        set_current_screen(nullptr);
        set_root_container(nullptr);
    }
    SCREEN screen;
};

// A plain widget with a size, for layout tests.
inline WIDGET* sized_widget(int16_t width, int16_t height, uint32_t id = WIDGET::NO_ID)
{
    WIDGET* widget = new WIDGET;
    widget->set_rectangle(RECTANGLE(0, 0, width, height));
    widget->set_id(id);
    return widget;
}

#pragma once
// A stand-in owner or reply target for the editor's widgets and dialogs: it
// notes the events that reach it, in order, and answers them all.
#include "tqos/properties/event.h"
#include "tqos/properties/property_value_list.h"
#include "ui/widgets/container.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class EVENT_NOTES : public CONTAINER {
public:
    EVENT_NOTES() = default;
    // Events of these ids are answered without a note (the mouse events a
    // child passes up).
    explicit EVENT_NOTES(std::vector<uint32_t> passed_over) : passed_over(std::move(passed_over)) { }

    // While the sender still lives, on_event runs what the test asks.
    bool handle_message(uint32_t id, EVENT& event) override
    {
        if (std::find(passed_over.begin(), passed_over.end(), id) != passed_over.end())
            return true;
        ids.push_back(id);
        events.push_back(event);
        if (on_event)
            on_event(id, event);
        return true;
    }
    // The last event noted; an empty list before the first.
    const PROPERTY_VALUE_LIST& last() const
    {
        static const PROPERTY_VALUE_LIST none;
        return events.empty() ? none : events.back();
    }

    std::vector<uint32_t> ids;
    std::vector<PROPERTY_VALUE_LIST> events;
    std::function<void(uint32_t, const EVENT&)> on_event;

private:
    std::vector<uint32_t> passed_over;
};

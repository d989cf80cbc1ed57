#pragma once
#include "database/editor/panel_framework/layout_child.h"
#include "database/editor/widget_class.h"
#include "ui/widgets/container.h"

#include <cstdint>

class PROPERTY_VALUE_LIST;

// PROGRESS_PANEL ('prgp'): the box on the editor screen that follows the
// database editor's load and save passes. Hidden until a pass reports; the
// reports arrive as the panel's property 'prgp' (the screen global of the
// same name, carried by the layout's global attachment):
//   'type'   opens a display: shown, titled "Saving Database" (0),
//            "Loading Database" (1) or "Progress", with 'text', 'maxv' and
//            'valu' applied as they come
//   'valu'   the bar's value; -1 one step on, never past the maximum
//   'maxv'   the bar's maximum
//   'text'   the step's line
//   nothing  the pass is over: hidden
// Only the first of these that a list holds is applied.
//
// Layout "progress panel": the titled box 'prgb', the text 'prgt' and the
// bar 'prog'.
class PROGRESS_PANEL : public CONTAINER {
public:
    static constexpr PROPERTY_CODE PROGRESS = four_char_code("prgp");
    static constexpr uint32_t BOX = four_char_code("prgb");
    static constexpr uint32_t STEP_TEXT = four_char_code("prgt");
    static constexpr uint32_t BAR = four_char_code("prog");

    TQ_WIDGET_CLASS(PROGRESS_PANEL)

    bool handle_message(uint32_t id, EVENT& event) override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    void apply_progress(const PROPERTY_VALUE_LIST& progress);

private:

    LAYOUT_CHILD<> box { BOX };
    LAYOUT_CHILD<> step_text { STEP_TEXT };
    LAYOUT_CHILD<> bar { BAR };
};

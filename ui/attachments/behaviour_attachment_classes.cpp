/*
 * Enters the behaviour attachments and edit box checks in the class registry, each through the
 * class info that its own class hands out, so a new class of this kind needs a line in the list
 * before data can name it.
 */
#include "ui/attachments/behaviour_attachment_classes.h"

#include "tqos/properties/class_registry.h"
#include "ui/attachments/flash_colour_attachment.h"
#include "ui/attachments/get_global_attachment.h"
#include "ui/attachments/get_setting_attachment.h"
#include "ui/attachments/is_allowable_char_attachment.h"
#include "ui/attachments/legal_filename_attachment.h"
#include "ui/attachments/line_up_attachment.h"
#include "ui/attachments/max_length_attachment.h"
#include "ui/attachments/moveable_attachment.h"
#include "ui/attachments/slide_out_attachment.h"

// The flashing colour first: the global attachments registered after it
// keep "get_property" and "set_property" for their own codes.
void register_behaviour_attachment_classes()
{
    FLASH_COLOUR_ATTACHMENT::class_info().register_class();
    GET_GLOBAL_ATTACHMENT::class_info().register_class();
    // Needs its own line although it derives from GET_GLOBAL_ATTACHMENT: it has a class code of
    // its own, 'tglb', and its own words for two of its flags.
    TEST_GLOBAL_ATTACHMENT::class_info().register_class();
    GET_SETTING_ATTACHMENT::class_info().register_class();
    IS_ALLOWABLE_CHAR_ATTACHMENT::class_info().register_class();
    LEGAL_FILENAME_ATTACHMENT::class_info().register_class();
    MAX_LENGTH_ATTACHMENT::class_info().register_class();
    SLIDE_OUT_ATTACHMENT::class_info().register_class();
    MOVEABLE_ATTACHMENT::class_info().register_class();
    LINE_UP_ATTACHMENT::class_info().register_class();
}

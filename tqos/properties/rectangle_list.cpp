#include "tqos/properties/rectangle_list.h"

RECTANGLE_LIST::~RECTANGLE_LIST() = default;

DISPLAY_REGION::~DISPLAY_REGION() = default;

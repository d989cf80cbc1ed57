/*
 * Defines the rectangle list's destructor; the inherited array does the rest.
 */
#include "tqos/properties/rectangle_list.h"

RECTANGLE_LIST::~RECTANGLE_LIST() = default;

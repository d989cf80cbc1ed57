/*
 * Gives FILTERABLE its virtual destructor, so deletion through the base works.
 */
#include "database/code/filterable.h"

FILTERABLE::~FILTERABLE() = default;

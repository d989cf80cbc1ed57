/*
 * Builds a removed record, handing the unique id to the base.
 */
#include "database/code/records/world/removed_record.h"

REMOVED_RECORD::REMOVED_RECORD(int32_t unique_id, const STRING& name) : DATABASE_RECORD(unique_id), name(name) { }

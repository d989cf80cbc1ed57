#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/records/competitions/fixture_record.h"
#include "database/code/records/people/position_weightings.h"

// The one definition of each container instance over the database's own
// classes, declared `extern template` in their headers (the levels as in
// tqos/containers/container_instances.cpp).

#define TQ_DEFINITION

TQ_ARRAY_LEVEL(TQ_DEFINITION, int32_t, DATABASE_RECORD*);
TQ_BASE_DEL_ARRAY_LEVEL(TQ_DEFINITION, int32_t, DATABASE_RECORD*);
TQ_DEL_STEP_ARRAY_LEVELS(TQ_DEFINITION, int32_t, 50, DATABASE_RECORD*); // RECORD_ARRAY
TQ_STEP_ARRAY_LEVELS(TQ_DEFINITION, int32_t, 50, DATABASE_RECORD*);     // PEER_RECORD_ARRAY
TQ_STEP_ARRAY_LEVELS(TQ_DEFINITION, int32_t, 500, DATABASE_RECORD*);    // the records of a record message

TQ_ARRAY_LEVEL(TQ_DEFINITION, int8_t, DATABASE_TABLE_BASE*);
TQ_STEP_ARRAY_LEVELS(TQ_DEFINITION, int8_t, 1, DATABASE_TABLE_BASE*); // TABLE_REGISTRY

TQ_ARRAY_LEVEL(TQ_DEFINITION, int32_t, ACTUAL_PLAYER*);
TQ_STEP_ARRAY_LEVELS(TQ_DEFINITION, int32_t, 50, ACTUAL_PLAYER*); // ACTUAL_PLAYER_LIST

TQ_ARRAY_LEVEL(TQ_DEFINITION, int32_t, FIXTURE_RECORD*);
TQ_BASE_DEL_ARRAY_LEVEL(TQ_DEFINITION, int32_t, FIXTURE_RECORD*);
TQ_DEL_STEP_ARRAY_LEVELS(TQ_DEFINITION, int32_t, 50, FIXTURE_RECORD*); // FIXTURE_TABLE

TQ_ARRAY_LEVEL(TQ_DEFINITION, int8_t, BASE_PLAYING_DATA*);
TQ_BASE_DEL_ARRAY_LEVEL(TQ_DEFINITION, int8_t, BASE_PLAYING_DATA*);
TQ_DEL_STEP_ARRAY_LEVELS(TQ_DEFINITION, int8_t, 15, BASE_PLAYING_DATA*); // POSITION_WEIGHTINGS

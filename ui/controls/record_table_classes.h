#pragma once

// Registers the record table with its headings and cells, the edit box,
// the pop-up button and the progress bar with the class registry.
void register_record_table_classes();

#pragma once

// Registers the filter widgets (the filter table, panel and dialogs) and
// their skin property names.
void register_filter_widget_classes();

/*
 * Registers the seven concrete widget classes with the class registry. CHART and BAR_CHART are
 * missing from the list because they are abstract and have no class_info of their own.
 */
#include "ui/charts/chart_classes.h"

#include "tqos/properties/class_registry.h"
#include "ui/charts/bar_chart.h"
#include "ui/charts/graph.h"
#include "ui/charts/possession_bar.h"
#include "ui/charts/stacked_bar_chart.h"

void register_chart_classes()
{
    VERTICAL_BAR_CHART::class_info().register_class();
    HORIZONTAL_BAR_CHART::class_info().register_class();
    HORIZONTAL_STACKED_BAR_CHART::class_info().register_class();
    HORIZONTAL_PERCENTAGE_BAR::class_info().register_class();
    HORIZONTAL_COMPARISON_BAR::class_info().register_class();
    POSSESSION_BAR::class_info().register_class();
    GRAPH::class_info().register_class();
}

#pragma once
// The chart, possession bar and graph classes, for headers that only name
// them.

class CHART;
class BAR_CHART;
class VERTICAL_BAR_CHART;
class HORIZONTAL_BAR_CHART;
class STACKED_BAR_CHART;
class HORIZONTAL_STACKED_BAR_CHART;
class HORIZONTAL_PERCENTAGE_BAR;
class HORIZONTAL_COMPARISON_BAR;
class POSSESSION_BAR;
class GRAPH;

#pragma once

// Registers the chart widgets, the possession bar and the graph, which
// skins create by name, with the property words they add.
void register_chart_classes();

#pragma once
// The widget classes, for headers that only name them.

class WIDGET;
class CONTAINER;
class WIDGET_LIST;
class WIDGET_ITERATOR;
class NAVIGATION_LEGEND;
struct XBOX_NAVIGATION_ACTION;
class GROUP_BOX;
class WIDGET_TRANSITION;
class PLAIN_BOX;
class BORDERED_BOX;
class TITLED_BOX;

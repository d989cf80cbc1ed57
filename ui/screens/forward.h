#pragma once
// The screen system's class names, for headers that only name them.

class SCREEN;
class SCREEN_CLIENT;
class SCREEN_STATE_IMP;
class SCREEN_STATE_LIST;
class SCREEN_SERVER;
class DRAG_RECORD;
class NEXT_WIDGET_FINDER;
struct SCREEN_FACTORY_CALL;
struct SCREEN_TIMINGS;

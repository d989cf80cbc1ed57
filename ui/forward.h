#pragma once
// The toolkit's class names, for headers that only name them.

class EVENT_HANDLER;
class SCREEN_CLIENT_MANAGER;

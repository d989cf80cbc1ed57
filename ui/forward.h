#pragma once
// The toolkit's class names, for headers that only name them.

class EVENT_HANDLER;
class ATTACHABLE_EVENT_HANDLER;
class ATTACHMENT;
class SCREEN;
class SCREEN_CLIENT_MANAGER;

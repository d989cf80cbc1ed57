#pragma once
// The skin classes, for headers that only name them.

class SKIN;
class APPEARANCE;
class COMPOSITE_IMAGE;

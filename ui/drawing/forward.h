#pragma once
// The drawing classes, for headers that only name them. IMAGE_BASE and
// IMAGE are the system layer's (tqos/system/forward.h), COLOUR the typed
// properties' (tqos/properties/forward.h).

class IMAGE_IMPORTER;
class IMAGE_IMPORTER_PNG;
class IMAGE_IMPORTER_RGN;
class IMAGE_IMPORTER_JPEG;
class IMAGE_IMPORTER_GIF;
class IMAGE_IMPORTER_PCX;
class IMAGE_IMPORTER_WBMP;

class RESOURCE_IMP;
class PICTURE_RESOURCE_IMP;
class TEXT_RESOURCE_IMP;
class FONT_RESOURCE_IMP;
class RESOURCE_PROXY;
class PICTURE_PROXY;
class TEXT_PROXY;
class FONT_PROXY;

#pragma once
// The printing classes, for headers that only name them.

class PRINT_MANAGER;

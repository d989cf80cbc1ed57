#pragma once

// The class names of the filter framework, for headers that only name them.

class FILTERABLE;
class FILTER_CONTEXT;
class FILTER_CONTEXT_CACHE;
class FILTER_RULE;
class FILTER_RULE_LIST;
class RULE_FINDER;
class FILTER;
class FILTER_COMPARE_RULE;
class FILTER_LIST;
class LIST_OF_FILTER_LISTS;
struct FILTER_READ_ERROR;

#pragma once

#include <memory>
#include <vector>

class Filter;
class FilterCommon;

// The registered filters in strip order, each reading the tables through
// common; "Clean&Clear" third when withCleanAndClear.
std::vector<std::unique_ptr<Filter>> makeFilterCatalogue(const std::unique_ptr<FilterCommon> *common,
                                                         bool withCleanAndClear);
std::unique_ptr<Filter> makeCleanAndClearFilter(const std::unique_ptr<FilterCommon> *common);

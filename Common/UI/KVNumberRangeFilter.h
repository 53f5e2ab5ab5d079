#pragma once
// KVNumberRangeFilter: the input filter of a dialog entry that takes a whole number in a range.

#include <string>

// Accepts a decimal whole number (an optional minus sign, then digits, nothing else) from minimum to
// maximum, both included. Used as the filter of a KVStringQuestion.
class KVNumberRangeFilter {
public:
    KVNumberRangeFilter(int minimum, int maximum) : mMinimum(minimum), mMaximum(maximum) {}

    bool operator()(const std::string& entry) const;

private:
    int mMinimum;
    int mMaximum;
};

#pragma once
// KVReportingValue<T>: a number or colour attribute of a list item that can report its changes.

#include "Common/Notify/KVAttributeValue.h"

// The shared number and colour values store silently through SetValue; a list item changes its
// page goal and colour through Change, which stores and then reports, so that the boards showing
// the item redraw it. Callers that know only KVAttributeValue<T> still find the value.
template <class T>
class KVReportingValue final : public KVAttributeValue<T> {
public:
    // Stores the value, then reports the change to the value's delegate.
    void Change(const T& value) {
        this->SetValue(value);
        this->ReportChange();
    }
};

#pragma once
// KMUsageContext: usage events named after the part of the interface that has the focus.

#include <string>

namespace KMUsageContext {

// Reports the name followed by the focus's context (a board's control gives "Board", else what
// the key window's class names between "KM" and "Window": "Script" in a script window), with
// the category and no value.
void TrackContextEvent(const std::string& name, const std::string& category);

}  // namespace KMUsageContext

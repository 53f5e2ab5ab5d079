#pragma once
// KVCheckBackupCount: the range check of the number of backups to keep.

#include <cstdint>
#include <string>

// Whether the count lies in minimum..maximum; when it does not, tells the user so in an alert
// ("Enter a number of backups between 1 and 1000.") with a single "OK" button.
bool KVCheckBackupCount(std::int32_t count, std::int32_t minimum, std::int32_t maximum);

// The alert's message for the range.
std::string KVBackupCountMessage(std::int32_t minimum, std::int32_t maximum);

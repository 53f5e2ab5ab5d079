#pragma once
// What the files of KVSPCommandHndlr share: the string list, the usage events, the services and
// the alerts.

#include <string>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Strings/KVStringID.h"
#include "Common/UI/KVDialogUtils.h"
#include "script/Document/KVSPCommandServices.h"

namespace KVSPCommandSteps {

inline constexpr const char* kStringList = "Korvel";

inline std::string Localized(int index) {
    return KVStringID(index, kStringList).GetString();
}

inline void Track(const char* event) {
    KVUsageAnalytics::TrackEvent(event, std::string(), std::string());
}

inline KVSPCommandServices& Services() {
    return KVSPCommandServices::GetInstance();
}

// Whether the user confirmed a two-button alert (its first button).
inline bool Confirm(const std::string& message, const std::string& informative, KVDialogType::Role role) {
    return KVDialogUtils::Alert(message, informative, KVDialogUtils::kAlertKindQuestion,
                                KVDialogType::Get(role)) == 0;
}

}  // namespace KVSPCommandSteps

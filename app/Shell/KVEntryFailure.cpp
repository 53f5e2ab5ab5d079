#include "app/Shell/KVEntryFailure.h"

#include <ostream>

#include "Common/Core/KVException.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/UI/KVDialogUtils.h"

KVEntryFailure KVEntryFailure::Describe(const std::exception_ptr& failure) {
    try {
        if (failure) std::rethrow_exception(failure);
    } catch (const KVException& error) {
        return {"A problem was encountered while running Korvel: " + error.GetMessage(), "kv", error.what()};
    } catch (const std::exception& error) {
        return {"A problem was encountered while running Korvel.", "std", error.what()};
    } catch (...) {
        // Anything else thrown is only named as unknown; the report is the process's last act.
    }
    return {"An unknown problem was encountered while running Korvel.", "", "unknown"};
}

int KVEntryFailure::Report(const std::exception_ptr& failure, std::ostream& errorStream) {
    const KVEntryFailure description = Describe(failure);
    // The text goes out first: it is the one report that cannot fail in turn.
    errorStream << description.text << '\n';
    errorStream.flush();
    try {
        KVUsageAnalytics::TrackEvent(kEventName, description.category, description.value);
        KVDialogUtils::Alert(description.text, std::string());
    } catch (const std::exception& error) {
        // The process ends with its status all the same; say why the report was cut short.
        errorStream << "The problem could not be reported further: " << error.what() << '\n';
        errorStream.flush();
    }
    return kExitStatus;
}

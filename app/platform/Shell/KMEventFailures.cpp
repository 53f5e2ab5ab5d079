#include "app/platform/Shell/KMEventFailures.h"

#include <QCoreApplication>

#include <iostream>
#include <new>
#include <utility>

#include "Common/Core/KVLogStream.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/UI/KVDialogUtils.h"
#include "app/Shell/KVEntryFailure.h"
#include "app/platform/Shell/KMKorvelApplication.h"

namespace {

int gMemoryFailures = 0;
bool gReporting = false;  // a report's alert turns the event loop, where another may fail

KMEventFailures::Ending& InstalledEnding() {
    static KMEventFailures::Ending ending;
    return ending;
}

bool IsMemoryFailure(const std::exception_ptr& failure) {
    try {
        if (failure) std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return true;
    } catch (...) {
    }
    return false;
}

// Offers each changed document for saving, then ends the program; a cancelled question leaves it
// running.
void EndAfterOfferingToSave(const std::string& text) {
    KVDialogUtils::Alert(text, KMEventFailures::kEndingText, KVDialogUtils::kAlertKindCritical);
    if (!KMKorvelApplication::CloseDocumentWindows()) {
        gMemoryFailures = 0;  // the writer chose to go on
        return;
    }
    if (const KMEventFailures::Ending& ending = InstalledEnding()) {
        ending();
    } else {
        QCoreApplication::exit(KVEntryFailure::kExitStatus);
    }
}

}  // namespace

void KMEventFailures::Report(const std::exception_ptr& failure) {
    const KVEntryFailure description = KVEntryFailure::Describe(failure);
    std::cerr << description.text << " (" << description.value << ")\n";
    std::cerr.flush();
    if (gReporting) return;  // told already; the first report's alert is still open
    gReporting = true;
    try {
        KVLogStream::Log(description.text + " " + description.value);
        KVUsageAnalytics::TrackEvent(KVEntryFailure::kEventName, description.category, description.value);
        if (IsMemoryFailure(failure) && ++gMemoryFailures >= kMemoryFailuresToEnd) {
            EndAfterOfferingToSave(description.text);
        } else {
            KVDialogUtils::Alert(description.text, kGoingOnText, KVDialogUtils::kAlertKindWarning);
        }
    } catch (...) {
        // The report failed in turn: the program goes on all the same.
        std::cerr << "The problem could not be reported further.\n";
    }
    gReporting = false;
}

KMEventFailures::Ending KMEventFailures::SetEnding(Ending ending) {
    return std::exchange(InstalledEnding(), std::move(ending));
}

void KMEventFailures::Reset() {
    gMemoryFailures = 0;
    gReporting = false;
}

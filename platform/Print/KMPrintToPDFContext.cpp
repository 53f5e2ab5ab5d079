/*
 * Drives the base context one way, from begun through open to finished. The base's BeginDocument
 * runs at most once, and its EndDocument only from FinishOutput.
 */
#include "platform/Print/KMPrintToPDFContext.h"

#include <memory>

#include "Common/Print/KVPrintErrorReporter.h"
#include "platform/Print/KMPrintInfo.h"

KMPrintToPDFContext::KMPrintToPDFContext(const KMPrintInfo& info, const QString& targetPath)
    : KMPrintContext(std::make_shared<KMPrintInfo>(info)) {
    // The base was given a copy, so the caller's settings keep their destination.
    GetPrintInfo()->SetDestination(KMPrintInfo::Destination::kFile);
    GetPrintInfo()->SetOutputFile(targetPath);
}

KMPrintToPDFContext::~KMPrintToPDFContext() {
    // A file nobody finished is finished here; the user hears when that fails.
    if (mOpen && !mFinished && !FinishOutput()) KVPrintErrorReporter::Report();
}

bool KMPrintToPDFContext::BeginDocument(const std::string& title) {
    if (!mBegun) {
        // Set before the attempt, so an opening that failed is not tried again.
        mBegun = true;
        mOpen = KMPrintContext::BeginDocument(title);
    }
    return mOpen && !mFinished;
}

bool KMPrintToPDFContext::EndDocument() {
    return mOpen && !mFinished;
}

bool KMPrintToPDFContext::FinishOutput() {
    if (mFinished) return mFinishedWell;
    mFinished = true;
    mFinishedWell = mOpen && KMPrintContext::EndDocument();
    return mFinishedWell;
}

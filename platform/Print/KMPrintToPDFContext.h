#pragma once
// KMPrintToPDFContext: a print context that writes several jobs into one PDF file.

#include <QString>

#include "platform/Print/KMPrintContext.h"

// Its own copy of the settings goes to a file: the first BeginDocument opens the PDF file and
// every later one answers whether it is still open, so the title page and the script (or any
// series of jobs) follow each other in one file; EndDocument ends nothing. FinishOutput (or the
// destructor, telling the user through KVPrintErrorReporter when it fails) completes the file.
class KMPrintToPDFContext : public KMPrintContext {
public:
    // `info` is copied (not null); `targetPath` is the PDF file to write.
    KMPrintToPDFContext(const KMPrintInfo& info, const QString& targetPath);
    ~KMPrintToPDFContext() override;

    bool BeginDocument(const std::string& title) override;
    // True while the file is open (or was never begun); the file stays open.
    bool EndDocument() override;
    bool PrintsToFile() override { return true; }
    // Ends the file; false when it could not be written completely (or never began).
    bool FinishOutput() override;

    bool HasBegun() const { return mBegun; }

private:
    bool mBegun = false;
    bool mOpen = false;
    bool mFinished = false;
    bool mFinishedWell = false;
};

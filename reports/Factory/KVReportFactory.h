#pragma once
// KVReportFactory: shows a report's option dialog and runs a report into a new window.

#include <memory>
#include <string>

#include "Common/Core/KVAbstractSingleton.h"
#include "Common/Notify/KVNotificationNames.h"

class KVFolioDocument;
class KVFolioText;
class KVReportImp;
class KVReportPrefs;
class KVSPDocument;
class KVWindow;

// The process-wide report factory; the platform installs the instance that shows the sheets and
// makes the report documents. Running a report is the same everywhere: the factory makes the
// report document (a screenplay for the script report in screenplay form, a text document
// otherwise), gives it the source window's frame, has the generator write into it under the
// "document is being opened" bracket while the source does not redraw, titles its window after
// the source and the report, and shows the start of the report. Main thread only.
class KVReportFactory : public KVAbstractSingleton<KVReportFactory> {
public:
    static constexpr const char* kBeingOpened = KVNotificationNames::kDocumentBeingOpened;
    static constexpr const char* kFinishedOpening = KVNotificationNames::kDocumentFinishedOpening;

    // A new report document and the text of its window (both null when none was made).
    struct ReportDocument {
        KVFolioDocument* document = nullptr;
        KVFolioText* text = nullptr;
    };

    ~KVReportFactory() override = default;

    // Shows the kind's option dialog as a sheet on the window; nothing for a kind without one.
    virtual void ShowReportDialog(int kind, KVWindow* window, KVSPDocument& document) = 0;
    virtual ReportDocument CreateTextReportDocument() = 0;
    virtual ReportDocument CreateScriptReportDocument() = 0;

    // The document kind the report needs, made by the two above.
    ReportDocument CreateReportDocument(int kind, KVReportPrefs& prefs);
    // Runs the report of the kind over the source into a new document window; returns when the
    // report is complete. A generator that fails ends the run (the exception leaves through here)
    // with the window left holding what was written.
    void RunReport(KVFolioDocument& source, int kind, const std::shared_ptr<KVReportPrefs>& prefs);

    // The generator of the kind (null for a kind whose generator does not exist yet).
    static std::shared_ptr<KVReportImp> MakeReport(int kind, KVFolioText& source, KVFolioText* report,
                                                   const std::shared_ptr<KVReportPrefs>& prefs,
                                                   const std::string& sourceTitle);
    // Runs the generator between "document is being opened" and "document has finished opening".
    static void GenerateReport(KVReportImp& report);
    // The report window's title: the source title without its extension, " - ", the report name.
    static std::string MakeWindowTitle(const std::string& sourceTitle, const std::string& reportName);
};

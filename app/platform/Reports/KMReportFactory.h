#pragma once
// KMReportFactory: the Linux report factory: the option sheets and the report documents.

#include "reports/Factory/KVReportFactory.h"

// Shows the report sheets over the script window and makes the report documents as blank text or
// screenplay documents of the document controller, shown in windows of their own.
class KMReportFactory : public KVReportFactory {
public:
    // Installs the factory as the process's.
    static void Install();

    void ShowReportDialog(int kind, KVWindow* window, KVSPDocument& document) override;
    ReportDocument CreateTextReportDocument() override;
    ReportDocument CreateScriptReportDocument() override;
};

#pragma once
// KVScriptReportDialog: the script report's options: the elements included, screenplay or text, the font.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "reports/Dialogs/KVReportDialog.h"

class KVScriptReportPrefs;

class KVScriptReportDialog : public KVReportDialog {
public:
    // Each element of the script by name, and whether it is included.
    using ElementCheckList = std::vector<std::pair<std::string, bool>>;

    explicit KVScriptReportDialog(KVSPDocument& document);
    ~KVScriptReportDialog() override;

    void InitDialog() override;
    void SavePrefs() override;
    std::shared_ptr<KVReportPrefs> GetPrefs() override;

    virtual void SetElementList(const ElementCheckList&) {}
    // 0: a screenplay document, 1: a text document.
    virtual void SetReportFormat(int) {}
    virtual std::vector<std::string> GetSelectedElements() { return {}; }
    virtual bool IsReportFormatScript() { return false; }

    void FillElementList();
    void ShowReportFormat();

private:
    std::shared_ptr<KVScriptReportPrefs> mPrefs;
};

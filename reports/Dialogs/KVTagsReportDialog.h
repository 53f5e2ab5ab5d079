#pragma once
// KVTagsReportDialog: the tags report's options: by scene or by tag, and in the by-tag layout
// whether the scene headings are listed. The report has no font choice.

#include <memory>

#include "reports/Dialogs/KVReportDialog.h"

class KVTagsReportPrefs;

class KVTagsReportDialog : public KVReportDialog {
public:
    static constexpr int kByScene = 1;
    static constexpr int kByTag = 2;

    explicit KVTagsReportDialog(KVSPDocument& document);
    ~KVTagsReportDialog() override;

    void InitDialog() override;
    void SavePrefs() override;
    std::shared_ptr<KVReportPrefs> GetPrefs() override;

    // No font is listed or chosen.
    void AddFontName(const std::string&) final {}
    void SelectFontName(const std::string&) final {}
    std::string GetSelectedFontName() final { return {}; }

    virtual int GetReportFormat() { return kByScene; }
    virtual void SetReportFormat(int) {}
    virtual bool GetIncludeSceneHeadings() { return false; }
    virtual void SetIncludeSceneHeadings(bool) {}

private:
    std::shared_ptr<KVTagsReportPrefs> mPrefs;
};

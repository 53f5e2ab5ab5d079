#pragma once
// KVScriptNoteReportDialog: the script-note report's options: the note types and columns included,
// the sort and the font.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "reports/Dialogs/KVReportDialog.h"

class KVScriptNoteReportPrefs;

class KVScriptNoteReportDialog : public KVReportDialog {
public:
    // Each entry by its text, and whether it is ticked.
    using CheckList = std::vector<std::pair<std::string, bool>>;

    explicit KVScriptNoteReportDialog(KVSPDocument& document);
    ~KVScriptNoteReportDialog() override;

    void InitDialog() override;
    void SavePrefs() override;
    std::shared_ptr<KVReportPrefs> GetPrefs() override;

    // The note types of the script with a check column.
    virtual void SetTypeList(const CheckList&) {}
    virtual CheckList GetTypeList() { return {}; }
    // The seven column boxes, in column order (an empty list sets nothing).
    virtual void SetFieldList(const CheckList&) {}
    virtual CheckList GetFieldList() { return {}; }
    // Selects the sort item with the title (none when no item has it); the selected title, empty
    // when none is selected.
    virtual void SelectSort(const std::string&) {}
    virtual std::string GetSelectedSort() { return {}; }

    // The note types the script's notes have recorded, in their order.
    std::vector<std::string> GetNoteTypes() const;

private:
    std::shared_ptr<KVScriptNoteReportPrefs> mPrefs;
    bool mFontsFilled = false;
};

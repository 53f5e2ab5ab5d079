#pragma once
// KVReportDialog: the logic every report option dialog shares; KVReportDialogHasSortCombo: that of
// the dialogs with a sort pop-up.

#include <memory>
#include <string>
#include <vector>

class KVReportPrefs;
class KVSPDocument;

// A report's option dialog over the document the report is made from (borrowed). The dialog owns
// the report's preference object (loaded when the dialog is made) and shares it with the report
// run on OK; the stored record is written when the last owner lets it go. The platform half
// implements the control operations; here they do nothing (getters answer empty). Main thread.
class KVReportDialog {
public:
    KVReportDialog(int kind, KVSPDocument& document) : mKind(kind), mDocument(document) {}
    KVReportDialog(const KVReportDialog&) = delete;
    KVReportDialog& operator=(const KVReportDialog&) = delete;
    virtual ~KVReportDialog() = default;

    // Writes the controls into the preferences and runs the report into a new window; returns
    // when the report is complete.
    virtual void OnOK();
    // Fills every control from the preferences.
    virtual void InitDialog() = 0;
    virtual void AddFontName(const std::string&) {}
    virtual void SelectFontName(const std::string&) {}
    // The selected font's title; empty when none is selected.
    virtual std::string GetSelectedFontName() { return {}; }
    // Writes every control into the preferences.
    virtual void SavePrefs() = 0;
    virtual std::shared_ptr<KVReportPrefs> GetPrefs() = 0;

    // Lists every family of the font table in its order, then selects the name (a name not in
    // the table selects none).
    void FillFontCombo(const std::string& selected);

    int GetKind() const { return mKind; }
    KVSPDocument& GetDocument() const { return mDocument; }

private:
    int mKind;
    KVSPDocument& mDocument;
};

// The sort pop-up of a report dialog: a sort is stored as the displayed title of its item.
class KVReportDialogHasSortCombo {
public:
    virtual ~KVReportDialogHasSortCombo() = default;
    virtual void AddSortItem(const std::string&) {}
    virtual void SelectSortItem(const std::string&) {}
    // The selected item's title; empty when none is selected.
    virtual std::string GetSelectedSortItem() { return {}; }
    // Adds the items in order, then selects the title (a title not among them selects none).
    void FillSortCombo(const std::vector<std::string>& items, const std::string& selected);
};

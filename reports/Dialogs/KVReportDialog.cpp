/*
 * Holds the steps the report dialogs have in common: confirming, and filling the font and sort
 * pop-ups.
 */
#include "reports/Dialogs/KVReportDialog.h"

#include "Common/Fonts/KVFontTable.h"
#include "reports/Factory/KVReportFactory.h"
#include "script/Document/KVSPDocument.h"

void KVReportDialog::OnOK() {
    // Comes before the run because the report reads this same preference object and would
    // otherwise see the values from before the user's edits.
    SavePrefs();
    std::shared_ptr<KVReportPrefs> prefs = GetPrefs();
    KVReportFactory::GetInstance().RunReport(mDocument, mKind, prefs);
}

void KVReportDialog::FillFontCombo(const std::string& selected) {
    const KVFontTable& table = KVFontTable::GetInstance();
    for (int position = 0; position < table.GetCount(); ++position)
        if (const KVFontTable::Entry* entry = table.GetItem(position)) AddFontName(entry->name);
    // Selection goes by name, so the names have to be listed first.
    SelectFontName(selected);
}

void KVReportDialogHasSortCombo::FillSortCombo(const std::vector<std::string>& items,
                                               const std::string& selected) {
    for (const std::string& item : items) AddSortItem(item);
    SelectSortItem(selected);
}

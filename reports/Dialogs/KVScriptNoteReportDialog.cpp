/*
 * Presents note types and columns as tick lists, while the preferences store only the unticked
 * entries. InitDialog turns the stored exclusions into ticks and SavePrefs turns the cleared ticks
 * back into exclusions, so a type or column not seen before starts out ticked. Types are matched
 * by lookup, columns by a single ordered walk.
 */
#include "reports/Dialogs/KVScriptNoteReportDialog.h"

#include <algorithm>

#include "reports/Factory/KVReportKinds.h"
#include "reports/Notes/KVScriptNoteReport.h"
#include "reports/Prefs/KVScriptNoteReportPrefs.h"
#include "script/Document/KVSPDocument.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Text/KVSPText.h"

KVScriptNoteReportDialog::KVScriptNoteReportDialog(KVSPDocument& document)
    : KVReportDialog(KVReportKinds::kScriptNoteReport, document),
      mPrefs(std::make_shared<KVScriptNoteReportPrefs>()) {}

KVScriptNoteReportDialog::~KVScriptNoteReportDialog() = default;

std::vector<std::string> KVScriptNoteReportDialog::GetNoteTypes() const {
    // The cast gives null when the document has no text or one of another kind; the type list is
    // then empty, and saving stores no excluded types.
    auto* text = dynamic_cast<KVSPText*>(GetDocument().GetFolioText());
    if (!text) return {};
    std::vector<std::string> types;
    // Drops empty names and repeats but keeps first-seen order: "Plot", "", "Plot", "Cast" becomes
    // "Plot", "Cast".
    for (const std::string& type : text->GetScriptNoteMgr().GetNoteTypes())
        if (!type.empty() && std::find(types.begin(), types.end(), type) == types.end())
            types.push_back(type);
    return types;
}

void KVScriptNoteReportDialog::InitDialog() {
    // FillFontCombo adds names without clearing the list, so a repeated InitDialog would add every
    // font again. The font selection is likewise made only the first time.
    if (!mFontsFilled) {
        FillFontCombo(mPrefs->GetFontName());
        mFontsFilled = true;
    }
    const std::vector<std::string> excludedTypes = mPrefs->GetExcludedNoteTypes();
    CheckList types;
    for (const std::string& type : GetNoteTypes())
        types.emplace_back(
            type, std::find(excludedTypes.begin(), excludedTypes.end(), type) == excludedTypes.end());
    SetTypeList(types);
    // The stored columns are met in column order: each column is compared with the next entry
    // not yet matched only.
    const std::vector<std::string> excludedFields = mPrefs->GetExcludedColumns();
    // With columns A, B, C and B, C stored, A stays ticked, B matches and advances the cursor,
    // then C matches. Stored as C, B, only C would be unticked, so the stored order matters.
    auto cursor = excludedFields.begin();
    CheckList fields;
    for (const std::string& field : KVScriptNoteReport::GetFieldNames()) {
        const bool unticked = cursor != excludedFields.end() && *cursor == field;
        if (unticked) ++cursor;
        fields.emplace_back(field, !unticked);
    }
    SetFieldList(fields);
    SelectSort(mPrefs->GetSortOrder());
}

void KVScriptNoteReportDialog::SavePrefs() {
    const CheckList fields = GetFieldList();
    const CheckList types = GetTypeList();
    const std::vector<std::string> scriptTypes = GetNoteTypes();
    // Only types the script has now are written.
    std::vector<std::string> excludedTypes;
    // If "Old" and "Plot" were excluded and the script now has only "Plot" and "Cast", leaving
    // "Plot" unticked stores "Plot" alone, and "Old" is forgotten. As GetNoteTypes has no repeats,
    // an unticked entry is written at most once.
    for (const auto& [type, ticked] : types)
        if (!ticked)
            for (const std::string& present : scriptTypes)
                if (present == type) excludedTypes.push_back(present);
    // Collected in the order GetFieldList returns, which has to be column order for the walk in
    // InitDialog to match every entry.
    std::vector<std::string> excludedFields;
    for (const auto& [field, ticked] : fields)
        if (!ticked) excludedFields.push_back(field);
    mPrefs->SetFontName(GetSelectedFontName());
    mPrefs->SetExcludedNoteTypes(excludedTypes);
    mPrefs->SetExcludedColumns(excludedFields);
    mPrefs->SetSortOrder(GetSelectedSort());
}

std::shared_ptr<KVReportPrefs> KVScriptNoteReportDialog::GetPrefs() {
    return mPrefs;
}

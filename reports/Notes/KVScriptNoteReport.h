#pragma once
// KVScriptNoteReport: the script notes of a screenplay, one block per note, in a chosen order and
// with a chosen set of columns.

#include <cstdint>
#include <string>
#include <vector>

#include "script/Notes/KVScriptNote.h"

#include "reports/Framework/KVReportImp.h"

class KVScriptNoteReportPrefs;

// Writes one note a step: a heading line (name, type, scene, page), the creation and modification
// times and the note's text, each part only when its column is included and the note's type is
// not left out. The notes belong to the source's note manager; the order is chosen by the sort
// text, equal keys keeping the notes' id order. The notes are copied when the report starts.
class KVScriptNoteReport : public KVReportImp {
public:
    // The column names, in column order, as the preferences keep the excluded ones.
    static const std::vector<std::string>& GetFieldNames();
    // The sort texts the report knows, in the order the sheet lists them.
    static const std::vector<std::string>& GetSortItems();
    // Whether a sorts before b under the sort text (any unknown text sorts by modification time).
    static bool SortsBefore(const std::string& sortOrder, const KVScriptNote& a, const KVScriptNote& b);

    // The preferences must be a KVScriptNoteReportPrefs; the report text may be null.
    KVScriptNoteReport(const std::string& sourceTitle, KVFolioText& source, KVFolioText* report,
                       KVReportPrefs& prefs);
    ~KVScriptNoteReport() override;

    bool DoReportStep(std::int32_t& position) override;
    std::int32_t GetStepCount() override;
    std::string GetReportName() const override;
    std::string GetProgressText() const override;
    std::string GetTitleSuffix() const override;

    // Copies of the notes in report order (made by the first step).
    const std::vector<KVScriptNote*>& GetNotes() const { return mNotes; }

private:
    void BuildNoteList();
    void FindNotes();
    bool IsFieldIncluded(int index) const;
    bool IsTypeIncluded(const std::string& type) const;
    void WriteNote(const KVScriptNote& note);

    KVScriptNoteReportPrefs* mNotePrefs;
    std::vector<KVScriptNote*> mNotes;
    std::vector<KVScriptNote> mCopies;
    bool mBuilt = false;
};

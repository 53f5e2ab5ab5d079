/*
 * Writes a script's notes into a report, one note per step, with the fields and note types the
 * preferences leave in. The constructor brings the note table up to date and expands dual
 * dialogues, which the destructor puts back. The first step writes the title and builds the note
 * list: the notes are put in order, then copied, and mNotes is pointed at the copies. From then on
 * the position passed between steps is an index into that list, not a text offset.
 */
#include "reports/Notes/KVScriptNoteReport.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <tuple>

#include "Common/Core/KVUnitConversion.h"
#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringIDs.h"
#include "FolioText/Text/KVFolioText.h"
#include "reports/Prefs/KVScriptNoteReportPrefs.h"
#include "script/Notes/KVScriptNote.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Text/KVSPText.h"

namespace ids = KVStrings::Korvel;

namespace {

// The values matter: IsFieldIncluded derives a column name's index from them. kBefore and kLineEnd
// stand for line breaks and have no name of their own.
enum Field {
    kBefore = 0,
    kName,
    kType,
    kScene,
    kPage,
    kLineEnd,
    kCreated,
    kModified,
    kText,
};

std::string Lower(const std::string& text) {
    KVString lowered(text);
    lowered.ToLower();
    return lowered.ToStdString();
}

// The number the text starts with; -1 when it starts with none.
long LeadingNumber(const std::string& text) {
    // "12A" gives 12 and "A12" gives -1, so texts without a leading number sort ahead of the
    // numbered ones.
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) return -1;
    long value = 0;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        value = std::min(value * 10 + (c - '0'), 1'000'000'000L);
    }
    return value;
}

std::string DateText(const boost::posix_time::ptime& time) {
    // A special value such as not_a_date_time has no date to show; the line then has only its
    // label.
    if (time.is_special()) return {};
    return KVString::FormatDateTime(time, true).ToStdString();
}

// Line feeds in a note's text end its paragraphs in the report.
std::string AsParagraphs(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The carriage return of a CR LF pair is skipped and its line feed becomes the carriage
        // return, so "a\r\nb" turns into "a\rb" with no empty paragraph between. A carriage return
        // on its own is kept.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i] == '\n' ? '\r' : text[i];
    }
    return out;
}

}  // namespace

const std::vector<std::string>& KVScriptNoteReport::GetFieldNames() {
    // These texts are matched against the excluded columns of the preferences, and their order is
    // the one IsFieldIncluded counts on.
    static const std::vector<std::string> names{"Name",         "Type",          "Scene #",  "Page",
                                                "Date Created", "Date Modified", "Note Text"};
    return names;
}

const std::vector<std::string>& KVScriptNoteReport::GetSortItems() {
    // SortsBefore and FindNotes compare the sort order with these exact texts, so a changed
    // wording must be changed there as well.
    static const std::vector<std::string> items{"Script Order", "Name",         "Type",         "Page",
                                                "Scene #",      "Date Created", "Date Modified"};
    return items;
}

bool KVScriptNoteReport::SortsBefore(const std::string& sortOrder, const KVScriptNote& a,
                                     const KVScriptNote& b) {
    if (sortOrder == "Name") return Lower(a.name) < Lower(b.name);
    if (sortOrder == "Type") return Lower(a.type) < Lower(b.type);
    if (sortOrder == "Page" || sortOrder == "Scene #") {
        const std::string& left = sortOrder == "Page" ? a.page : a.scene;
        const std::string& right = sortOrder == "Page" ? b.page : b.scene;
        // The number decides first and the text breaks ties: "2" comes before "10", and "12"
        // before "12A".
        return std::make_tuple(LeadingNumber(left), Lower(left)) <
               std::make_tuple(LeadingNumber(right), Lower(right));
    }
    if (sortOrder == "Date Created") return a.created < b.created;
    // An order that matches none of the texts above also ends up here.
    return a.modified < b.modified;
}

KVScriptNoteReport::KVScriptNoteReport(const std::string& sourceTitle, KVFolioText& source,
                                       KVFolioText* report, KVReportPrefs& prefs)
    : KVReportImp(source, report, prefs, sourceTitle),
      mNotePrefs(dynamic_cast<KVScriptNoteReportPrefs*>(&prefs)) {
    // The numbers, pages and scenes the notes show are those of the script as it stands.
    if (KVSPText* script = GetScriptSource()) script->GetScriptNoteMgr().RebuildNoteTable();
    ExpandDualDialogues();
}

KVScriptNoteReport::~KVScriptNoteReport() {
    // An exception leaving a destructor would end the program, so it is stopped here.
    try {
        RestoreDualDialogues();
    } catch (...) {
        // The base puts back what it can.
    }
}

std::int32_t KVScriptNoteReport::GetStepCount() {
    return GetSource().GetTextLength();
}

std::string KVScriptNoteReport::GetReportName() const {
    return KVString(ids::kScriptNoteReportName).ToStdString();
}

std::string KVScriptNoteReport::GetProgressText() const {
    return KVString(ids::kScriptNoteReportProgress).ToStdString();
}

std::string KVScriptNoteReport::GetTitleSuffix() const {
    return KVString(ids::kScriptNoteReportTitleSuffix).ToStdString();
}

void KVScriptNoteReport::BuildNoteList() {
    FindNotes();
    // The report writes copies: a note deleted while the report runs leaves nothing dangling.
    mCopies.reserve(mNotes.size());
    for (const KVScriptNote* note : mNotes) mCopies.push_back(*note);
    // The pointers are taken once the last copy is made. Adding to mCopies later could move the
    // copies and leave mNotes pointing at freed memory.
    for (std::size_t index = 0; index < mNotes.size(); ++index) mNotes[index] = &mCopies[index];
}

void KVScriptNoteReport::FindNotes() {
    KVSPText* script = GetScriptSource();
    if (!script) return;
    KVScriptNoteMgr& manager = script->GetScriptNoteMgr();
    const std::vector<KVScriptNote*> byID = manager.GetNotesInIDOrder();
    // Without note preferences the notes come in script order.
    const std::string order = mNotePrefs ? mNotePrefs->GetSortOrder() : std::string("Script Order");
    if (order == "Script Order") {
        // Script order starts with the notes that have no anchor, in id order, as no place in the
        // text can rank them.
        for (KVScriptNote* note : byID)
            if (!note->IsAnchored()) mNotes.push_back(note);
        // An id answers for the first note that has it.
        std::map<std::int32_t, KVScriptNote*> anchored;
        for (KVScriptNote* note : byID)
            if (note->id >= 0 && note->IsAnchored()) anchored.try_emplace(note->id, note);
        // Anchored notes follow in the order the paragraph runs name them: runs naming 7, 3 and 7
        // list note 7, then note 3. An anchored note that no run names is not listed.
        if (KVSPParagraphDataMgr* paragraphs = script->GetParagraphDataMgr())
            for (KVSPParagraphRun& run : paragraphs->GetRuns())
                for (const int id : run.GetScriptNoteIDs())
                    if (const auto found = anchored.find(id); found != anchored.end()) {
                        mNotes.push_back(found->second);
                        // Listed once, however many runs name it.
                        anchored.erase(found);
                    }
        return;
    }
    // Notes with equal keys keep their id order.
    mNotes = byID;
    std::stable_sort(mNotes.begin(), mNotes.end(), [&order](const KVScriptNote* a, const KVScriptNote* b) {
        return SortsBefore(order, *a, *b);
    });
}

bool KVScriptNoteReport::DoReportStep(std::int32_t& position) {
    if (position == 0 && !mBuilt) {
        // The flag is needed besides the position, which stays 0 when there are no notes.
        mBuilt = true;
        if (GetReport()) {
            SetPageHeaderAndFooter(MakeStyle(8), MakeStyle(9), nullptr);
            WriteTitle();
        }
        BuildNoteList();
    }
    // A negative position counts as 0, so the conversion to an unsigned index cannot yield a huge
    // number.
    const std::size_t index = static_cast<std::size_t>(std::max(position, 0));
    if (index >= mNotes.size()) return false;
    // A note of an excluded type still takes up its step; WriteNote just returns without writing.
    if (GetReport()) WriteNote(*mNotes[index]);
    position = static_cast<std::int32_t>(index + 1);
    // False comes together with the last note, so a list of one note is done after the first step.
    return index + 1 < mNotes.size();
}

bool KVScriptNoteReport::IsFieldIncluded(int index) const {
    if (index == kBefore) return true;
    const std::vector<std::string> excluded =
        mNotePrefs ? mNotePrefs->GetExcludedColumns() : std::vector<std::string>();
    // The named columns are indices 1 to 4 and 6 to 8.
    const auto included = [&excluded](int column) {
        // kLineEnd has no name, so the columns after it shift by two instead of one: kPage (4)
        // gives index 3, "Page", and kCreated (6) gives index 4, "Date Created".
        const std::size_t name = static_cast<std::size_t>(column < kLineEnd ? column - 1 : column - 2);
        return std::find(excluded.begin(), excluded.end(), GetFieldNames()[name]) == excluded.end();
    };
    // This break separates the heading line from the dates, so it is needed only when at least one
    // column on each side is shown.
    if (index == kLineEnd)
        return (included(kName) || included(kType) || included(kScene) || included(kPage)) &&
               (included(kCreated) || included(kModified));
    return included(index);
}

bool KVScriptNoteReport::IsTypeIncluded(const std::string& type) const {
    // A note without a type is excluded under the kNoType label, not under an empty text.
    const std::string shown = type.empty() ? std::string(KVScriptNoteMgr::kNoType) : type;
    if (!mNotePrefs) return true;
    const std::vector<std::string> excluded = mNotePrefs->GetExcludedNoteTypes();
    return std::find(excluded.begin(), excluded.end(), shown) == excluded.end();
}

void KVScriptNoteReport::WriteNote(const KVScriptNote& note) {
    if (!IsTypeIncluded(note.type)) return;
    KVFolioText& report = *GetReport();
    const KVReportStyle heading = MakeStyle(3);
    const KVReportStyle body = MakeStyle(7);
    // The date lines hang 0.25 inch out of a 1 inch indent; the note's text stands at 1.25 to 7
    // inches.
    static const int hang = KVUnitConversion::InchesToPoints(0.25);
    // The left indent is 0.75 inch, the 1 inch less the hang, and the hang is then passed
    // separately as hangingIndent.
    KVReportStyle dates = body;
    dates.element.MergeParagraphDesc(
        KVParagraphDesc::MakeLeftIndent(KVUnitConversion::InchesToPoints(1.0) - hang));
    dates.element.MergeParagraphDesc(KVParagraphDesc::MakeRightIndent(KVUnitConversion::InchesToPoints(7.5)));
    dates.hangingIndent = hang;
    KVReportStyle text = body;
    text.element.MergeParagraphDesc(KVParagraphDesc::MakeLeftIndent(KVUnitConversion::InchesToPoints(1.25)));
    text.element.MergeParagraphDesc(KVParagraphDesc::MakeRightIndent(KVUnitConversion::InchesToPoints(7.0)));

    if (IsFieldIncluded(kBefore)) {
        ApplyElement(report, heading);
        AppendText("\r");
    }
    if (IsFieldIncluded(kName) && !note.name.empty()) {
        ApplyElement(report, heading);
        // The dash goes in with the name, and only if a type will follow: "Draft" of type "Plot"
        // reads "Draft - Plot", without a type just "Draft".
        AppendStyledText(note.name + (IsFieldIncluded(kType) && !note.type.empty() ? " - " : ""));
    }
    if (IsFieldIncluded(kType) && !note.type.empty()) {
        ApplyElement(report, heading);
        AppendStyledText(note.type);
    }
    SetTabStop(report, body.element.GetParagraphDesc().GetRightIndent() - 1, kRightTab);
    if (IsFieldIncluded(kScene)) {
        ApplyElement(report, body);
        // The tab is written even when the note has no scene, so that a page number after it still
        // goes to the right-hand stop.
        AppendText("\t");
        if (!note.scene.empty()) AppendStyledText("Scene " + note.scene);
    }
    if (IsFieldIncluded(kPage) && !note.page.empty()) {
        ApplyElement(report, body);
        AppendStyledText(" Pg " + note.page);
    }
    if (IsFieldIncluded(kLineEnd)) {
        ApplyElement(report, heading);
        AppendText("\r");
    }
    if (IsFieldIncluded(kCreated)) {
        ApplyElement(report, dates);
        // The carriage return comes first and ends the line before. After the break written for
        // kLineEnd this leaves an empty line between heading and dates.
        AppendText("\rCreated:  " + DateText(note.created));
    }
    if (IsFieldIncluded(kModified)) {
        ApplyElement(report, dates);
        AppendText("\rModified: " + DateText(note.modified));
    }
    if (IsFieldIncluded(kText)) {
        // The line before keeps its own format; the empty line between is plain.
        AppendText("\r");
        ApplyElement(report, body);
        AppendText("\r");
        ApplyElement(report, text);
        AppendStyledText(AsParagraphs(note.text));
        // Ends the note's last paragraph, so the carriage return that opens the next note makes an
        // empty line between the two.
        AppendText("\r");
    }
}

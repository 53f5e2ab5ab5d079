/*
 * Counts speeches and scene appearances paragraph by paragraph, then lays the counts out as a
 * table in the report text. Each step gathers one batch into the counter and moves the position;
 * the step that arrives at the end of the source writes the whole table. Gathering depends on
 * document order, because a heading decides which scene the cues after it count for. The shown
 * flags set in the constructor govern widths, tab stops, titles and row values alike, so a change
 * to the columns has to reach all of these.
 */
#include "reports/Cast/KVCastReport.h"

#include <algorithm>

#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "reports/Framework/KVReportText.h"
#include "reports/Prefs/KVCastReportPrefs.h"
#include "script/Characters/KVCastListUtils.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Paragraphs/KVCastMemberList.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

namespace ids = KVStrings::Korvel;
using KVReportText::Localized;

KVCastReport::KVCastReport(const std::string& sourceTitle, KVFolioText& source, KVFolioText* report,
                           KVReportPrefs& prefs)
    : KVReportImp(source, report, prefs, sourceTitle), mCastPrefs(dynamic_cast<KVCastReportPrefs*>(&prefs)) {
    mTitle1Style = MakeStyle(4);
    mTitle2Style = MakeStyle(3);
    mRowStyle = MakeStyle(6);
    mHeaderStyle = MakeStyle(8);
    mFooterStyle = MakeStyle(9);
    mColumns[kDialogues] = {true, Localized(ids::kCastReportDialoguesTitle1),
                            Localized(ids::kCastReportDialoguesTitle2)};
    mColumns[kTotal] = {true, Localized(ids::kCastReportAppearancesTitle1),
                        Localized(ids::kCastReportAppearancesTitle2)};
    mColumns[kSpeaking] = {true, Localized(ids::kCastReportSpeakingTitle1),
                           Localized(ids::kCastReportSpeakingTitle2)};
    mColumns[kNonSpeaking] = {true, Localized(ids::kCastReportNonSpeakingTitle1),
                              Localized(ids::kCastReportNonSpeakingTitle2)};
    mNameTitle = Localized(ids::kCastReportNameTitle2);
    // The columns were set up as shown above, so all four appear when the preferences are of
    // another type and the cast leaves this pointer null.
    if (mCastPrefs) {
        mColumns[kDialogues].shown = mCastPrefs->GetTotalDialogues();
        mColumns[kSpeaking].shown = mCastPrefs->GetNumberOfSpeakingScenes();
        mColumns[kNonSpeaking].shown = mCastPrefs->GetNumberOfNonSpeakingScenes();
        mColumns[kTotal].shown = mCastPrefs->GetTotalSceneAppearances();
    }
}

KVCastReport::~KVCastReport() = default;

std::int32_t KVCastReport::GetStepCount() {
    // Progress is measured in text offsets, the unit in which DoReportStep moves its position, not
    // in batches of paragraphs.
    return GetSource().GetTextLength();
}

std::string KVCastReport::GetReportName() const {
    return Localized(ids::kCastReportName);
}

std::string KVCastReport::GetProgressText() const {
    return Localized(ids::kCastReportProgress);
}

std::string KVCastReport::GetTitleSuffix() const {
    return " -- " + GetReportName();
}

bool KVCastReport::DoReportStep(std::int32_t& position) {
    GatherParagraphs(position);
    const int length = GetSource().GetTextLength();
    // The caller has to stop once false is returned: a further call at the end would gather
    // nothing but write the table again.
    if (position == length && GetReport()) WriteReport();
    return position != length;
}

void KVCastReport::GatherParagraphs(std::int32_t& position) {
    KVSPText* script = GetScriptSource();
    KVFolioText& source = GetSource();
    const int length = source.GetTextLength();
    for (int count = 0; count < kParagraphsPerStep && position < length; ++count) {
        const int next = KVReportText::ParagraphEnd(source, position);
        const KVElementTypeID type = script ? script->GetElementTypeAt(KVRangeSpec(position)) : 0;
        // Dual-dialogue speakers are looked up within a general paragraph, and each name found
        // counts as one speech.
        if (type == KVElementTypes::kGeneral) {
            for (const auto& [offset, name] :
                 KVCastListUtils::DualDialogueSpeakers(*script, {position, next}))
                mCounter.CountSpeech(name);
        } else if (type == KVElementTypes::kCharacter) {
            mCounter.CountSpeech(KVCastListUtils::CueNameAt(*script, position));
        } else if (type == KVElementTypes::kSceneHeading) {
            // The heading's offset identifies the scene. It is set before the stored cast is
            // counted, since CountStoredCast is told no scene and would otherwise credit the cast
            // to the one before.
            mCounter.SetScene(position);
            if (KVScript* owner = script->GetScript()) {
                const int index = owner->FindSceneIndex(position);
                // A negative index means that no scene was found at the heading; the scene is
                // still set, only its stored cast is left out.
                if (index >= 0) mCounter.CountStoredCast(owner->GetScene(index).GetCastList());
            }
        }
        position = next;
    }
}

void KVCastReport::SortMembers(std::vector<KVCastReportMember>& members, const std::string& sortText) {
    using Member = KVCastReportMember;
    const auto total = [](const Member& m) { return m.scenes.size(); };
    const auto speaking = [](const Member& m) { return m.speakingScenes.size(); };
    // The sort choice is held as localised text, so it is compared with the localised names. A
    // text that matches none of the five choices leaves the members in the order they came in.
    if (sortText == Localized(ids::kCastReportSortByName)) {
        std::stable_sort(members.begin(), members.end(),
                         [](const Member& a, const Member& b) { return a.name < b.name; });
    } else if (sortText == Localized(ids::kCastReportSortMostScenes)) {
        std::stable_sort(members.begin(), members.end(),
                         [&](const Member& a, const Member& b) { return total(a) > total(b); });
    } else if (sortText == Localized(ids::kCastReportSortFewestScenes)) {
        std::stable_sort(members.begin(), members.end(),
                         [&](const Member& a, const Member& b) { return total(a) < total(b); });
    } else if (sortText == Localized(ids::kCastReportSortMostSpeaking)) {
        std::stable_sort(members.begin(), members.end(),
                         [&](const Member& a, const Member& b) { return speaking(a) > speaking(b); });
    } else if (sortText == Localized(ids::kCastReportSortFewestSpeaking)) {
        std::stable_sort(members.begin(), members.end(),
                         [&](const Member& a, const Member& b) { return speaking(a) < speaking(b); });
    }
}

// Sets the width of each shown column from its titles and leaves the rest of the line to the
// names. With indents at 72 and 540 and 210 used by the columns, names get 540 - 72 - 210 = 258.
void KVCastReport::MeasureColumns() {
    const KVFontSpec font = mTitle2Style.element.GetFontSpec();
    int used = 0;
    for (ColumnIndex index : {kTotal, kSpeaking, kNonSpeaking, kDialogues}) {
        Column& column = mColumns[index];
        if (!column.shown) continue;
        // The longer title is chosen by its number of bytes, and only that one is measured; at
        // equal length the second line is taken.
        const std::string& longer =
            column.title1.size() > column.title2.size() ? column.title1 : column.title2;
        column.width = KVReportText::MeasureWidth(*GetReport(), longer, font) + ColumnPad();
        used += column.width;
    }
    const KVParagraphDesc paragraph = mTitle2Style.element.GetParagraphDesc();
    mNameWidth = paragraph.GetRightIndent() - paragraph.GetLeftIndent() - used;
}

void KVCastReport::WriteColumnTitles(KVFolioText& text) {
    // Stops already in the text are cleared, so that only those set here place the columns; the
    // report body and the page header both pass through this method.
    ClearTabStops(text);
    int x = mHeaderStyle.element.GetParagraphDesc().GetRightIndent() - 1;
    SetTabStop(text, x, kRightTab);
    for (ColumnIndex index : {kTotal, kSpeaking, kNonSpeaking, kDialogues}) {
        if (!mColumns[index].shown) continue;
        x -= mColumns[index].width;
        SetTabStop(text, x, kRightTab);
    }
    ApplyElement(text, mTitle1Style);
    // There is one stop more than there are shown columns. This first tab passes the name area,
    // and each title brings its own tab to reach the next stop.
    std::string line = "\t";
    for (const Column& column : mColumns)
        if (column.shown) line += "\t" + column.title1;
    AppendText(text, line + "\r");
    ApplyElement(text, mTitle2Style);
    line = mNameTitle + "\t";
    for (const Column& column : mColumns)
        if (column.shown) line += "\t" + column.title2;
    // The line is left without a closing return: in the body WriteReport adds it, and in the page
    // header nothing follows.
    AppendText(text, line);
}

void KVCastReport::WriteReport() {
    KVFolioText& report = *GetReport();
    // Widths have to be measured before any titles are written, because WriteColumnTitles places
    // its tab stops from them, in the body as well as in the header callback.
    MeasureColumns();
    WriteTitle();
    WriteColumnTitles(report);
    SetPageHeaderAndFooter(mHeaderStyle, mFooterStyle, [this](KVFolioText& header) {
        AppendText(header, "\r");
        WriteColumnTitles(header);
    });
    // This is a copy, so sorting the rows does not disturb the counter, whose members keep the
    // order of first appearance.
    std::vector<KVCastReportMember> members = mCounter.GetCounts();
    SortMembers(members, mCastPrefs ? mCastPrefs->GetSortOrder() : std::string());
    AppendText("\r\r");
    ApplyElement(report, mRowStyle);
    const KVFontSpec rowFont = mRowStyle.element.GetFontSpec();
    for (const KVCastReportMember& member : members) {
        // The name is cut to the width left by MeasureColumns, so that a long one does not run
        // into the counts.
        AppendStyledText(KVReportText::Truncate(report, member.name, mNameWidth, rowFont));
        std::string row = "\t";
        // The values have to stand in ColumnIndex order, because the loop uses one index for value
        // and column. With all four shown and values 12, 3, 2 and 5 the row becomes
        // "\t\t12\t3\t2\t5".
        const int values[kColumnCount] = {member.speeches, static_cast<int>(member.speakingScenes.size()),
                                          member.GetNonSpeakingScenes(),
                                          static_cast<int>(member.scenes.size())};
        for (int index = 0; index < kColumnCount; ++index)
            if (mColumns[index].shown) row += "\t" + std::to_string(values[index]);
        AppendText(row + "\r");
    }
}

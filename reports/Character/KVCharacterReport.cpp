/*
 * Writes a report on one character: a summary from the script's statistics, then the scenes in
 * which the character speaks or is listed without speaking. Each step first lets the statistics
 * getter work until it is done; later steps write title, page header and footer, and summary, one
 * at a time, and then walk the script in batches. Only that last walk moves the caller's position.
 * Marks for the last scene line and the last arc beat persist between batches, so a scene split
 * over two steps is not introduced twice. Dual dialogues stay expanded for the object's lifetime,
 * so it has to live until the last step.
 */
#include "reports/Character/KVCharacterReport.h"

#include "Common/Core/KVUnitConversion.h"
#include "Common/Strings/KVAttributedString.h"
#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/Strings/KVStringUtils.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "reports/Framework/KVReportText.h"
#include "reports/Prefs/KVCharacterReportPrefs.h"
#include "reports/Statistics/KVStatisticsReport.h"
#include "script/Characters/KVCastListUtils.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Paragraphs/KVCastMemberList.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace ids = KVStrings::Korvel;
using KVReportText::Localized;

namespace {

// Names from preferences, cues and statistics may differ in case, so they are compared in upper
// case: "Anna" equals "ANNA".
bool EqualsNoCase(const std::string& a, const std::string& b) {
    return KVReportText::Upper(a) == KVReportText::Upper(b);
}

// Paragraph texts can carry their closing return, so "ANNA \r" has to become "ANNA" before it is
// compared as a name.
std::string TrimRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.pop_back();
    return text;
}

}  // namespace

KVCharacterReport::KVCharacterReport(const std::string& sourceTitle, KVFolioText& source, KVFolioText* report,
                                     KVReportPrefs& prefs)
    : KVReportImp(source, report, prefs, sourceTitle),
      mCharacterPrefs(dynamic_cast<KVCharacterReportPrefs*>(&prefs)) {
    // Expansion comes before the getter is made, so that the statistics and the later walk over
    // the script work on the same text.
    ExpandDualDialogues();
    if (KVSPText* script = GetScriptSource()) mGetter = std::make_unique<KVStatisticsGetter>(*script);
    if (mCharacterPrefs) {
        mCharacter = mCharacterPrefs->GetSelectedCharacter();
        mHeadings = mCharacterPrefs->GetIncludeSceneHeadings();
        mDialogue = mCharacterPrefs->GetIncludeDialogue();
        mArcBeats = mCharacterPrefs->GetIncludeArcBeats();
    }
    mT = MakeStyle(2);
    mD1 = Indented(5, 1, false);
    mB1 = Indented(7, 1, true);
    mA1 = Indented(3, 1, false);
    mL1 = Indented(7, 1, false);
    mD2 = Indented(5, 2, false);
    mB2 = Indented(7, 2, true);
}

KVCharacterReport::~KVCharacterReport() {
    // Undoes the constructor's expansion, also when the report is abandoned before its last step.
    RestoreDualDialogues();
}

KVReportStyle KVCharacterReport::Indented(int kind, int steps, bool narrower) const {
    KVReportStyle style = MakeIndentedStyle(kind, steps);
    const KVParagraphDesc paragraph = style.element.GetParagraphDesc();
    // The narrower form moves the right edge in by a quarter inch, which is 18 points: a right
    // indent of 450 becomes 432.
    if (narrower)
        style.element.MergeParagraphDesc(KVParagraphDesc::MakeRightIndent(
            paragraph.GetRightIndent() - KVUnitConversion::InchesToPoints(0.25)));
    return style;
}

std::int32_t KVCharacterReport::GetStepCount() {
    return GetSource().GetTextLength();
}

std::string KVCharacterReport::GetReportName() const {
    return Localized(ids::kCharacterReportName) + " " +
           (mCharacterPrefs ? mCharacterPrefs->GetSelectedCharacter() : mCharacter);
}

std::string KVCharacterReport::GetProgressText() const {
    return Localized(ids::kCharacterReportProgress);
}

std::string KVCharacterReport::GetTitleSuffix() const {
    return Localized(ids::kCharacterReportTitleSuffix) + "\"" + mCharacter + "\"";
}

bool KVCharacterReport::DoReportStep(std::int32_t& position) {
    // Gathering keeps its own position in mGathered, so the caller's position stands still while
    // it runs. Without a report text the work ends when gathering does.
    if (mGetter && mGetter->DoStep(mGathered)) return true;
    if (!GetReport()) return false;
    // The phases run in the order 0, 3, 1, 2, one per call, so the numbers do not show the
    // sequence; a new phase has to be linked in through mPhase.
    switch (mPhase) {
        case 0:
            WriteTitle();
            mPhase = 3;
            break;
        case 3:
            SetPageHeaderAndFooter(MakeStyle(8), MakeStyle(9), nullptr);
            mPhase = 1;
            break;
        case 1:
            WriteSummary();
            mPhase = 2;
            break;
        default:
            WriteAppearances(position);
            break;
    }
    return position != GetSource().GetTextLength();
}

void KVCharacterReport::WriteSummary() {
    // The conditional yields a temporary, which the reference keeps alive until the method ends.
    // Without a getter it is a default-made object.
    const KVStatistics& statistics = mGetter ? mGetter->GetStatistics() : KVStatistics();
    Apply(mT);
    AppendText("\r" + Localized(ids::kCharacterReportSummaryHeading) + "\r");
    KVFolioText& source = GetSource();
    for (const KVCharacterStatistics& c : statistics.characters) {
        if (!EqualsNoCase(c.name, mCharacter)) continue;
        AppendText("\r");
        Apply(mD1);
        AppendStyledText(c.name);
        Apply(mB1);
        AppendText(KVStatisticsReport::Substitute(
                       Localized(ids::kCharacterReportSummaryLine),
                       {std::to_string(c.speeches), std::to_string(c.speechShare),
                        std::to_string(c.dialogueWords), std::to_string(c.dialogueShare)}) +
                   "\r\r");
        Apply(mD1);
        AppendStyledText(c.name);
        Apply(mB1);
        AppendText(KVStatisticsReport::Substitute(Localized(ids::kCharacterReportNonSpeakingLine),
                                                  {std::to_string(c.nonSpeakingScenes)}) +
                   "\r");
        // The sentence is assembled from the name, a localised phrase, the partner and a full
        // stop, with the style switched between names and phrase.
        if (!c.mostFrequentPartner.empty()) {
            Apply(mD1);
            AppendText("\r");
            AppendStyledText(mCharacter);
            Apply(mB1);
            AppendText(Localized(ids::kCharacterReportPartnerPhrase));
            Apply(mD1);
            AppendStyledText(c.mostFrequentPartner);
            AppendText(".\r");
        }
        if (!c.longSpeechPages.empty()) {
            Apply(mD1);
            AppendText("\r");
            AppendStyledText(mCharacter);
            Apply(mB1);
            AppendText(Localized(ids::kCharacterReportLongSpeechesLabel) + "\t");
            std::string labels;
            // Pages are printed by their labels rather than their indexes; labels 3, 7 and 12A
            // give "3, 7, 12A".
            for (std::size_t index = 0; index < c.longSpeechPages.size(); ++index) {
                if (index > 0) labels += ", ";
                labels += source.GetPageLabel(c.longSpeechPages[index]).ToStdString();
            }
            AppendText(labels + "\r");
        }
    }
}

// Gives the offset of the heading that governs the given offset. Without a script, or when the
// walk back meets no heading, the result is -1, which SceneAt accepts.
int KVCharacterReport::FindSceneParagraph(int offset) const {
    KVSPText* script = GetScriptSource();
    if (!script) return -1;
    if (KVSceneNumberMgr* numbers = KVSPTextData::Of(*script).GetSceneNumberMgr())
        return numbers->FindSceneParagraph(KVPositionSpec(offset));
    // Without a scene-number keeper, the heading is found by walking back.
    for (int at = offset; at >= 0;) {
        const KVGenericRange<int> range = script->GetParagraphRange(at);
        if (script->GetElementTypeAt(KVRangeSpec(range.start)) == KVElementTypes::kSceneHeading)
            return range.start;
        if (range.start == 0) break;
        // One before the start lies in the preceding paragraph: from a paragraph starting at 120
        // the walk goes on at 119.
        at = range.start - 1;
    }
    return -1;
}

KVScene KVCharacterReport::SceneAt(int headingOffset) const {
    KVScript* script = GetScriptSource() ? GetScriptSource()->GetScript() : nullptr;
    if (!script) return KVScene();
    // The -1 of FindSceneParagraph becomes 0, so text before the first heading is looked up at the
    // start of the script.
    const int index = script->FindSceneIndex(headingOffset < 0 ? 0 : headingOffset);
    return index >= 0 ? script->GetScene(index) : KVScene();
}

// Returns the character's arc text for the scene with the returns that suit the chosen options. It
// is not a plain getter: with arc beats alone, a call that finds text while mPending is set leaves
// out the leading return and clears the flag, so a second call can give a different result.
std::string KVCharacterReport::GetArcBeatText(const KVScene& scene) {
    const std::string arc = scene.GetCharacterSummary(mCharacter).GetText();
    if (arc.empty()) return mHeadings ? "\r" : "";
    if (mHeadings || mDialogue) return arc + "\r";
    if (mPending) {
        mPending = false;
        return arc + "\r";
    }
    return "\r" + arc + "\r";
}

// Writes the scene's label, number and heading on the left and its pages on the right of one line.
// It uses script and report unchecked, so both must exist; WriteAppearances calls it only after
// its own script check.
void KVCharacterReport::WriteSceneLine(int offset) {
    // Remembered so that further cues in the same scene do not write the line again.
    mLastSceneLine = offset;
    KVSPText& script = *GetScriptSource();
    KVFolioText& report = *GetReport();
    const KVScene scene = SceneAt(offset);
    const KVGenericRange<int> range = scene.GetRange();
    const std::string start =
        script.GetPageLabelAt(KVRangeSpec(range.start), KVFolioText::PageLayout::kAsLaidOut).ToStdString();
    // The range's end lies behind the scene's last character and may already be on the next page,
    // so the label is taken at end - 1; an empty range uses its start.
    const std::string end =
        script
            .GetPageLabelAt(KVRangeSpec(range.end > range.start ? range.end - 1 : range.start),
                            KVFolioText::PageLayout::kAsLaidOut)
            .ToStdString();
    std::string number;
    if (KVSceneNumberMgr* numbers = KVSPTextData::Of(script).GetSceneNumberMgr())
        number = numbers->GetSceneNumberAt(KVPositionSpec(offset));
    const std::string heading = KVReportText::ParagraphText(script, offset);
    // A number that starts with digits is set off by a blank; "A1" follows the label directly.
    const bool numeric = !number.empty() && number[0] >= '0' && number[0] <= '9';
    // Trimming takes off the heading's own return, which would otherwise push the page label to
    // the next line.
    std::string line = TrimRight("\r" + Localized(ids::kCharacterReportSceneLabel) + (numeric ? " " : "") +
                                 number + ": " + heading);
    // A scene from page 4 to page 6 shows "P.4-6", one that stays on page 4 shows "P.4".
    const std::string pages = "P." + (start == end ? start : start + "-" + end);
    const KVFontSpec font = mA1.element.GetFontSpec();
    const KVParagraphDesc paragraph = mA1.element.GetParagraphDesc();
    // The heading gets what the page label and a gap of kIndentStep leave: with indents 36 and
    // 450, a label of 40 and a step of 18, that is 356.
    const int width = paragraph.GetRightIndent() - KVReportText::MeasureWidth(report, pages, font) -
                      paragraph.GetLeftIndent() - kIndentStep;
    // The leading return is taken off so that only visible text is measured, then put back. The
    // colon in the line ensures that something follows the return.
    line = "\r" + KVReportText::Truncate(report, line.substr(1), width, font);
    Apply(mA1);
    AppendStyledText(line);
    Apply(mL1);
    SetTabStop(report, mL1.element.GetParagraphDesc().GetRightIndent() - 1, kRightTab);
    AppendText("\t" + pages + "\r");
}

// Writes the dialogue and parentheticals that follow a cue and returns the offset where it
// stopped: the next cue, the next scene heading or the end of the text. Paragraphs of other types
// are passed over without being written.
int KVCharacterReport::AppendSpeech(int offset) {
    KVSPText& script = *GetScriptSource();
    const int length = script.GetTextLength();
    int walked = 0;
    while (offset < length) {
        const KVElementTypeID type = script.GetElementTypeAt(KVRangeSpec(offset));
        const int end = KVReportText::ParagraphEnd(script, offset);
        if (type == KVElementTypes::kSceneHeading || type == KVElementTypes::kCharacter) break;
        ++walked;
        if (type == KVElementTypes::kParenthetical || type == KVElementTypes::kDialogue) {
            // Only the first line of the speech hangs after the name.
            if (walked == 2) {
                KVReportStyle flush = mB2;
                flush.hangingIndent = 0;
                Apply(flush);
            }
            std::string text = script
                                   .GetText(KVRangeSpec(offset, end), KVFolioText::CaseMapping::kAsStored,
                                            KVFolioText::EmbeddedMarks::kKeep)
                                   .ToStdString();
            AppendStyledText(text);
        }
        // A paragraph end that does not advance would keep the loop here for ever.
        if (end == offset) break;
        offset = end;
    }
    return offset;
}

void KVCharacterReport::WriteAppearances(std::int32_t& position) {
    KVSPText* script = GetScriptSource();
    if (!script) {
        // Moving to the end makes DoReportStep return false, so a source that is no script
        // finishes at once.
        position = GetSource().GetTextLength();
        return;
    }
    KVFolioText& report = *GetReport();
    const int length = script->GetTextLength();
    // The section heading belongs to the first batch only; later batches start at a position above
    // 0.
    if (position == 0) {
        Apply(mT);
        AppendText("\r\r" + Localized(ids::kCharacterReportAppearancesHeading) + "\r");
    }
    for (int count = 0; count < kParagraphsPerStep && position < length; ++count) {
        const int at = position;
        const KVElementTypeID type = script->GetElementTypeAt(KVRangeSpec(at));
        const int end = KVReportText::ParagraphEnd(*script, at);
        // The position moves on before the branches, so each "continue" below leaves this
        // paragraph behind; a written speech moves it further still.
        position = end;
        if (type == KVElementTypes::kCharacter) {
            const std::string cue = script
                                        ->GetText(KVRangeSpec(at, end), KVFolioText::CaseMapping::kAsStored,
                                                  KVFolioText::EmbeddedMarks::kKeep)
                                        .ToStdString();
            // The return and the parenthesised part are removed first, so a cue "ANNA (V.O.)"
            // counts for ANNA.
            if (!EqualsNoCase(KVStringUtils::StripParentheses(TrimRight(cue)), mCharacter)) continue;
            const int heading = FindSceneParagraph(at);
            if (heading != mLastSceneLine) {
                if (mHeadings) WriteSceneLine(heading);
                // Without headings mLastSceneLine is not updated here, so arc beats keep a mark of
                // their own. The walk meets headings in rising order, so "less than" lets each
                // scene's text through once for its cues.
                if (mArcBeats && mLastArcBeat < heading) {
                    Apply(mB2);
                    const std::string arc = GetArcBeatText(SceneAt(heading));
                    // Spacing depends on the options: with headings even a scene without arc text
                    // gets blank lines, with dialogue such a scene adds nothing, and arc beats
                    // alone bring their own returns.
                    if (mHeadings)
                        AppendStyledText(arc + "\r");
                    else if (mDialogue) {
                        if (!arc.empty()) AppendStyledText("\r" + arc + "\r");
                    } else {
                        AppendStyledText(arc);
                    }
                    mLastArcBeat = heading;
                }
            } else if (mHeadings) {
                AppendText("\r");
            }
            if (mDialogue) {
                Apply(mD2);
                const std::string name = mCharacter + ": ";
                AppendStyledText(name);
                KVReportStyle hanging = mB2;
                // The hanging indent equals the measured name with its colon and blank, so wrapped
                // lines start below the first spoken word; a name 48 wide gives an indent of 48.
                // The change is made on a copy, and mB2 keeps its own value.
                hanging.hangingIndent = KVReportText::MeasureWidth(report, name, mD2.element.GetFontSpec());
                Apply(hanging);
                // The walk resumes where the speech stopped, so a whole speech counts as one
                // paragraph of the batch, and a cue right after it is still examined.
                position = AppendSpeech(end);
                AppendText("\r");
            }
        } else if (type == KVElementTypes::kSceneHeading) {
            const KVScene scene = SceneAt(at);
            bool nonSpeaking = false;
            KVScript* owner = script->GetScript();
            if (!owner) continue;
            const KVCastMemberList cast = KVCastListUtils(*owner).GetSceneCastList(scene);
            // Only a scene that lists the character as not speaking is reported from its heading;
            // scenes with speeches are left to their cues, which would otherwise introduce them a
            // second time.
            for (const KVCastMember& member : cast.GetMembers())
                if (member.name == mCharacter && !member.speaking) nonSpeaking = true;
            if (!nonSpeaking) continue;
            if (mHeadings) WriteSceneLine(at);
            if (mArcBeats) {
                Apply(mB2);
                const std::string first = GetArcBeatText(scene);
                // With arc beats alone and no text for this scene nothing is written; the flag
                // waits for the next GetArcBeatText call that finds text.
                if (!mHeadings && !mDialogue && first.empty())
                    mPending = true;
                else
                    AppendStyledText(GetArcBeatText(scene) + "\r");
            } else if (mHeadings) {
                AppendText("\r");
            }
            if (mDialogue)
                AppendText(Localized(ids::kCharacterReportNonSpeakingNote) + (mHeadings ? "\r" : ""));
        }
    }
    // The flag holds within one batch only; the next step starts with it cleared.
    mPending = false;
}

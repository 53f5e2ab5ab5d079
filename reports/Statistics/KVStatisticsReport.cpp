/*
 * Counts a script step by step and then writes the result into a report text as headed sections.
 * The constructor expands dual dialogues, creates the getter and prepares the shared styles; the
 * destructor puts the dual dialogues back. DoReportStep drives the work: it passes calls to the
 * getter until counting is over, then writes title, body and page header and footer in separate
 * steps. WriteBody prints the totals and the element table and hands the same record to the
 * character, scene and profanity writers, which format it without counting again. Pages travel as
 * indexes and become labels when printed.
 */
#include "reports/Statistics/KVStatisticsReport.h"

#include <clocale>

#include "Common/Core/KVUnitConversion.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringIDs.h"
#include "FolioText/Text/KVFolioText.h"
#include "reports/Framework/KVReportText.h"
#include "reports/Prefs/KVStatisticsReportPrefs.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Text/KVSPText.h"

namespace ids = KVStrings::Korvel;
using KVReportText::Localized;

namespace {

// The separator goes only between parts, so a single part comes back unchanged and no parts give
// an empty string.
std::string Join(const std::vector<std::string>& parts, const std::string& separator) {
    std::string joined;
    for (std::size_t index = 0; index < parts.size(); ++index) {
        if (index > 0) joined += separator;
        joined += parts[index];
    }
    return joined;
}

}  // namespace

// Dual dialogues must be expanded before the getter exists, because the getter refers to the
// script text and that text may not change while it counts. When GetScriptSource gives null there
// is no getter, and the report prints from an empty record. Preferences of another type leave
// mStatisticsPrefs null, which WriteBody allows for. The styles are built once here and shared by
// the section writers, so a change to one can show in several sections.
KVStatisticsReport::KVStatisticsReport(const std::string& sourceTitle, KVFolioText& source,
                                       KVFolioText* report, KVReportPrefs& prefs)
    : KVReportImp(source, report, prefs, sourceTitle),
      mStatisticsPrefs(dynamic_cast<KVStatisticsReportPrefs*>(&prefs)) {
    ExpandDualDialogues();
    if (KVSPText* script = GetScriptSource()) mGetter = std::make_unique<KVStatisticsGetter>(*script);
    mH = Indented(2, 0);
    mA = Indented(3, 1);
    mB = Indented(7, 1);
    mK = Indented(7, 2);
    mD = Indented(5, 2);
    mE = Indented(7, 2, true);
    mF = Indented(7, 3);
    mG = Indented(5, 3);
}

// The source stays expanded as long as the report object lives, so the object has to go before the
// script is used in its usual form again.
KVStatisticsReport::~KVStatisticsReport() {
    RestoreDualDialogues();
}

KVReportStyle KVStatisticsReport::Indented(int kind, int steps, bool italic) const {
    KVReportStyle style = MakeIndentedStyle(kind, steps);
    if (italic) {
        // Changes a copy of the font and adds the italic bit with OR, so the kind keeps whatever
        // other style bits it has.
        KVFontSpec font = style.element.GetFontSpec();
        font.SetStyle(font.GetStyle() | 0x2);
        style.element.SetFontSpec(font);
    }
    return style;
}

// The getter measures its work in UTF-16 units, and the 3 stands for the writing steps: a text of
// 5000 units gives 5003. Without a getter only the 3 remain.
std::int32_t KVStatisticsReport::GetStepCount() {
    return (mGetter ? mGetter->GetStepCount() : 0) + 3;
}

std::string KVStatisticsReport::GetReportName() const {
    return Localized(ids::kStatisticsReportName);
}

std::string KVStatisticsReport::GetProgressText() const {
    return Localized(ids::kStatisticsReportProgress);
}

std::string KVStatisticsReport::GetTitleSuffix() const {
    return Localized(ids::kStatisticsReportTitleSuffix);
}

// The empty record is static so that the returned reference stays valid when there is no getter.
// The getter fills its own record when its walk ends, so the counts are not meaningful before
// that.
const KVStatistics& KVStatisticsReport::GetStatistics() const {
    static const KVStatistics none;
    return mGetter ? mGetter->GetStatistics() : none;
}

bool KVStatisticsReport::DoReportStep(std::int32_t& position) {
    // The caller's position is written but not read; mGathered holds how far counting has come.
    // The call in which the getter answers false falls through and already does the first writing
    // step. Later calls ask the getter again and get past it on the same answer.
    if (mGetter && mGetter->DoStep(mGathered)) {
        position = mGathered;
        return true;
    }
    // Progress continues from the counted length: if counting ended at 5000, the title, body and
    // header steps report 5000, 5001 and 5002.
    position = mGathered + mWritingStep;
    // A run without a report ends here, with the record ready for GetStatistics.
    if (!GetReport()) return false;
    switch (mWritingStep++) {
        case 0:
            WriteTitle();
            return true;
        case 1:
            WriteBody();
            return true;
        case 2:
            SetPageHeaderAndFooter(MakeStyle(8), MakeStyle(9), nullptr);
            return false;
        default:
            return false;
    }
}

std::string KVStatisticsReport::Substitute(const std::string& format,
                                           std::initializer_list<std::string> arguments) {
    std::string result;
    auto next = arguments.begin();
    // Only the format is scanned, so a percent sign inside an inserted argument is not read again.
    // Both placeholders work alike because the arguments are already strings: "%s of %d%%" with 3
    // and 10 gives "3 of 10%". Once the arguments run out, further placeholders stay as written;
    // surplus arguments are dropped.
    for (std::size_t at = 0; at < format.size(); ++at) {
        if (format[at] == '%' && at + 1 < format.size()) {
            const char kind = format[at + 1];
            if (kind == '%') {
                result += '%';
                ++at;
                continue;
            }
            if ((kind == 's' || kind == 'd') && next != arguments.end()) {
                result += *next++;
                ++at;
                continue;
            }
        }
        result += format[at];
    }
    return result;
}

std::string KVStatisticsReport::FormatWithSeparators(int value) {
    // Widening to long long before negating keeps the smallest int from overflowing. The minus
    // sign is put back at the end, outside the grouping.
    const std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    const lconv* conventions = std::localeconv();
    const std::string separator = conventions && conventions->thousands_sep ? conventions->thousands_sep : "";
    std::string result;
    for (std::size_t index = 0; index < digits.size(); ++index) {
        // A separator goes in front of a digit when the digits left, that one included, are a
        // multiple of three: for 1234567 at index 1 (6 left) and index 4 (3 left), which gives
        // 1,234,567 with a comma. The locale's own group sizes are not consulted, and an empty
        // separator gives plain digits.
        if (index > 0 && !separator.empty() && (digits.size() - index) % 3 == 0) result += separator;
        result += digits[index];
    }
    return value < 0 ? "-" + result : result;
}

std::string KVStatisticsReport::PageLabel(int page) const {
    return GetSource().GetPageLabel(page).ToStdString();
}

void KVStatisticsReport::WriteBody() {
    const KVStatistics& statistics = GetStatistics();
    KVFolioText& report = *GetReport();
    Apply(mH);
    AppendText("\r" + Localized(ids::kStatisticsHeading) + "\r\r");
    // Only the numbers are formatted: the labels are translated text and stand as they are.
    Apply(mB);
    AppendText(Localized(ids::kStatisticsWordsLabel) + " " + FormatWithSeparators(statistics.words) + "\r");
    AppendText(Localized(ids::kStatisticsParagraphsLabel) + " " +
               FormatWithSeparators(statistics.paragraphs) + "\r\r");
    Apply(mH);
    AppendText("\r" + Localized(ids::kStatisticsElementsHeading) + "\r\r");
    SetTabStop(report, KVUnitConversion::InchesToPoints(3.5), kLeftTab);
    SetTabStop(report, KVUnitConversion::InchesToPoints(4.5), kLeftTab);
    Apply(mA);
    AppendText(Localized(ids::kStatisticsElementColumn) + "\t" + Localized(ids::kStatisticsCountColumns) +
               "\r\r");
    Apply(mB);
    if (KVSPText* script = GetScriptSource()) {
        const std::vector<KVElement>& elements = script->GetElements().GetElements();
        for (std::size_t index = 0; index < elements.size(); ++index) {
            // The counts follow the order of the script's element list, so one index pairs them
            // with the names. An element without an entry prints 0 instead of reading past the
            // end.
            const int count = index < statistics.elementCounts.size() ? statistics.elementCounts[index] : 0;
            const int share =
                index < statistics.elementWordShares.size() ? statistics.elementWordShares[index] : 0;
            AppendText(elements[index].GetDisplayName() + "\t" + std::to_string(count) + "\t" +
                       std::to_string(share) + "%\r");
        }
    }
    AppendText("\r");
    // Without statistics preferences the character and scene sections are written and the
    // profanity section is left out; that one needs an explicit yes and at least one recorded
    // word.
    if (!mStatisticsPrefs || mStatisticsPrefs->GetIncludeCharacters()) WriteCharacters(statistics);
    if (!mStatisticsPrefs || mStatisticsPrefs->GetIncludeScenes()) WriteScenes(statistics);
    if (!statistics.profanity.empty() && mStatisticsPrefs && mStatisticsPrefs->GetIncludeProfanity())
        WriteProfanity(statistics);
}

void KVStatisticsReport::WriteCharacters(const KVStatistics& statistics) {
    Apply(mH);
    AppendText("\r" + Localized(ids::kStatisticsCharacterSection) + "\r");
    for (const KVCharacterStatistics& character : statistics.characters) {
        Apply(mA);
        AppendText("\r");
        AppendStyledText(character.name);
        AppendText("\r");
        Apply(mK);
        // Substitute fills placeholders from left to right, so a translated format must keep this
        // order: speeches, their share, dialogue words, their share.
        AppendText(
            Substitute(
                Localized(ids::kStatisticsCharacterLine),
                {FormatWithSeparators(character.speeches), std::to_string(character.speechShare),
                 FormatWithSeparators(character.dialogueWords), std::to_string(character.dialogueShare)}) +
            "\r");
        AppendText(Localized(ids::kStatisticsPartnerLabel));
        Apply(mD);
        AppendStyledText(character.mostFrequentPartner);
        Apply(mK);
        AppendText("\r");
        if (!character.longSpeechPages.empty()) {
            AppendText(Localized(ids::kStatisticsLongSpeechesLabel) + "\r");
            Apply(mF);
            std::vector<std::string> labels;
            for (const int page : character.longSpeechPages) labels.push_back(PageLabel(page));
            AppendText(Join(labels, ", ") + "\r");
        }
        Apply(mK);
        AppendText(Localized(ids::kStatisticsScenesLabel) + "\r");
        Apply(mF);
        for (const KVCharacterSceneEntry& entry : character.scenes) {
            AppendStyledText(entry.heading);
            // The heading is already written by the line before, so the empty string uses up the
            // format's first placeholder and the page label and count land in the second and
            // third. A line end has to come from the translated format, as none is added here.
            AppendText(Substitute(
                Localized(entry.count == 1 ? ids::kStatisticsSceneEntryOne : ids::kStatisticsSceneEntryMany),
                {std::string(), PageLabel(entry.page), std::to_string(entry.count)}));
        }
    }
    AppendText("\r");
}

void KVStatisticsReport::WriteScenes(const KVStatistics& statistics) {
    Apply(mH);
    AppendText("\r" + Localized(ids::kStatisticsSceneSection) + "\r");
    const int total = statistics.words;
    for (const KVSceneStatistics& scene : statistics.scenes) {
        Apply(mA);
        AppendText("\r");
        AppendStyledText(scene.heading);
        AppendText("\r");
        Apply(mK);
        // The share is cut, not rounded: 100 of 300 words gives 33, so three such scenes add up to
        // 99. The test on the total avoids a division by zero in a script without words, and 100.0
        // keeps the product out of int range limits.
        const int share = total < 1 ? 0 : static_cast<int>(100.0 * scene.words / total);
        // The last literal closes a parenthesis, so the translated text before the share has to
        // open it.
        AppendText(Localized(ids::kStatisticsScenePageWord) + " #" + PageLabel(scene.page) + "   " +
                   std::to_string(scene.words) + Localized(ids::kStatisticsSceneWords) +
                   std::to_string(share) + "%)\r");
        if (!scene.characters.empty()) {
            Apply(mE);
            AppendText(Localized(ids::kStatisticsSceneCharactersLabel) + "\r");
            Apply(mG);
            AppendStyledText(Join(scene.characters, ", "));
            AppendText("\r");
        }
        if (!scene.sameLocationScenes.empty()) {
            Apply(mE);
            AppendText(Localized(ids::kStatisticsSameLocationLabel) + "\r");
            Apply(mF);
            for (const std::string& line : scene.sameLocationScenes) {
                AppendStyledText(line);
                AppendText("\r");
            }
        }
    }
}

void KVStatisticsReport::WriteProfanity(const KVStatistics& statistics) {
    Apply(mH);
    AppendText("\r" + Localized(ids::kStatisticsProfanitySection) + "\r");
    // The note: italic, 9 points, justified.
    KVReportStyle note = mH;
    KVFontSpec font = note.element.GetFontSpec();
    // This replaces the whole style value, unlike Indented, which adds a bit, so nothing else of
    // the heading's style carries over. The note is a copy, and mH stays as it was.
    font.SetStyle(0x2);
    font.SetSize(9);
    note.element.SetFontSpec(font);
    note.element.MergeParagraphDesc(KVParagraphDesc::MakeAlignment(3));
    Apply(note);
    AppendText(Localized(ids::kStatisticsProfanityNote1) + Localized(ids::kStatisticsProfanityNote2) +
               Localized(ids::kStatisticsProfanityNote3) + "\r\r");
    for (const KVProfanityStatistics& record : statistics.profanity) {
        Apply(mA);
        AppendText("\"" + record.word + "\" ");
        AppendText(Substitute(Localized(ids::kStatisticsUseCount), {std::to_string(record.count)}));
        Apply(mK);
        AppendText(Localized(ids::kStatisticsPagesLabel) + "\r");
        Apply(mF);
        std::vector<std::string> labels;
        // The pages come from a set, so they are listed in ascending order and each page once.
        for (const int page : record.pages) labels.push_back(PageLabel(page));
        AppendText(Join(labels, ", ") + "\r");
        if (!record.speakers.empty()) {
            Apply(mK);
            AppendText(Localized(ids::kStatisticsSpeakersLabel) + "\r");
            Apply(mG);
            bool first = true;
            for (const std::string& speaker : record.speakers) {
                if (!first) AppendText(", ");
                first = false;
                AppendStyledText(speaker);
            }
            AppendText("\r\r");
        }
    }
}

/*
 * Lists the tags used in a script, either under the scenes they occur in or under their categories
 * with the scenes as detail. Both layouts follow the same path: tagged runs in a text range give
 * tag numbers, the tag manager turns numbers into definition ids, and each definition leads to its
 * category; a break in that chain drops the tag. The scene layout looks tags up while it writes,
 * one scene a step. The tag layout collects all occurrences in its constructor, then writes one a
 * step, comparing each with the one before to decide which headings are due.
 */
#include "reports/Tags/KVTagsReport.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "Common/Core/KVUnitConversion.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/Text/KVParagraphSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "reports/Framework/KVReportText.h"
#include "reports/Prefs/KVTagsReportPrefs.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVElementOptions.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tagging/Manager/KVTagManager.h"
#include "tagging/Manager/KVTagRunWalk.h"
#include "tagging/Model/KVTagCategory.h"
#include "tagging/Model/KVTagDefinition.h"

namespace ids = KVStrings::Korvel;
using KVReportText::Localized;

namespace {

// The range before the first scene heading (the whole text without scenes).
KVGenericRange<int> PreSceneRange(KVScript& script, int length) {
    // With the first heading at offset 120 this is 0 to 120. When the script opens with a heading
    // the range is empty, and the callers pass over it.
    return {0, script.GetSceneCount() > 0 ? script.GetScene(0).GetOffset() : length};
}

}  // namespace

// Answers each definition once, however many runs or numbers lead to it, sorted so that the tags
// of one category stand together. WriteTags relies on that order to write each category heading
// once per scene. A missing manager or text, or an empty range, gives an empty list.
std::vector<KVUUID> KVTagsReportUtils::GetTagDefIdsInRange(KVScript& script,
                                                           const KVGenericRange<int>& range) {
    std::vector<KVUUID> found;
    KVTagManager* manager = script.GetTagManager();
    KVSPText* text = script.GetText();
    if (!manager || !text || range.end <= range.start) return found;
    // Many runs can carry the same number; the set makes the manager resolve it only once.
    std::set<std::uint16_t> numbers;
    KVTagRunWalk::ForEachTaggedRun(
        *text, range, [&](std::uint16_t number, const KVGenericRange<int>&) { numbers.insert(number); });
    std::set<KVUUID> seen;
    for (std::uint16_t number : numbers)
        for (const KVUUID& id : manager->GetDefinitionIds(number)) {
            const KVTagDefinition* definition = manager->FindDefinition(id);
            // The insert comes last in the condition, so an id is marked as seen only when its
            // definition and category both exist. The sort key below depends on this check, as it
            // dereferences both without testing them again.
            if (definition && manager->FindCategory(definition->GetCategoryId()) && seen.insert(id).second)
                found.push_back(id);
        }
    const auto key = [manager](const KVUUID& id) {
        const KVTagDefinition* definition = manager->FindDefinition(id);
        const KVTagCategory* category = manager->FindCategory(definition->GetCategoryId());
        // The category id follows the order number so that two categories with the same number do
        // not mix their tags. Names compare without regard to case first and exactly after that,
        // and the id settles equal names, so the result does not depend on the order in which the
        // tags were found.
        return std::make_tuple(category->GetOrder(), definition->GetCategoryId(),
                               KVReportText::Upper(definition->GetName()), definition->GetName(), id);
    };
    std::sort(found.begin(), found.end(), [&](const KVUUID& a, const KVUUID& b) { return key(a) < key(b); });
    return found;
}

// Scene is compared last, so the occurrences of one tag follow each other in script order, with
// the part before the first scene (-1) in front. The folded name comes before the exact one: "Gun"
// and "GUN" stand side by side but remain separate tags.
bool KVTagOccurrence::operator<(const KVTagOccurrence& other) const {
    return std::tie(order, foldedTag, tag, category, categoryID, scene) <
           std::tie(other.order, other.foldedTag, other.tag, other.category, other.categoryID, other.scene);
}

// ---- Both layouts ----------------------------------------------------------------------------

std::shared_ptr<KVTagsReportImp> KVTagsReportImp::Create(const std::string& sourceTitle, KVFolioText& source,
                                                         KVFolioText* report, KVReportPrefs& prefs) {
    // Format 2 selects the layout by tag. Any other value, and preferences of another type, give
    // the layout by scene.
    auto* tags = dynamic_cast<KVTagsReportPrefs*>(&prefs);
    if (tags && tags->GetReportFormat() == 2)
        return std::make_shared<KVTagsReportByTag>(sourceTitle, source, report, prefs);
    return std::make_shared<KVTagsReportByScene>(sourceTitle, source, report, prefs);
}

KVTagsReportImp::KVTagsReportImp(const std::string& sourceTitle, KVFolioText& source, KVFolioText* report,
                                 KVReportPrefs& prefs)
    : KVReportImp(source, report, prefs, sourceTitle) {}

std::string KVTagsReportImp::GetReportName() const {
    return Localized(ids::kTagsReportTitle);
}

std::string KVTagsReportImp::GetProgressText() const {
    return Localized(ids::kTagsReportProgress);
}

std::string KVTagsReportImp::GetTitle() const {
    return Localized(ids::kTagsReportTitle);
}

std::string KVTagsReportImp::GetTitleSuffix() const {
    return " -- " + GetTitle();
}

// Null when the source has no script text or the text has no script. The step and collecting
// methods test for this; WriteScene and the methods it calls rely on that test having been made.
KVScript* KVTagsReportImp::GetScript() const {
    KVSPText* text = GetScriptSource();
    return text ? text->GetScript() : nullptr;
}

void KVTagsReportImp::SetUpHeaderAndFooter() {
    if (GetReport()) SetPageHeaderAndFooter(MakeStyle(8), MakeStyle(9), nullptr);
}

// Needs a report, which the callers make sure of. The element is applied first, and the text then
// gets its own font description built from the same style, with the font marked as not valid in
// it.
void KVTagsReportImp::AppendStyled(const std::string& text, const KVReportStyle& style) {
    KVFolioText& report = *GetReport();
    ApplyElement(report, style);
    KVFontDesc font(style.element.GetFontSpec());
    font.SetFontValid(false);
    AppendTextInFont(report, text, font);
}

// ---- By scene --------------------------------------------------------------------------------

KVTagsReportByScene::KVTagsReportByScene(const std::string& sourceTitle, KVFolioText& source,
                                         KVFolioText* report, KVReportPrefs& prefs)
    : KVTagsReportImp(sourceTitle, source, report, prefs) {
    KVUsageAnalytics::TrackEvent("TagsReportByScene", "Tags", "");
    mSceneStyle = MakeStyle(5);
    mCategoryStyle = MakeStyle(7);
    mTagStyle = MakeStyle(7);
    // Category and tag lines start from one plain font that borrows the scene line's size.
    // WriteTags replaces it at the first category, so it mainly serves the line break written
    // before that. Tag lines differ from category lines in their left indent.
    KVFontSpec plain = mCategoryStyle.element.GetFontSpec();
    plain.SetStyle(0);
    plain.SetTextColor(KVColor::Black);
    plain.SetBackgroundColor(KVColor::White);
    plain.SetSize(mSceneStyle.element.GetFontSpec().GetSize());
    mCategoryStyle.element.SetFontSpec(plain);
    mTagStyle.element.SetFontSpec(plain);
    mTagStyle.element.MergeParagraphDesc(
        KVParagraphDesc::MakeLeftIndent(KVUnitConversion::InchesToPoints(1.25)));
}

std::string KVTagsReportByScene::GetTitle() const {
    return "Tags Report By Scene";
}

// At least one step, so that a script without scenes still gets its title and the tags of its
// text.
std::int32_t KVTagsReportByScene::GetStepCount() {
    KVScript* script = GetScript();
    return script && script->GetSceneCount() > 0 ? script->GetSceneCount() : 1;
}

// The position is the index of the scene to write. Step 0 also sets up the header and footer and
// writes the title, so a run has to start at 0. Without a report or a script the position jumps to
// the end and the run is over.
bool KVTagsReportByScene::DoReportStep(std::int32_t& position) {
    KVScript* script = GetScript();
    if (!GetReport() || !script) {
        position = GetStepCount();
        return false;
    }
    if (position == 0) {
        SetUpHeaderAndFooter();
        WriteTitle();
    }
    WriteScene(position);
    // Worked out before the position moves on. With three scenes the steps at 0 and 1 answer true
    // and the step at 2 answers false, leaving the position at 3. Without scenes the first step
    // compares 0 with -1 and is the last.
    const bool more = position < script->GetSceneCount() - 1;
    ++position;
    return more;
}

void KVTagsReportByScene::WriteScene(int index) {
    KVScript& script = *GetScript();
    const int scenes = script.GetSceneCount();
    // The text before the first scene has no step of its own, so it is written along with scene 0.
    if (index == 0) {
        const KVGenericRange<int> before = PreSceneRange(script, GetSource().GetTextLength());
        if (before.end > before.start) {
            const std::vector<KVUUID> found = KVTagsReportUtils::GetTagDefIdsInRange(script, before);
            if (!found.empty()) {
                WriteSceneLine(-1);
                WriteTags(found);
                // WriteSceneLine puts no line break in front of scene 0, so the break after the
                // opening tags is added here, and only if scenes follow.
                if (scenes > 0) AppendText("\n");
            }
        }
    }
    // Reached with index 0 when the script has no scenes; the tags before the first scene are
    // already written by then.
    if (index >= scenes) return;
    const std::vector<KVUUID> found =
        KVTagsReportUtils::GetTagDefIdsInRange(script, script.GetScene(index).GetRange());
    // A scene without tags leaves no trace in the report, not even its heading.
    if (found.empty()) return;
    WriteSceneLine(index);
    WriteTags(found);
}

void KVTagsReportByScene::WriteSceneLine(int index) {
    if (index < 0) {
        AppendStyled(Localized(ids::kTagsReportPreScene) + "\r", mSceneStyle);
        return;
    }
    if (index > 0) AppendStyled("\n", mSceneStyle);
    AppendStyled(GetScript()->GetScene(index).GetNumberedHeading() + "\r", mSceneStyle);
}

void KVTagsReportByScene::WriteTags(const std::vector<KVUUID>& found) {
    KVTagManager* manager = GetScript()->GetTagManager();
    if (!manager) return;
    // Starts afresh on each call, so a category gets its heading again under every scene that uses
    // it.
    KVUUID last = KVUUID::Nil();
    for (const KVUUID& id : found) {
        const KVTagDefinition* definition = manager->FindDefinition(id);
        const KVTagCategory* category =
            definition ? manager->FindCategory(definition->GetCategoryId()) : nullptr;
        // A tag whose definition or category has gone is passed over.
        if (!category) continue;
        if (!(definition->GetCategoryId() == last)) {
            // Written before the font changes, so this break still has the font of the category
            // before it.
            AppendStyled("\n", mCategoryStyle);
            KVFontSpec font = mCategoryStyle.element.GetFontSpec();
            // Size 12 holds for every category. The style comes from the category's format, or is
            // 0 without one, and colours are taken over only where the format marks them as valid.
            font.SetSize(12);
            font.SetStyle(0);
            if (const KVFontDesc* format = category->GetFormat()) {
                if (format->IsTextColorValid()) font.SetTextColor(format->GetTextColor());
                if (format->IsBackgroundColorValid()) font.SetBackgroundColor(format->GetBackgroundColor());
                font.SetStyle(format->GetStyle());
            }
            mCategoryStyle.element.SetFontSpec(font);
            // The tag style takes the same font, so the tag lines below look like their category's
            // heading apart from the indent.
            mTagStyle.element.SetFontSpec(font);
            AppendStyled(category->GetName() + "\r", mCategoryStyle);
            last = definition->GetCategoryId();
        }
        AppendStyled(definition->GetName() + "\r", mTagStyle);
    }
}

// ---- By tag ----------------------------------------------------------------------------------

KVTagsReportByTag::KVTagsReportByTag(const std::string& sourceTitle, KVFolioText& source, KVFolioText* report,
                                     KVReportPrefs& prefs)
    : KVTagsReportImp(sourceTitle, source, report, prefs) {
    KVUsageAnalytics::TrackEvent("TagsReportByTag", "Tags", "");
    if (auto* tags = dynamic_cast<KVTagsReportPrefs*>(&prefs))
        mIncludeSceneHeadings = tags->GetIncludeSceneHeadings() != 0;
    // The order matters: the element table reads mIncludeSceneHeadings, so the preference has to
    // be known first, and mNext can only be set once the occurrences are collected.
    DefineElements();
    CollectReportDetails();
    mNext = mOccurrences.begin();
}

std::string KVTagsReportByTag::GetTitle() const {
    return "Tags Report By Tag";
}

std::int32_t KVTagsReportByTag::GetStepCount() {
    return mOccurrences.empty() ? 1 : static_cast<std::int32_t>(mOccurrences.size());
}

// Adds the four paragraph kinds that AppendElementParagraph later looks up by name. Works only on
// a report that is a script text; with another kind of report nothing is defined and no paragraphs
// are written.
void KVTagsReportByTag::DefineElements() {
    auto* report = dynamic_cast<KVSPText*>(GetReport());
    if (!report) return;
    // A copy of the list is extended and handed back in one call at the end, so the report is
    // restyled once and not for each element.
    KVElementList elements = report->GetElements();
    const std::string font = MakeStyle(7).element.GetFontSpec().GetName();
    // The third column chains the elements: Title leads to Category, Category to Tag, Tag to In
    // Scene, and In Scene to itself. Tag gets space before it only when scene lines are printed,
    // so that a list of tags alone stays close together. The names must match those used in
    // DoReportStep.
    const struct Row {
        const char* name;
        const char* paginateAs;
        const char* next;
        std::int32_t alignment;
        std::int32_t spaceBefore;
        double left;
        std::int32_t style;
        std::int32_t size;
    } rows[] = {
        {"Title", "Scene Heading", "Category", KVParagraphSpec::kAlignCenter, 1, 1.5, 0x8001, 18},
        {"Category", "Scene Heading", "Tag", KVParagraphSpec::kAlignCenter, 1, 1.5, 0x8001, 12},
        {"Tag", "Scene Heading", "In Scene", KVParagraphSpec::kAlignLeft, mIncludeSceneHeadings ? 1 : 0, 1.5,
         0x8000, 12},
        {"In Scene", "Action", "In Scene", KVParagraphSpec::kAlignLeft, 0, 2.0, 0x8000, 12},
    };
    for (const Row& row : rows) {
        // An element of that name already in the report is kept with its own format, and no second
        // one is added.
        if (elements.FindByName(row.name)) continue;
        KVElement element;
        element.SetName(row.name);
        element.SetPaginateAs(row.paginateAs);
        element.SetReturnKey(row.next);
        element.SetShortcut(std::string());
        element.SetPlainFormat({.fontName = font,
                                .size = row.size,
                                .style = row.style,
                                .leftInches = row.left,
                                .rightInches = 7.5,
                                .spaceBefore = row.spaceBefore,
                                .alignment = row.alignment});
        elements.GetElements().push_back(std::move(element));
    }
    report->SetElements(elements, KVElementRestyle::kYes);
}

// Makes one record per tag and scene: a tag used before the first scene and in scenes 0 and 4
// yields three, with scene -1, 0 and 4. Several runs of the tag within one scene do not add more,
// because the numbers are gathered in a set first.
void KVTagsReportByTag::CollectReportDetails() {
    KVScript* script = GetScript();
    KVSPText* text = GetScriptSource();
    KVTagManager* manager = script ? script->GetTagManager() : nullptr;
    if (!manager || !text) return;
    const auto collect = [&](int scene, const KVGenericRange<int>& range) {
        if (range.end <= range.start) return;
        std::set<std::uint16_t> numbers;
        KVTagRunWalk::ForEachTaggedRun(
            *text, range, [&](std::uint16_t number, const KVGenericRange<int>&) { numbers.insert(number); });
        for (std::uint16_t number : numbers)
            for (const KVUUID& id : manager->GetDefinitionIds(number)) {
                const KVTagDefinition* definition = manager->FindDefinition(id);
                const KVTagCategory* category =
                    definition ? manager->FindCategory(definition->GetCategoryId()) : nullptr;
                // A tag whose definition or category has gone is passed over.
                if (!category) continue;
                // The record holds copies of the names and no definition id, so writing needs no
                // further lookup in the tag manager. Two definitions with the same name in one
                // category and scene give equal records.
                KVTagOccurrence occurrence;
                occurrence.scene = scene;
                occurrence.tag = definition->GetName();
                occurrence.foldedTag = KVReportText::Upper(occurrence.tag);
                occurrence.category = category->GetName();
                occurrence.categoryID = KVUUID::ToString(category->GetId());
                occurrence.order = category->GetOrder();
                mOccurrences.insert(std::move(occurrence));
            }
    };
    collect(-1, PreSceneRange(*script, text->GetTextLength()));
    for (int scene = 0; scene < script->GetSceneCount(); ++scene)
        collect(scene, script->GetScene(scene).GetRange());
}

void KVTagsReportByTag::AppendElementParagraph(const std::string& text, const std::string& element) {
    auto* report = dynamic_cast<KVSPText*>(GetReport());
    if (!report) return;
    // Text still waiting to be written has to reach the report before its length is read, or the
    // start offset would be too small. The second flush does the same for the end of the range.
    FlushWriting();
    // Paragraphs are separated, not ended, by a carriage return, so the new one starts behind the
    // return about to be added. At length 40 the return takes offset 40 and a text of 12 units
    // covers 41 to 53; in an empty report it starts at 0.
    const int start = report->GetTextLength() + (report->GetTextLength() > 0 ? 1 : 0);
    if (report->GetTextLength() > 0) AppendText("\r");
    AppendStyledText(text);
    FlushWriting();
    if (const KVElement* definition = report->GetElements().FindByName(element))
        report->ApplyElement(*definition, KVRangeSpec(start, report->GetTextLength()), KVElementFixups::kNone,
                             KVElementRestyle::kYes, KVElementSceneNumbers::kKeep);
}

// A scene index beyond the script's scenes gives an empty line instead of a failing lookup.
std::string KVTagsReportByTag::SceneLine(int scene) const {
    if (scene < 0) return kPreScene;
    KVScript* script = GetScript();
    return script && scene < script->GetSceneCount() ? script->GetScene(scene).GetNumberedHeading()
                                                     : std::string();
}

bool KVTagsReportByTag::DoReportStep(std::int32_t& position) {
    if (!GetReport()) {
        position = GetStepCount();
        return false;
    }
    if (position == 0) {
        SetUpHeaderAndFooter();
        AppendElementParagraph(GetReportTitle(), "Title");
    }
    // Without any occurrence the report consists of its title.
    if (mNext == mOccurrences.end()) return false;
    const KVTagOccurrence& occurrence = *mNext;
    // Headings appear only on a change. For Props/Gun in scene 2, Props/Gun in scene 5 and
    // Props/Rope in scene 5, the first step writes category, tag and scene line, the second only a
    // scene line, the third a tag and a scene line. A new category always repeats the tag, even if
    // its name equals the previous one.
    if (!mPrevious || mPrevious->category != occurrence.category) {
        AppendElementParagraph(occurrence.category, "Category");
        AppendElementParagraph(occurrence.tag, "Tag");
    } else if (mPrevious->tag != occurrence.tag) {
        AppendElementParagraph(occurrence.tag, "Tag");
    }
    // With scene headings off, a further occurrence of the same tag writes nothing but still
    // counts as a step.
    if (mIncludeSceneHeadings) AppendElementParagraph(SceneLine(occurrence.scene), "In Scene");
    // Points into mOccurrences, as mNext does, so the collection must not change once the steps
    // have begun.
    mPrevious = &occurrence;
    ++mNext;
    ++position;
    return mNext != mOccurrences.end();
}

#include "script/Scenes/KVScene.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Fonts/KVCharsetDetector.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVStyleSheetID.h"
#include "Common/Text/KVTextInterface.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Embedded/KVEmbeddedOmittedScene.h"
#include "FolioText/Embedded/KVEmbeddedRefLoading.h"
#include "FolioText/Paragraphs/KVAbstractParagraphDataMgr.h"
#include "FolioText/Paragraphs/KVAbstractParagraphRun.h"
#include "FolioText/Paragraphs/KVLaidOutParagraphs.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "script/Characters/KVCastListUtils.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Embedded/KVEmbedRefHolder.h"
#include "script/Pages/KVPageLengthUtils.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Scenes/KVOmittedSceneMarkers.h"
#include "script/Scenes/KVOmittedScenePrompt.h"
#include "script/Scenes/KVSceneRangeSpec.h"
#include "script/Script/KVScript.h"
#include "script/Script/KVScriptPartsFactory.h"
#include "script/Text/KVSPParagraph.h"
#include "script/Text/KVSPParagraphIterator.h"
#include "script/Text/KVSPText.h"
#include "script/Undo/KVOmitSceneUndoObject.h"
#include "script/Undo/KVScriptActions.h"

namespace {

// The embedded-object kind of an omitted-scene marker.
constexpr std::int64_t kOmittedSceneKind = kOmittedSceneType;
// The writing systems a heading's fonts are chosen from: all but Latin in the text font.
constexpr int kHeadingScripts = -3;
// What a cast-member name is trimmed of before it is looked up.
constexpr const char* kNameTrim = "\t\r ";

KVString UpperCase(const KVString& text) {
    KVString upper = text;
    upper.ToUpper();
    return upper;
}

// The colour of a scene without a run: no colour, under its built-in name.
const KVNamedColor& DefaultColor() {
    static const KVNamedColor kDefault(KVColor::None);
    return kDefault;
}

}  // namespace

KVScene::KVScene(int headingOffset, KVTextInterface* text)
    : mOffset(headingOffset), mText(dynamic_cast<KVSPText*>(text)) {}

KVScript* KVScene::GetScript() const {
    return mText ? mText->GetScript() : nullptr;
}

KVSPText* KVScene::LiveText() const {
    if (!mText || mOffset < 0 || mOffset > mText->GetTextLength()) return nullptr;
    return mText;
}

// ---- Text ---------------------------------------------------------------------------------

KVGenericRange<int> KVScene::ResolveSceneRange(bool trimmed) const {
    KVSPText* text = LiveText();
    if (!text) return {};
    const auto trim = trimmed ? KVSceneRangeSpec::Trim::kYes : KVSceneRangeSpec::Trim::kNo;
    return text->ResolveRange(KVSceneRangeSpec(KVPositionSpec(mOffset), trim));
}

KVGenericRange<int> KVScene::GetRange() const {
    return ResolveSceneRange(false);
}

KVGenericRange<int> KVScene::GetRange(const KVLaidOutParagraphs& paragraphs) const {
    KVSPText* text = LiveText();
    if (!text) return {};
    return KVSceneRangeSpec::FindScene(*text, mOffset, paragraphs);
}

KVGenericRange<int> KVScene::GetHeadingRange() const {
    KVSPText* text = LiveText();
    if (!text) return {};
    return text->ResolveRange(
        KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVRangeSpec(mOffset)));
}

std::string KVScene::GetTextOfRange(const KVGenericRange<int>& range) const {
    KVSPText* text = LiveText();
    if (!text || range.IsUnresolved()) return {};
    return text
        ->KVFolioText::GetText(KVRangeSpec(range), KVFolioText::CaseMapping::kAsStored,
                               KVFolioText::EmbeddedMarks::kStrip)
        .ToStdString();
}

std::string KVScene::GetHeading() const {
    return UpperCase(KVString(GetTextOfRange(GetHeadingRange()))).ToStdString();
}

void KVScene::GetHeadingAttributedString(KVAttributedString& out) const {
    KVSPText* text = LiveText();
    if (!text) return;
    text->GetAttributedTextOfRange(out, KVRangeSpec(GetHeadingRange()));
    out.SetText(GetHeading());
}

std::string KVScene::GetSceneNumber() const {
    const KVSPParagraphRun* run = GetParagraphRun();
    return run ? run->GetSceneNumber() : std::string();
}

std::string KVScene::GetNumberedHeading() const {
    const std::string number = GetSceneNumber();
    const std::string heading = GetHeading();
    return number.empty() ? heading : number + "  " + heading;
}

KVSceneDynamicSceneHeading KVScene::GetParsedHeading() const {
    return KVSceneDynamicSceneHeading(*this, GetScript());
}

std::string KVScene::GetText() const {
    return GetTextOfRange(GetRange());
}

// The first omitted-scene marker at or after the heading counts when it lies inside the scene.
bool KVScene::IsOmitted() const {
    return !FindOmittedMarker().IsNull();
}

bool KVScene::IsOmitted(const KVLaidOutParagraphs& paragraphs) const {
    return LiveText() && !FindOmittedMarkerIn(GetRange(paragraphs)).IsNull();
}

bool KVScene::IsOmittedIn(const KVGenericRange<int>& range) const {
    return LiveText() && !FindOmittedMarkerIn(range).IsNull();
}

bool KVScene::IsOmitted(const KVLaidOutParagraphs& paragraphs, const KVOmittedSceneMarkers& markers) const {
    if (!LiveText()) return false;
    const KVGenericRange<int> range = GetRange(paragraphs);
    return !range.IsUnresolved() && markers.AnyIn(mOffset, range.end);
}

// ---- Pages --------------------------------------------------------------------------------

std::string KVScene::GetPageLabel(KVFolioText::PageLayout layout) const {
    KVSPText* text = LiveText();
    if (!text) return {};
    return text->GetPageLabelAt(KVRangeSpec(mOffset), layout).ToStdString();
}

std::string KVScene::GetPageLabel(const KVLaidOutParagraphs& paragraphs) const {
    if (!LiveText()) return {};
    return GetPageLabelOnPage(GetPageIndex(paragraphs));
}

int KVScene::GetPageIndex(const KVLaidOutParagraphs& paragraphs) const {
    return LiveText() ? paragraphs.GetPageIndexAt(mOffset) : -1;
}

std::string KVScene::GetPageLabelOnPage(int page) const {
    KVSPText* text = LiveText();
    if (!text) return {};
    return text->GetPageLabelOnPage(mOffset, page).ToStdString();
}

// Checked like every other query: a scene without text has no end to look up.
std::string KVScene::GetEndPageLabel() const {
    KVSPText* text = LiveText();
    if (!text) return {};
    const KVGenericRange<int> range = GetRange();
    return text->GetPageLabelAt(KVRangeSpec(range.end), KVFolioText::PageLayout::kLayOut).ToStdString();
}

// Page by page from the scene's start: each step moves to the end of the page at the current
// offset, and the walk stops when that does not move forward onto a new page.
std::set<std::string> KVScene::GetPageLabels() const {
    std::set<std::string> labels;
    KVSPText* text = LiveText();
    if (!text) return labels;
    const KVGenericRange<int> range = GetRange();
    constexpr auto kLayout = KVFolioText::PageLayout::kLayOut;
    int offset = range.start;
    while (range.start <= offset && offset < range.end) {
        labels.insert(text->GetPageLabelAt(KVRangeSpec(offset), kLayout).ToStdString());
        const int page = text->GetPageIndexAt(KVRangeSpec(offset), kLayout);
        const int next = text->ResolveRange(KVPageRangeSpec(page)).end;
        if (next <= offset || text->GetPageIndexAt(KVRangeSpec(next), kLayout) == page) break;
        offset = next;
    }
    return labels;
}

std::string KVScene::GetLengthText() const {
    if (!LiveText()) return "0";
    return GetLengthText(GetRange());
}

// The trimmed range starts where the untrimmed one does; only its end is trimmed.
std::string KVScene::GetLengthText(const KVGenericRange<int>& range) const {
    if (!LiveText() || !FindOmittedMarkerIn(range).IsNull()) return "0";
    const KVGenericRange<int> trimmed(range.start, KVSceneRangeSpec::TrimEnd(*mText, range.start, range.end));
    return KVPageLengthUtils::GetRangeEighthsText(trimmed, *mText);
}

std::string KVScene::GetLengthText(const KVGenericRange<int>& range, const KVLaidOutParagraphs& paragraphs,
                                   int usablePageHeight, const KVOmittedSceneMarkers* markers) const {
    if (!LiveText()) return "0";
    const bool omitted = markers ? !range.IsUnresolved() && markers->AnyIn(mOffset, range.end)
                                 : !FindOmittedMarkerIn(range).IsNull();
    if (omitted) return "0";
    const KVGenericRange<int> trimmed(range.start,
                                      KVSceneRangeSpec::TrimEnd(*mText, range.start, range.end, paragraphs));
    return KVPageLengthUtils::GetRangeEighthsText(trimmed, *mText, paragraphs, usablePageHeight);
}

float KVScene::GetPageCount() const {
    if (!LiveText() || IsOmitted()) return 0;
    return KVPageLengthUtils::GetPageCount(ResolveSceneRange(true), *mText).pages;
}

float KVScene::GetPaginatedPageCount() const {
    if (!LiveText() || IsOmitted()) return 0;
    return KVPageLengthUtils::GetLaidOutPageLength(ResolveSceneRange(true), mText);
}

// ---- Data kept with the heading -----------------------------------------------------------

KVAttributedString KVScene::GetSummary() const {
    const KVSPParagraphRun* run = GetParagraphRun();
    return run ? run->GetSummary() : KVAttributedString();
}

void KVScene::SetSummary(const KVAttributedString& summary) const {
    if (KVSPParagraphRun* run = GetParagraphRunForEdit()) run->SetSummary(summary);
}

std::string KVScene::GetFirstActionText() const {
    if (!IsValid()) return {};
    for (auto paragraph = ParagraphsBegin(); paragraph != ParagraphsEnd(); ++paragraph) {
        if (paragraph->GetElementType() != KVElementTypes::kAction) continue;
        std::string plain = paragraph->GetText().StdString();
        while (!plain.empty() && (plain.back() == '\r' || plain.back() == '\n')) plain.pop_back();
        KVString text(plain);
        if (paragraph->GetElement().GetFontSpec().GetStyle() & KVFontSpec::kUpperCase) text.ToUpper();
        return text.StdString();
    }
    return {};
}

std::string KVScene::GetSummaryText() const {
    const KVSPParagraphRun* run = GetParagraphRun();
    return run ? run->GetSummaryText() : std::string();
}

void KVScene::SetSummaryText(const std::string& text) const {
    SetSummary(KVAttributedString(text, {}));
}

std::string KVScene::GetTitle() const {
    const KVSPParagraphRun* run = GetParagraphRun();
    return run ? run->GetTitle() : std::string();
}

void KVScene::SetTitle(const std::string& title) const {
    if (KVSPParagraphRun* run = GetParagraphRunForEdit()) run->SetTitle(title);
}

KVAttributedString KVScene::GetCharacterSummary(const std::string& name) const {
    const KVSPParagraphRun* run = GetParagraphRun();
    if (!run) return KVAttributedString();
    KVString key(KVCastMemberList::ToUpperName(name));
    key.Trim(KVString(kNameTrim));
    const KVCastMemberList cast = run->GetCastList();
    const int index = cast.Find(key.StdString());
    return index < 0 ? KVAttributedString() : cast.GetMembers()[static_cast<std::size_t>(index)].arc;
}

void KVScene::SetCharacterSummary(const std::string& name, const KVAttributedString& summary) const {
    KVSPParagraphRun* run = GetParagraphRunForEdit();
    if (!run) return;
    const std::string key = KVCastMemberList::ToUpperName(name);
    KVCastMemberList cast = run->GetCastList();
    if (cast.Find(key) >= 0)
        cast.SetArc(key, summary);
    else
        cast.Add(key, summary, false);
    run->SetCastList(cast);
}

KVNamedColor KVScene::GetColor() const {
    const KVSPParagraphRun* run = GetParagraphRun();
    if (!run) return DefaultColor();
    return KVNamedColor(run->GetColor());
}

void KVScene::SetColor(const KVColor& color) const {
    if (KVSPParagraphRun* run = GetParagraphRunForEdit()) run->SetColor(color);
}

// ---- Cast ---------------------------------------------------------------------------------

// The copy is taken before the request goes out: the script answers it at once, and the caller
// is to see the list as it stood.
KVCastMemberList KVScene::GetCastList() const {
    const KVSPParagraphRun* run = GetParagraphRun();
    if (!run) return KVCastMemberList();
    KVCastMemberList cast = run->GetCastList();
    KVScript* script = GetScript();
    if (!run->IsCastListUpToDate() && script) {
        if (KVNotificationCenter* centre = KVNotificationCenter::TryGetInstance())
            centre->PostNotificationWithData(KVScript::kRebuildSceneCastList, std::to_string(mOffset),
                                             script->GetSubjectSender());
    }
    return cast;
}

KVCastMemberList KVScene::GetNonSpeakingCast() const {
    const KVSPParagraphRun* run = GetParagraphRun();
    return run ? run->GetNonSpeakingCastList() : KVCastMemberList();
}

void KVScene::SetCastList(const KVCastMemberList& castList) const {
    if (KVSPParagraphRun* run = GetParagraphRunForEdit()) run->SetCastList(castList);
}

void KVScene::AddCastMember(const std::string& name, const KVAttributedString& arc, bool speaking) const {
    if (KVSPParagraphRun* run = GetParagraphRunForEdit()) run->AddCastMember(name, arc, speaking);
}

void KVScene::RemoveCastMember(const std::string& name) const {
    if (KVSPParagraphRun* run = GetParagraphRun()) run->RemoveCastMember(name);
}

void KVScene::PurgeCastMember(const std::string& name) const {
    RemoveCastMember(name);
    RemoveCastMember(name);
}

void KVScene::RenameCastMember(const std::string& oldName, const std::string& newName) const {
    if (KVSPParagraphRun* run = GetParagraphRunForEdit()) run->RenameCastMember(oldName, newName);
}

void KVScene::RebuildCastList() const {
    KVScript* script = GetScript();
    if (!script || !GetParagraphRunForEdit()) return;
    KVCastListUtils(*script).RebuildSceneCastList(*this);
}

// ---- Page goal and structure link ---------------------------------------------------------

KVSubordinateTo KVScene::GetSubordinateTo() const {
    const KVSPParagraphRun* run = GetParagraphRun();
    return run ? run->GetSubordinateTo() : KVSubordinateTo();
}

// A scene cannot hang under a scene. "No link" is stored too, so that a link can be cleared.
KVSubordinateTo KVScene::SetSubordinateTo(const KVSubordinateTo& link) const {
    KVSPParagraphRun* run = GetParagraphRunForEdit();
    if (!run || link.GetType() == KVSubordinateTo::kScene) return KVSubordinateTo();
    const KVSubordinateTo stored = link.GetType() == KVSubordinateTo::kNone ? KVSubordinateTo() : link;
    run->SetSubordinateTo(stored);
    return stored;
}

// Page goals count from page 1 in eighths, rounded to the nearest eighth from a sixteenth on.
std::string KVScene::GetPageGoalText() const {
    const KVSubordinateTo link = GetSubordinateTo();
    if (link.GetType() != KVSubordinateTo::kPageGoal || link.GetNumber() < 0) return {};
    const auto eighths = static_cast<long long>((link.GetNumber() + 0.0625) * 8);
    const std::string page = "[g." + std::to_string(eighths / 8 + 1);
    if (eighths % 8 == 0) return page + "]";
    return page + " " + std::to_string(eighths % 8) + "/8]";
}

// ---- Paragraphs ---------------------------------------------------------------------------

KVSPParagraphIterator KVScene::ParagraphsBegin() const {
    // The walk ends itself at the scene's end: only the start is looked for.
    KVSPText* text = LiveText();
    KVScript* script = GetScript();
    if (!text || !script) return KVSPParagraphIterator();
    return KVSPParagraphIterator(script, KVSceneRangeSpec::FindSceneStart(*text, mOffset));
}

KVSPParagraphIterator KVScene::ParagraphsEnd() const {
    return KVSPParagraphIterator();
}

// ---- Editing ------------------------------------------------------------------------------

namespace {

// The tag definitions on a heading, asked of the script's tag manager through the parts factory;
// no answer when the heading carries tags that cannot be attached again.
std::optional<std::set<KVUUID>> CollectHeadingTags(KVScript* script, const KVRangeSpec& heading) {
    const std::set<std::uint16_t> numbers =
        script ? script->GetTagNumsInRange(heading) : std::set<std::uint16_t>();
    std::set<KVUUID> definitions;
    if (numbers.empty()) return definitions;
    KVScriptPartsFactory* factory = KVScriptPartsFactory::GetInstalled();
    KVTagManager* manager = script->GetTagManager();
    if (!factory || !manager) return std::nullopt;
    for (std::uint16_t number : numbers) {
        const std::optional<std::set<KVUUID>> ids = factory->GetTagDefinitionIds(*manager, number);
        if (!ids) return std::nullopt;
        definitions.insert(ids->begin(), ids->end());
    }
    return definitions;
}

}  // namespace

// The tags and embedded objects go out with the old text: the tags are attached to the new
// heading again and the objects put back at its start. A heading whose tags cannot be attached
// again is not rewritten.
KVScene::EditResult KVScene::SetHeading(const std::string& heading) const {
    KVSPText* text = LiveText();
    if (!text) return EditResult::kNotAvailable;
    const KVGenericRange<int> range = GetHeadingRange();
    const KVRangeSpec spec(range);
    KVScript* script = GetScript();
    const std::optional<std::set<KVUUID>> tags = CollectHeadingTags(script, spec);
    if (!tags) return EditResult::kNotAvailable;
    const KVAttributedString summary = GetSummary();
    const std::unique_ptr<KVEmbedRefHolderVector> objects = KVEmbedRefHolderVector::Make(*text);
    objects->Save(*text, range);
    KVCharsetDetector detector(heading, kHeadingScripts);
    text->ReplaceWithAttributedString(detector.GetAttributedString(), spec);
    AttachTags(*tags);
    objects->InsertAt(*text, mOffset);
    if (KVSPParagraphRun* run = GetParagraphRunForEdit()) run->SetSummary(summary);
    return EditResult::kDone;
}

// The scene's text up to its last paragraph break goes into a marker that takes its place in
// the heading paragraph, which keeps its style and run (number, title, summary, colour, cast).
// The marker's record keeps only styled text, so a scene whose other paragraphs carry data of
// their own is not folded rather than lose that data.
void KVScene::AttachTags(const std::set<KVUUID>& definitions) const {
    KVScript* script = GetScript();
    KVScriptPartsFactory* factory = KVScriptPartsFactory::GetInstalled();
    KVTagManager* manager = script ? script->GetTagManager() : nullptr;
    if (definitions.empty() || !factory || !manager) return;
    const KVRangeSpec heading(GetHeadingRange());
    for (const KVUUID& definition : definitions) factory->AddTag(*manager, definition, heading);
}

KVScene::EditResult KVScene::Omit() const {
    KVSPText* text = LiveText();
    if (!text || IsOmitted()) return EditResult::kNotAvailable;
    const KVGenericRange<int> folded = GetFoldedRange();
    if (folded.IsUnresolved() || folded.IsEmpty() || BodyCarriesData(folded))
        return EditResult::kNotAvailable;
    const KVUndoScope group(text->GetUndoable(), KVScriptAction::kOmitScene);
    KVEmbeddedOmittedScene marker;
    marker.CopyTextFrom(*text->CopyRangeToNewText(KVRangeSpec(folded)));
    // Pasted from a text of its own, so that the replacement is one undoable edit.
    KVFolioText holder;
    holder.InsertEmbeddedRef(marker, KVRangeSpec(0, 0));
    // The heading that is left reads as the omitted-scene text after the marker.
    holder.InsertTextAt(KVStrings::Korvel::kOmittedSceneText.GetString(),
                        KVRangeSpec(holder.GetTextLength()));
    const KVStyleSheetID headingStyle = text->KVFolioText::GetStyleSheetID(KVRangeSpec(folded.start));
    ReplaceKeepingHeadingRun(holder, folded);
    // The paragraph that is left is the scene's last one: it becomes the heading again.
    text->KVFolioText::ApplyStyleSheet(headingStyle, KVRangeSpec(folded.start));
    return EditResult::kDone;
}

KVScene::EditResult KVScene::Unomit() const {
    const KVEmbeddedObjectRef object = FindOmittedMarker();
    if (object.IsNull()) return EditResult::kNotAvailable;
    // A damaged marker record cannot give its scene back: it stays as it is.
    const auto marker = KVEmbeddedRefLoading::Load<KVEmbeddedOmittedScene>(object.GetEngineObject());
    if (!marker) return EditResult::kNotAvailable;
    KVFolioText& kept = *marker->GetText();
    const KVStyleSheetID lastStyle = kept.GetStyleSheetID(KVRangeSpec(kept.GetTextLength()));
    const KVUndoScope group(mText->GetUndoable(), KVOmittedScenePrompt::kUnomitSceneAction);
    // The marker and the omitted-scene text after it, up to the paragraph break.
    KVGenericRange<int> folded = object.GetRange();
    while (folded.end < mText->GetTextLength() && mText->GetCharacterAt(folded.end) != u'\r') ++folded.end;
    const KVGenericRange<int> pasted = ReplaceKeepingHeadingRun(kept, folded);
    // The marker's paragraph break ends the scene's last paragraph again.
    mText->KVFolioText::ApplyStyleSheet(lastStyle, KVRangeSpec(pasted.end));
    KVUsageAnalytics::TrackEvent("Unomit", "OmitScene", "");
    return EditResult::kDone;
}

// The heading's run would go with the characters it starts at, to be deleted or moved to the
// last pasted paragraph: its data is taken out first and given back to the paragraph that holds
// the scene's offset afterwards.
KVGenericRange<int> KVScene::ReplaceKeepingHeadingRun(KVFolioText& source,
                                                      const KVGenericRange<int>& range) const {
    std::optional<KVSPParagraphRun> heading;
    if (KVSPParagraphRun* run = GetParagraphRun()) {
        heading.emplace();
        heading->Assign(*run);
        run->Assign(KVSPParagraphRun());
    }
    const KVGenericRange<int> pasted = mText->KVFolioText::PasteText(source, KVRangeSpec(range));
    if (heading) SetParagraphRun(*heading);
    return pasted;
}

KVGenericRange<int> KVScene::GetFoldedRange() const {
    KVGenericRange<int> range = GetRange();
    if (range.IsUnresolved() || range.IsEmpty()) return range;
    if (mText->GetCharacterAt(range.end - 1) == u'\r') --range.end;
    return range;
}

// Every paragraph has a run; the heading's stays where it is, the others go with their text.
bool KVScene::BodyCarriesData(const KVGenericRange<int>& folded) const {
    KVAbstractParagraphDataMgr* manager = mText->GetParagraphDataMgr();
    if (!manager) return false;
    for (KVAbstractParagraphRun* run : manager->GetRunsInRange(KVRangeSpec(folded))) {
        const auto* screenplay = dynamic_cast<const KVSPParagraphRun*>(run);
        if (screenplay && run->GetRange().start > folded.start && run->GetRange().start < folded.end &&
            !screenplay->IsEmpty())
            return true;
    }
    return false;
}

KVEmbeddedObjectRef KVScene::FindOmittedMarker() const {
    return LiveText() ? FindOmittedMarkerIn(GetRange()) : KVEmbeddedObjectRef();
}

KVEmbeddedObjectRef KVScene::FindOmittedMarkerIn(const KVGenericRange<int>& range) const {
    KVSPText* text = LiveText();
    if (!text || range.IsUnresolved()) return {};
    // Only the scene is searched: the scene list asks every scene.
    KVEmbeddedObjectRef marker;
    text->FindEmbeddedRef(kOmittedSceneKind, KVRangeSpec(mOffset, range.end),
                          [&marker](const KVEmbeddedObjectRef& object) {
                              if (marker.IsNull()) marker = object;
                          });
    if (marker.IsNull() || marker.GetOffset() < mOffset || marker.GetOffset() >= range.end) return {};
    return marker;
}

// ---- Paragraph run of the heading ---------------------------------------------------------

KVSPParagraphRun* KVScene::GetParagraphRun() const {
    // The offset is one of the text's (LiveText): the run is found by it, with no position to
    // resolve and no cast (a save and the cast list ask for every scene's run).
    KVSPParagraphDataMgr* manager = LiveText() ? mText->GetParagraphDataMgr() : nullptr;
    return manager ? manager->GetRunAtOffset(mOffset) : nullptr;
}

KVSPParagraphRun* KVScene::GetParagraphRunForEdit() const {
    if (KVSPParagraphRun* run = GetParagraphRun()) return run;
    KVAbstractParagraphDataMgr* manager = LiveText() ? mText->GetParagraphDataMgr() : nullptr;
    if (!manager) return nullptr;
    auto* run = dynamic_cast<KVSPParagraphRun*>(manager->InsertRunAt(KVPositionSpec(mOffset)));
    if (run) manager->SnapRunToParagraph(*run, KVAbstractParagraphDataMgr::SnapAt::kPosition, 0, mOffset);
    return run;
}

void KVScene::SetParagraphRun(const KVSPParagraphRun& data) const {
    KVSPParagraphRun* run = GetParagraphRunForEdit();
    if (!run) return;
    const KVGenericRange<int> range = run->GetRange();
    run->Assign(data);
    run->SetRange(range);
}

bool KVScene::operator==(const KVScene& other) const {
    return mOffset == other.mOffset && GetHeading() == other.GetHeading();
}

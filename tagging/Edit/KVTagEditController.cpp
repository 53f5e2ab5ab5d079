/*
 * Carries out the tag editor's edits on the script's tag manager and works out the texts, sizes
 * and limits that the editor shows. TagSelection and TagAll trim the name, open an undo scope, let
 * FindOrAddDefinition reuse or make the tag, apply it, and end in RefreshAfterEdit. DeleteTag
 * takes the same path without a name. Arguments are checked before the scope opens, so a call
 * refused there starts no undo step. The static helpers at the end depend on their arguments and
 * the class constants alone.
 */
#include "tagging/Edit/KVTagEditController.h"

#include <algorithm>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDialogType.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Script/KVScript.h"
#include "script/Undo/KVTagActions.h"
#include "tagging/Display/KVTagDisplayMgr.h"
#include "tagging/Manager/KVTagManager.h"
#include "tagging/Model/KVTagMode.h"

namespace {

// The sum of what Abbreviate puts together: 33 units, three dots and 34 units. The three numbers
// belong together; with a limit below 34, taking the last 34 units of a shorter text would start
// before its beginning.
constexpr std::size_t kAbbreviatedLength = 70;

// Folds unit by unit, so the text keeps its length and an offset found in the folded text is also
// an offset in the stored one.
std::u16string Folded(std::u16string text) {
    for (char16_t& unit : text) unit = static_cast<char16_t>(KVString::ToUpperChar(unit));
    return text;
}

}  // namespace

bool KVTagEditController::CanEdit() {
    return KVTagMode::IsOn() && IsPaneEditable() && !IsSpellingPanelShown();
}

// Expects a tag manager and a name already trimmed. The search takes the name as it comes while
// adding trims it, so " Knife" would miss an existing "Knife" and then be refused as a duplicate,
// giving a nil id.
KVUUID KVTagEditController::FindOrAddDefinition(const std::string& name, const KVUUID& category) {
    KVTagManager& manager = *mDisplayMgr.GetTagManager();
    if (const KVTagDefinition* found = manager.FindDefinitionByName(name, category, true))
        return found->GetId();
    return manager.AddDefinitionWithNewId(name, category);
}

// The display is rebuilt before the notification goes out, so observers of the document find it up
// to date. Without a script or text nothing is posted.
void KVTagEditController::RefreshAfterEdit() {
    mDisplayMgr.Rebuild();
    if (KVScript* script = mDisplayMgr.GetScript(); script && script->GetText())
        KVNotificationCenter::GetInstance().PostNotification(KVScript::kDocModified,
                                                             script->GetPagedText()->GetSubjectSender());
}

bool KVTagEditController::TagSelection(const KVGenericRange<int>& range, const std::string& name,
                                       const KVUUID& category) {
    if (!KVTagMode::IsOn() || !mDisplayMgr.GetTagManager()) return false;
    const std::string trimmed = KVTagManager::TrimName(name);
    if (trimmed.empty() || category.is_nil()) return false;
    // Open before the tag is looked up, so that a newly made tag and its use on the range fall
    // into the same undo step.
    const KVUndoScope step(mDisplayMgr.GetScript(), KVTagAction::kAddTag);
    const KVUUID definition = FindOrAddDefinition(trimmed, category);
    if (definition.is_nil()) return false;
    mDisplayMgr.GetTagManager()->AddTag(definition, range, true);
    RefreshAfterEdit();
    return true;
}

bool KVTagEditController::TagRange(const KVGenericRange<int>& range, const std::string& name,
                                   const KVUUID& category) {
    const bool tagged = TagSelection(range, name, category);
    if (tagged) KVUsageAnalytics::TrackEvent("AddTag", "Tags", "");
    return tagged;
}

// Searching for "aa" in "AAAA" gives 0 and 2, not 1, because each search goes on behind the
// previous match.
std::vector<int> KVTagEditController::FindOccurrences(const std::string& target) const {
    std::vector<int> found;
    KVScript* script = mDisplayMgr.GetScript();
    KVMultiPageText* text = script ? script->GetPagedText() : nullptr;
    const std::u16string wanted = Folded(KVString(target).ToUTF16());
    if (!text || wanted.empty()) return found;
    const std::u16string content =
        Folded(text->GetUnicodeText(KVRangeSpec(0, text->GetTextLength()),
                                    KVFolioText::CaseMapping::kAsStored, KVFolioText::EmbeddedMarks::kKeep));
    // The target is not empty, so every search starts at least one unit further on.
    for (std::size_t at = content.find(wanted); at != std::u16string::npos;
         at = content.find(wanted, at + wanted.size()))
        found.push_back(static_cast<int>(at));
    return found;
}

std::string KVTagEditController::Abbreviate(const std::string& text) {
    const std::u16string units = KVString(text).ToUTF16();
    if (units.size() <= kAbbreviatedLength) return text;
    // A text of 71 units loses the four in the middle, units 33 to 36, and comes out 70 long.
    return KVString::FromUTF16(units.substr(0, 33)).StdString() + "..." +
           KVString::FromUTF16(units.substr(units.size() - 34)).StdString();
}

std::string KVTagEditController::TagAllMessage(const std::string& name, std::size_t count,
                                               const std::string& target) {
    return "Tag: \"" + Abbreviate(name) + "\"\r\nwill be applied to " + std::to_string(count) + " " +
           (count > 1 ? "instances" : "instance") + " of\r\n\"" + Abbreviate(target) + "\"";
}

bool KVTagEditController::TagAll(const std::string& name, const KVUUID& category, const std::string& target) {
    KVTagManager* manager = mDisplayMgr.GetTagManager();
    if (!manager || !manager->FindCategory(category)) return false;
    // Trimmed as a single tagging trims it, so that both find the same tag.
    const std::string trimmed = KVTagManager::TrimName(name);
    if (trimmed.empty()) return false;
    const std::vector<int> occurrences = FindOccurrences(target);
    if (occurrences.empty()) return false;
    const int answer = KVDialogUtils::Alert("Tag All", TagAllMessage(trimmed, occurrences.size(), target),
                                            KVDialogUtils::kAlertKindWarning,
                                            KVDialogType::Get(KVDialogType::Role::kQuestion));
    // Any answer but 0 ends here, before the undo scope and before a tag is made, so a declined
    // question leaves the model as it was.
    if (answer != 0) return false;
    const KVUndoScope step(mDisplayMgr.GetScript(), KVTagAction::kTagAll);
    const KVUUID definition = FindOrAddDefinition(trimmed, category);
    if (definition.is_nil()) return false;
    // Counted in UTF-16 units like the offsets: a target of 3 units found at 10 is tagged as 10 to
    // 13.
    const int length = static_cast<int>(KVString(target).ToUTF16().size());
    bool all = true;
    // AddTag stands left of the &&, so a failure at one place does not keep the later ones from
    // being tagged; it only turns the answer to false.
    for (int offset : occurrences)
        all = manager->AddTag(definition, {offset, offset + length}, true) != 0 && all;
    RefreshAfterEdit();
    KVUsageAnalytics::TrackEvent("TagAll", "Tags", "");
    return all;
}

void KVTagEditController::DeleteTag(const KVGenericRange<int>& range, const KVUUID& definition) {
    KVTagManager* manager = mDisplayMgr.GetTagManager();
    if (!manager) return;
    const KVUndoScope step(mDisplayMgr.GetScript(), KVTagAction::kDeleteTag);
    manager->RemoveTag(range, definition);
    RefreshAfterEdit();
    KVNotificationCenter::GetInstance().PostNotification(kTagItemWasDeleted);
    KVUsageAnalytics::TrackEvent("DeleteTag", "Tags", "");
}

void KVTagEditController::CheckScrollPosition(const KVGenericPoint<int>& position) {
    if (!KeepsEditor(mScrollPosition, position)) EndEdit();
}

std::string KVTagEditController::OfferedName(const std::string& selected) {
    std::string name = KVTagManager::TrimName(selected);
    // Trimming has dealt with both ends, so just the inner returns are left: "\rJOHN\rSMITH\t"
    // becomes "JOHN SMITH".
    for (char& c : name)
        if (c == '\r') c = ' ';
    return name;
}

bool KVTagEditController::KeepsEditor(const KVGenericPoint<int>& remembered, const KVGenericPoint<int>& now) {
    // Both bounds are exclusive: from a remembered 100 with a slack of 50, positions 51 to 149
    // keep the editor, while 50 and 150 close it.
    const auto within = [](int was, int is) { return was - kScrollSlack < is && is < was + kScrollSlack; };
    return within(remembered.x, now.x) && within(remembered.y, now.y);
}

bool KVTagEditController::AllowsTagAll(std::size_t targetLength, int textLength) {
    // The length is tested first because a negative one would turn into a huge unsigned number.
    // Halving rounds down: in a text of 11 units a target of 4 is allowed, one of 5 is not.
    return textLength > 0 && targetLength < static_cast<std::size_t>(textLength >> 1);
}

int KVTagEditController::EditorHeight(int laidOutHeight, int rowHeight, int overlapping) {
    // With a layout of 100 and rows of 20, no tag gives 80, one 100, three 140, and five or more
    // 180. A negative count is taken as none.
    const int rows = std::min(std::max(overlapping, 0), kMostOverlappingRows);
    return rows == 0 ? laidOutHeight - rowHeight : laidOutHeight + rowHeight * (rows - 1);
}

#include "FolioText/Print/KVScreenplayPrintOptions.h"

#include <algorithm>
#include <utility>

#include "Common/Print/KVPrintPrefs.h"
#include "Common/Print/KVPrintSpec.h"

namespace {

// The switches kept as fields of the print settings record, with their accessors; the format
// check is a preference of its own.
struct StoredSwitch {
    KVScreenplayPrintOptions::Switch which;
    bool (KVPrintPrefs::*get)() const;
    void (KVPrintPrefs::*set)(bool);
};

constexpr StoredSwitch kStoredSwitches[] = {
    {KVScreenplayPrintOptions::Switch::kColoredRevisions, &KVPrintPrefs::GetPrintColoredRevisions,
     &KVPrintPrefs::SetPrintColoredRevisions},
    {KVScreenplayPrintOptions::Switch::kTitlePage, &KVPrintPrefs::GetPrintTitlePage,
     &KVPrintPrefs::SetPrintTitlePage},
    {KVScreenplayPrintOptions::Switch::kColoredText, &KVPrintPrefs::GetPrintColoredText,
     &KVPrintPrefs::SetPrintColoredText},
    {KVScreenplayPrintOptions::Switch::kBackwards, &KVPrintPrefs::GetPrintBackwards,
     &KVPrintPrefs::SetPrintBackwards},
    {KVScreenplayPrintOptions::Switch::kNameAtTop, &KVPrintPrefs::GetCharacterNameAtTop,
     &KVPrintPrefs::SetCharacterNameAtTop},
};

// Nothing but blanks counts as no scene range at all: it prints every page.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

}  // namespace

KVScreenplayPrintOptions::KVScreenplayPrintOptions(std::vector<std::string> characters,
                                                   std::vector<std::string> revisions,
                                                   std::string initialSelectedRevision)
    : mRevisions(std::move(revisions)), mInitialSelectedRevision(std::move(initialSelectedRevision)) {
    mCharacterItems.reserve(characters.size() + 1);
    mCharacterItems.emplace_back(kNoCharacterTitle);
    for (std::string& name : characters) mCharacterItems.push_back(std::move(name));
}

void KVScreenplayPrintOptions::LoadFromPrefs(KVPrintPrefs& prefs, const KVPrintSpec& spec) {
    EditPageRange(spec.GetPageRangeText());
    mCharacterItem = 0;
    const auto initial = std::find(mRevisions.begin(), mRevisions.end(), mInitialSelectedRevision);
    mRevisionItem = initial == mRevisions.end() ? -1 : static_cast<int>(initial - mRevisions.begin());

    for (const StoredSwitch& stored : kStoredSwitches) Set(stored.which, (prefs.*stored.get)());
    Set(Switch::kFormatCheck, KVPrintPrefs::GetRunFormatAssistant());
    const int which = prefs.GetPrintWhichPages();
    mWhichPagesItem = which == KVPrintPrefs::kOddPages || which == KVPrintPrefs::kEvenPages ? which : 0;
    if (IsRevisionCode(prefs.GetPrintRevisionSet())) mRevisionChoice = prefs.GetPrintRevisionSet();
    mRevisionPopupEnabled = mRevisionChoice == KVPrintPrefs::kOneRevisionSet;
    prefs.Save();
}

KVScreenplayPrintOptions::SaveResult KVScreenplayPrintOptions::Save(
    KVPrintPrefs& prefs, KVPrintSpec& spec, const SceneRangeResolver& toPageList) const {
    const std::optional<std::string> pageRange = ResolvePageRange(toPageList);
    if (!pageRange) return SaveResult::kNoSceneMatched;
    Store(prefs, spec, *pageRange);
    return SaveResult::kSaved;
}

std::optional<std::string> KVScreenplayPrintOptions::ResolvePageRange(
    const SceneRangeResolver& toPageList) const {
    if (mRange == Range::kPages) return mPageRange;
    std::string pages = toPageList ? toPageList(mSceneRange) : std::string();
    // An empty page list means every page to the print job: a typed range that names no scene
    // must not print the whole script.
    if (pages.empty() && !IsBlank(mSceneRange)) return std::nullopt;
    return pages;
}

void KVScreenplayPrintOptions::Store(KVPrintPrefs& prefs, KVPrintSpec& spec,
                                     const std::string& pageRange) const {
    spec.SetPageRangeText(pageRange);
    for (const StoredSwitch& stored : kStoredSwitches) (prefs.*stored.set)(Get(stored.which));
    KVPrintPrefs::SetRunFormatAssistant(Get(Switch::kFormatCheck));
    prefs.SetPrintCharacterSides(GetCharacterSideCharacter());
    prefs.SetRevisionSetName(GetSelectedRevisionName());
    prefs.SetPrintWhichPages(mWhichPagesItem);
    prefs.SetPrintRevisionSet(mRevisionChoice);
    prefs.Save();
}

void KVScreenplayPrintOptions::EditPageRange(const std::string& text) {
    mRange = Range::kPages;
    mPageRange = text;
    mSceneRange.clear();
}

void KVScreenplayPrintOptions::EditSceneRange(const std::string& text) {
    mRange = Range::kScenes;
    mSceneRange = text;
    mPageRange.clear();
}

void KVScreenplayPrintOptions::SetWhichPagesItem(int item) {
    if (item >= 0 && item <= KVPrintPrefs::kEvenPages) mWhichPagesItem = item;
}

void KVScreenplayPrintOptions::ChooseRevisionSet(int code) {
    if (!IsRevisionCode(code)) return;
    mRevisionChoice = code;
    mRevisionPopupEnabled = code == KVPrintPrefs::kOneRevisionSet;
}

void KVScreenplayPrintOptions::SelectRevisionChoiceByTitle(const std::string& title) {
    const auto found = std::find_if(kRevisionChoiceTitles.begin(), kRevisionChoiceTitles.end(),
                                    [&title](const char* choice) { return title == choice; });
    if (found == kRevisionChoiceTitles.end()) return;
    mRevisionChoice = static_cast<int>(found - kRevisionChoiceTitles.begin());
    if (mRevisionChoice != KVPrintPrefs::kOneRevisionSet) mRevisionPopupEnabled = false;
}

bool KVScreenplayPrintOptions::IsRevisionChoiceSelected(const std::string& title) const {
    return title == kRevisionChoiceTitles[static_cast<std::size_t>(mRevisionChoice)];
}

void KVScreenplayPrintOptions::SetRevisionItem(int index) {
    mRevisionItem = index >= 0 && index < static_cast<int>(mRevisions.size()) ? index : -1;
}

std::string KVScreenplayPrintOptions::GetRevisionAt(int index) const {
    if (index < 0 || index >= static_cast<int>(mRevisions.size())) return {};
    return mRevisions[static_cast<std::size_t>(index)];
}

void KVScreenplayPrintOptions::ChooseCharacterItem(int item) {
    if (item >= 0 && item < static_cast<int>(mCharacterItems.size())) mCharacterItem = item;
}

std::string KVScreenplayPrintOptions::GetCharacterAt(int index) const {
    if (index < 0 || index >= static_cast<int>(mCharacterItems.size())) return {};
    return mCharacterItems[static_cast<std::size_t>(index)];
}

std::string KVScreenplayPrintOptions::GetCharacterSideCharacter() const {
    return mCharacterItem == 0 ? std::string() : GetCharacterAt(mCharacterItem);
}

/*
 * Runs the go-to commands on the display the find context reports as active, with goToType
 * choosing the branch. RefreshTargets rebuilds the list of the chosen kind, and the selected
 * indexes in the values point into these lists. Go and Next pass the work to a finder for the
 * kind; bookmarks and header labels share one finder, so their list is collected again just before
 * it is used. A paragraph can also be found by its opening text, which goes through a find engine
 * of the dialog's own.
 */
#include "aids/find/KVGotoDialog.h"

#include "Common/Strings/KVString.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "FolioText/Text/KVFolioText.h"
#include "aids/find/KVFindContext.h"
#include "aids/find/KVFolioFindReplace.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Notes/KVNoteMarker.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace {

// A name's position is its Kind value, so the order here has to follow the enum.
constexpr const char* kKindNames[] = {"Page", "Scene", "Paragraph", "Bookmark", "Revision", "Header label"};

KVSPText* ScriptTextOf(KVTextDisplay* display) {
    return display ? dynamic_cast<KVSPText*>(display->GetTextInterface()) : nullptr;
}

// An index outside the list, such as the default -1, answers null. The pointer leads into the list
// itself and holds only until that list is collected again.
const KVParDataObject* ItemAt(const KVParDataFinder::Items& items, int index) {
    return index >= 0 && index < static_cast<int>(items.size()) ? &items[static_cast<std::size_t>(index)]
                                                                : nullptr;
}

}  // namespace

// The lambda keeps a reference to the context and asks it for the display at each call, so the
// context must outlive the dialog.
KVGotoDialog::KVGotoDialog(const KVFindContext& context)
    : mContext(context),
      mParagraphText(
          std::make_unique<KVFolioFindReplace>([&context] { return context.GetActiveTextDisplay(); })) {}

// Defined here, where KVFolioFindReplace is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
KVGotoDialog::~KVGotoDialog() = default;

KVTextDisplay* KVGotoDialog::Display() const {
    return mContext.GetActiveTextDisplay();
}

std::vector<std::string> KVGotoDialog::GetGotoKinds() const {
    // Only a display in another kind of window narrows the list to pages; with no display at all
    // the full list is offered.
    if (Display() && !mContext.IsScriptWindowActive()) return {kKindNames[kPage]};
    return std::vector<std::string>(std::begin(kKindNames), std::end(kKindNames));
}

bool KVGotoDialog::IsTextPaneActive() const {
    return Display() && (mContext.IsScriptWindowActive() || mValues.goToType == kPage);
}

void KVGotoDialog::RefreshTargets() {
    // Done before the switch, so that the refresh works on a kind the window offers. In a
    // rich-text window the list has one entry, so kScene, 1, becomes kPage.
    if (mValues.goToType >= static_cast<int>(GetGotoKinds().size())) mValues.goToType = kPage;
    switch (mValues.goToType) {
        case kPage:
            RefreshPages();
            break;
        case kParagraph:
            RefreshElements();
            break;
        case kBookmark:
            CollectParData(KVSceneNumberMgr::kBookmarkKind, mBookmarks);
            break;
        case kRevision:
            RefreshRevisions();
            break;
        case kHeaderLabel:
            CollectParData(KVSceneNumberMgr::kLabelKind, mHeaderLabels);
            break;
        case kScriptNote:
            RefreshNoteMarkers();
            break;
        // Scenes end up here: the scene number is typed, so there is no list to fill.
        default:
            break;
    }
}

void KVGotoDialog::RefreshPages() {
    mPages.clear();
    auto* text = Display() ? dynamic_cast<KVFolioText*>(Display()->GetTextInterface()) : nullptr;
    if (!text) return;
    const int count = text->GetPageCount(KVFolioText::PageLayout::kLayOut);
    for (int page = 0; page < count; ++page) mPages.push_back(text->GetPageLabel(page).StdString());
}

void KVGotoDialog::RefreshElements() {
    mElements.clear();
    KVSPText* text = ScriptTextOf(Display());
    // With the list left empty, the default element index 0 is out of range, and Next takes no
    // step by element.
    if (!text || !text->GetScript()) return;
    for (const KVElement& element : text->GetElements().GetElements()) mElements.push_back(element.GetName());
}

void KVGotoDialog::RefreshRevisions() {
    mRevisions.clear();
    KVSPText* text = ScriptTextOf(Display());
    if (!text) return;
    // The names keep the manager's order, because selectedRevision is an index that Next turns
    // back into a name.
    for (const KVRevisionObject& set : text->GetTextData().GetRevisionMgr().GetRevisions())
        mRevisions.push_back(set.GetName());
}

void KVGotoDialog::RefreshNoteMarkers() {
    mNoteMarkers.clear();
    KVSPText* text = ScriptTextOf(Display());
    KVScriptNoteMgr* notes = text ? text->GetTextData().GetScriptNoteMgr() : nullptr;
    if (!notes) return;
    for (const KVNoteMarker& marker : notes->GetNoteMarkers()) mNoteMarkers.push_back(marker.GetName());
}

// Fills the shared finder with one kind and copies its items out. The finder's own step takes no
// kind, so it works on whatever was collected last; this call therefore has to come before it.
void KVGotoDialog::CollectParData(int kind, KVParDataFinder::Items& into) {
    mParDataFinder.FindAll(kind, Display());
    into = mParDataFinder.GetItems();
}

bool KVGotoDialog::CanGo() {
    switch (mValues.goToType) {
        case kPage: {
            auto* text = Display() ? dynamic_cast<KVFolioText*>(Display()->GetTextInterface()) : nullptr;
            if (mValues.goToPage.empty() || !text) return false;
            const int page = text->FindPageByLabel(KVString(mValues.goToPage));
            // The index found for the label counts only from 0 to the page count less one: with 3
            // pages, 0 to 2 pass.
            return page >= 0 && page < text->GetPageCount(KVFolioText::PageLayout::kLayOut);
        }
        case kScene:
            // Any text passes; whether a scene has that number is not looked up here.
            return !mValues.goToScene.empty();
        case kBookmark:
            // Checked against the list as last collected, without collecting it again.
            return ItemAt(mBookmarks, mValues.selectedBookmark) != nullptr;
        case kHeaderLabel:
            return ItemAt(mHeaderLabels, mValues.selectedLabel) != nullptr;
        default:
            return false;
    }
}

void KVGotoDialog::Go() {
    KVTextDisplay* display = Display();
    if (!display) return;
    switch (mValues.goToType) {
        case kPage:
            mPageFinder.GoTo(mValues.goToPage, display);
            break;
        case kScene:
            mSceneFinder.GoTo(mValues.goToScene, display);
            break;
        case kBookmark:
        case kHeaderLabel: {
            const bool bookmark = mValues.goToType == kBookmark;
            KVParDataFinder::Items& items = bookmark ? mBookmarks : mHeaderLabels;
            // Collected again because the document may have changed since the list was shown.
            CollectParData(bookmark ? KVSceneNumberMgr::kBookmarkKind : KVSceneNumberMgr::kLabelKind, items);
            // The index is checked against the new list: a selected index of 2 does nothing once
            // only two items are left. The finder is given the item's name, not its index.
            if (const KVParDataObject* item =
                    ItemAt(items, bookmark ? mValues.selectedBookmark : mValues.selectedLabel))
                mParDataFinder.GoTo(item->GetName(), display);
            break;
        }
        default:
            break;
    }
}

void KVGotoDialog::Next(KVFinder::Step step) {
    KVTextDisplay* display = Display();
    if (!display) return;
    switch (mValues.goToType) {
        case kPage:
            mPageFinder.FindNext(step, display);
            break;
        case kScene:
            mSceneFinder.FindNext(step, display);
            break;
        case kParagraph:
            // A typed start text takes precedence over the chosen element, which is used only when
            // that text is empty.
            if (!mValues.goToParStart.empty()) {
                FindParagraphText(step);
            } else if (mValues.goToParElement >= 0 &&
                       mValues.goToParElement < static_cast<int>(mElements.size())) {
                mParagraphFinder.FindNext(step, display,
                                          mElements[static_cast<std::size_t>(mValues.goToParElement)]);
            }
            break;
        case kBookmark:
            // Puts bookmarks back into the shared finder, which may still hold header labels.
            CollectParData(KVSceneNumberMgr::kBookmarkKind, mBookmarks);
            mParDataFinder.FindNext(step, display);
            break;
        case kRevision: {
            const int index = mValues.selectedRevision;
            const bool chosen = index >= 0 && index < static_cast<int>(mRevisions.size());
            mRevisionFinder.FindNext(step, display,
                                     chosen ? mRevisions[static_cast<std::size_t>(index)] : std::string());
            break;
        }
        case kHeaderLabel:
            CollectParData(KVSceneNumberMgr::kLabelKind, mHeaderLabels);
            mParDataFinder.FindNext(step, display);
            break;
        case kScriptNote:
            mNoteFinder.FindNext(step, display);
            break;
        default:
            break;
    }
}

// The paragraph's start text is found as typed: case matched, anywhere, in the step's direction.
void KVGotoDialog::FindParagraphText(KVFinder::Step step) {
    mParagraphText->Reset();
    const auto direction = step == KVFinder::Step::kNext ? KVFindReplace::Direction::kForward
                                                         : KVFindReplace::Direction::kBackward;
    // The engine gets its display from its own source, the same active display that Next has just
    // checked for null. The wrap is allowed outright, so this method asks nothing first.
    mParagraphText->FindNext(KVString(mValues.goToParStart), KVFindReplace::Case::kMatch,
                             KVFindReplace::Words::kAnywhere, direction, KVFindReplace::Wrap::kAllowed);
}

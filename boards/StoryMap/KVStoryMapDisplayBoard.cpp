#include "boards/StoryMap/KVStoryMapDisplayBoard.h"

#include <algorithm>
#include <cmath>

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "boards/Items/KVStoryMapItems.h"
#include "boards/StoryMap/KVStoryMapTextPages.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"
#include "script/Lists/KVListMgr.h"
#include "script/Messages/KVBeatStatusChangedMessage.h"
#include "script/Messages/KVUpdateBoardMessage.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Script/KVScript.h"
#include "script/Script/KVScriptScenes.h"
#include "script/Text/KVSPText.h"
#include "xml/Document/KVTextXMLDocument.h"

namespace {

KVGenericRect<int> Union(const KVGenericRect<int>& a, const KVGenericRect<int>& b) {
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.Right(), b.Right());
    const int bottom = std::max(a.Bottom(), b.Bottom());
    return {left, top, right - left, bottom - top};
}

// The scenes' colours as their bars show them, in list order, from one walk over the text's
// paragraph runs (the headings rise through the text) instead of a search of the runs for each
// scene; a scene of another text, out of order or outside the text is read on its own.
std::vector<KVColor> SceneColors(KVScript& script) {
    std::vector<KVColor> colors;
    colors.reserve(static_cast<std::size_t>(script.GetSceneCount()));
    KVSPText* text = script.GetText();
    KVSPParagraphDataMgr* manager = text ? text->GetParagraphDataMgr() : nullptr;
    const int length = text ? text->GetTextLength() : 0;
    std::size_t next = 0;
    int previous = 0;
    for (auto scene = script.ScenesBegin(); scene != script.ScenesEnd(); ++scene) {
        const int offset = scene->GetOffset();
        if (!manager || scene->GetScreenplayText() != text || offset < previous || offset > length) {
            colors.push_back(KVStoryMapSceneItem::ColorOfScene(*scene));
            continue;
        }
        previous = offset;
        // As the manager finds the run at an offset: the last run when it is empty there, else
        // the run holding the offset.
        const KVSPParagraphDataMgr::Runs& runs = manager->GetRuns();
        const KVSPParagraphRun* run = nullptr;
        if (!runs.empty() && runs.back().GetRange() == KVGenericRange<int>(offset, offset)) {
            run = &runs.back();
        } else {
            while (next < runs.size() && runs[next].GetRange().end <= offset) ++next;
            if (next < runs.size() && runs[next].GetRange().start <= offset) run = &runs[next];
        }
        const KVColor color = run ? run->GetColor() : KVColor::None;
        colors.push_back(color == KVColor::None || !color.IsValid() ? KVColor::White : color);
    }
    return colors;
}

}  // namespace

KVStoryMapDisplayBoard::KVStoryMapDisplayBoard()
    : KVDisplayBoard({kLocationLayer, kBeatLayer, kStructurePointLayer, kSceneLayer, kOtherLayer}),
      mSource(std::make_unique<KVStoryMapTextPages>(nullptr)) {
    KVNotificationCenter::GetInstance().AddObserver(this, KVTextXMLDocument::kWillSaveNotification);
    KVDisplayBoard::SetDisplayArea({0, 0, mDisplayWidth, kBoardHeight});
}

KVStoryMapDisplayBoard::~KVStoryMapDisplayBoard() = default;

// ---- Script ----

void KVStoryMapDisplayBoard::SetScript(KVScript* script) {
    if (!script) return;
    KVDisplayBoard::SetScript(script);
    if (dynamic_cast<KVStoryMapTextPages*>(mSource.get()))
        mSource = std::make_unique<KVStoryMapTextPages>(script);
    ++mLayout;
    mPagesMade = false;
    const KVUUID id = script->GetBoardIDForType(kStoryMapBoard);
    SetBoardList(id, script->GetBoardList(id));
    // A new script is never opened: it is built at once. One being opened is built again once
    // it has loaded.
    InitFromScript();
    if (!script->IsLoaded() && !mAwaitingLoad) {
        mAwaitingLoad = true;
        KVNotificationCenter::GetInstance().AddObserver(this, KVScript::kScriptIsLoaded,
                                                        script->GetSubjectSender());
    }
    MakeLocationMarker();
}

void KVStoryMapDisplayBoard::SetPageSource(std::unique_ptr<KVStoryMapPageSource> source) {
    mSource = source ? std::move(source) : std::make_unique<KVStoryMapTextPages>(GetScript());
    ++mLayout;
    mPagesMade = false;
    mAwaitingLayout = false;
}

// Attaching the board again keeps its marker: a script shows one selection.
void KVStoryMapDisplayBoard::MakeLocationMarker() {
    KVScript* script = GetScript();
    if (!script) return;
    if (mLocationID != KVUUID::Nil() && ContainsItem(mLocationID)) return;
    for (const KVUUID& id : EntriesOfType(kScriptLocationListItem)) {
        mLocationID = id;
        return;
    }
    const std::shared_ptr<KVListItem> marker = NewItem(kScriptLocationKind, -1);
    if (!marker) return;
    mLocationID = marker->GetID();
    PushListItemToBack(mLocationID);
    // A board already built from its script (a new script is built at once) places the marker
    // now: otherwise it stays without a place until the selection or the pages change. A script
    // being opened places it when it is built.
    if (IsInitialized()) UpdateScriptLocation();
}

void KVStoryMapDisplayBoard::InitFromScript() {
    KVScript* script = GetScript();
    if (!script || script->IsLoading()) return;
    ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.WillInitFromScript(*this, *script); });
    const KVUUID id = script->GetBoardIDForType(kStoryMapBoard);
    SetBoardList(id, script->GetBoardList(id));
    RenumberSceneItems();
    RefreshDisplayArea(-1);
    for (const KVUUID& entry : GetStackingOrder())
        ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.AddItem(*this, entry); });
    ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.DidInitFromScript(*this, *script); });
    SetInitialized();
    ObserveScript();
}

void KVStoryMapDisplayBoard::ObserveScript() {
    KVScript* script = GetScript();
    if (!script || mObserving) return;
    mObserving = true;
    KVNotificationCenter& centre = KVNotificationCenter::GetInstance();
    if (script->GetText()) centre.AddObserver(this, kTextChanged, script->GetPagedText()->GetSubjectSender());
    centre.AddObserver(this, KVBeatStatusChangedMessage::kName, script->GetSubjectSender());
    centre.AddObserver(this, KVScript::kTargetScriptLengthChanged, script->GetSubjectSender());
    centre.AddObserver(this, kBufferedScriptChanged);
    centre.AddObserver(this, kBufferedPaginated);
    centre.AddObserver(this, kBufferedSelectionChanged);
    if (script->GetText())
        centre.AddObserver(this, KVFolioText::kPagesLaidOut, script->GetPagedText()->GetSubjectSender());
}

void KVStoryMapDisplayBoard::Notify(const KVNotification& notification) {
    const std::string name = notification.GetName();
    InvalidateBadges();
    if (name == KVTextXMLDocument::kWillSaveNotification) {
        // A save writes the scene bars as the script stands, not as the last buffered tick left
        // them: a scene typed just before the save would otherwise be missing from the file.
        if (KVScript* script = GetScript(); script && !mAwaitingLoad) {
            FinishLayout();
            script->UpdateSceneList();
            OnScriptChanged();
        }
        SaveActiveScrollPosition();
        return;
    }
    KVScript* script = GetScript();
    if (!script) {
        KVDisplayBoard::Notify(notification);
        return;
    }
    const void* sender = notification.GetSender();
    const void* textSender = script->GetText() ? script->GetPagedText()->GetSubjectSender() : nullptr;
    if (name == KVScript::kScriptIsLoaded) {
        if (mAwaitingLoad) {
            mAwaitingLoad = false;
            KVNotificationCenter::GetInstance().RemoveObserver(this, KVScript::kScriptIsLoaded);
            // The pages made before the read are made again, once the read's lines are laid out.
            mPagesMade = false;
        }
        InitFromScript();
    } else if (name == kBufferedScriptChanged && sender == script->GetSubjectSender()) {
        OnScriptChanged();
    } else if (name == kBufferedPaginated && (sender == script->GetSubjectSender() || sender == textSender)) {
        RefreshDisplayArea(-1);
        RefreshArea();
    } else if (name == KVScript::kTargetScriptLengthChanged) {
        RefreshDisplayArea(-1);
        PostBoardMessage(KVUpdateBoardInvalidateDisplayMessage({}, this));
    } else if (name == KVBeatStatusChangedMessage::kName) {
        if (const auto* message = dynamic_cast<const KVBeatStatusChangedMessage*>(notification.GetMessage()))
            OnBeatStatus(*message);
    } else if (name == KVFolioText::kPagesLaidOut) {
        if (mAwaitingLayout) {
            RefreshDisplayArea(-1);
            RefreshArea();
        }
    } else if (name == kTextChanged) {
        ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.ClearPopup(*this); });
    } else if (name == kBufferedSelectionChanged) {
        UpdateScriptLocation();
    } else {
        KVDisplayBoard::Notify(notification);
    }
}

// ---- Geometry and placement ----

int KVStoryMapDisplayBoard::GetZoomedWidth() const {
    return static_cast<int>(GetZoomLevel() * kMapWidth / 100.0);
}

// An empty page table counts as one page and the zoom stays within the board's range, so a page
// always has a positive width.
double KVStoryMapDisplayBoard::GetPixelsPerPage() const {
    return static_cast<double>(GetZoomedWidth()) / static_cast<double>(mPages.GetDivisor());
}

int KVStoryMapDisplayBoard::PixelAtOffset(int offset) const {
    const double position = mPages.GetPagePosition(offset) + mSource->CountInsertedPages(offset);
    return static_cast<int>(std::lround(position * GetPixelsPerPage()));
}

void KVStoryMapDisplayBoard::RefreshDisplayArea(int viewWidth) {
    KVScript* script = GetScript();
    const int target = script ? script->GetTargetScriptLength() : KVScript::kDefaultTargetScriptLength;
    // The ruler and the page grid are drawn from the page records: when they change, or where
    // they begin, the whole map is shown again; otherwise only the items that moved are.
    const int marginBefore = mLeftMargin;
    if (!mPagesMade && mSource->IsReady()) {
        // Only the lines of a text given to the board already read are handed to the idle
        // layout: a new script is built at once from its empty text, and the text's own views lay
        // out the lines its edits leave.
        mAwaitingLayout = mSource->GetTextLength() > 0 && mSource->AwaitsLayout();
        mPagesMade = !mAwaitingLayout;
    }
    const bool recordsChanged = !mAwaitingLayout && mPages.Rebuild(*mSource, target);
    if (viewWidth != -1) mLeftMargin = std::max(kMinLeftMargin, (viewWidth - GetZoomedWidth()) / 2);
    const bool moved = mPages.Place(mLeftMargin, GetPixelsPerPage());
    const bool pagesChanged = marginBefore != mLeftMargin || recordsChanged || moved;
    if (pagesChanged) ++mLayout;
    if (pagesChanged)
        ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.InvalidateRect(*this, GetDisplayArea()); });
    UpdateSceneLocations();
    if (pagesChanged)
        ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.InvalidateRect(*this, GetDisplayArea()); });
}

void KVStoryMapDisplayBoard::FinishLayout() {
    if (!mAwaitingLayout) return;
    mAwaitingLayout = false;
    mPagesMade = true;
    RefreshDisplayArea(-1);
    RefreshArea();
}

void KVStoryMapDisplayBoard::UpdateSceneLocations() {
    mChangedBars.clear();
    KVScript* script = GetScript();
    if (!script || !mSource->IsReady()) {
        mSceneStripExtent = 0;
        RefreshArea();
        return;
    }
    const double perPage = GetPixelsPerPage();
    const int shift = PixelAtOffset(0);
    // Bars wait with the page records for the idle layout: none is shown at a page it may not keep.
    const bool paginated = !mAwaitingLayout && mSource->IsPaginated();
    const int zoomed = GetZoomedWidth();
    // A bar that keeps its rectangle keeps its page marks while the page layout (the page records,
    // the margin and the pixels a page takes) stays as it was.
    if (perPage != mLayoutPerPage || mLeftMargin != mLayoutMargin || shift != mLayoutShift) {
        mLayoutPerPage = perPage;
        mLayoutMargin = mLeftMargin;
        mLayoutShift = shift;
        ++mLayout;
    }
    // Every bar is placed, those the renumbering has just made too (it answers only the ones it
    // found, for the scene update's differences); the views hear only of the bars whose
    // rectangle, colour or page marks changed.
    NumberSceneBars();
    // An edit moves the page positions of the offsets on its own pages only: a bar whose scene
    // reads the positions it read at the last placement keeps its pixels without a search of the
    // page table (bars are looked up by their place in board order).
    // Inserted locked pages add to the positions: with them every bar is placed afresh.
    const bool lockedPages = mSource->HasLockedPages();
    const KVStoryMapPageShift pageShift =
        paginated && !lockedPages && !mPlacedBars.empty() && perPage == mPlacedPerPage
            ? mPages.CompareWith(mPlacedStarts, mPlacedTextLength)
            : KVStoryMapPageShift{};
    std::vector<std::shared_ptr<KVItem>> updated;
    if (!FollowSceneEdits(pageShift, perPage, shift)) {
        mSceneStripExtent = 0;
        const int sceneCount = script->GetSceneCount();
        const std::vector<KVGenericRange<int>> ranges = script->GetSceneRanges();
        const int textSize = script->GetText() ? script->GetPagedText()->GetTextSize() : 0;
        const std::vector<KVColor> colors = SceneColors(*script);
        const bool keptOffsets = mPlacedOffsetsCurrent;
        std::vector<PlacedBar> before = std::move(mPlacedBars);
        mPlacedBars.clear();
        if (paginated) mPlacedBars.reserve(GetSceneBars().size());
        int lastEnd = -1;
        int lastX = 0;
        std::size_t position = 0;
        for (const SceneBar& sceneBar : GetSceneBars()) {
            const std::size_t place = position++;
            const std::shared_ptr<KVItem> item = sceneBar.item.lock();
            if (!item) continue;
            if (!paginated) {
                const bool wasActive = item->IsActive();
                item->SetActive(false);
                if (auto* bar = dynamic_cast<KVStoryMapSceneItem*>(item.get())) bar->SetMarksLayout(0);
                if (wasActive) {
                    SetItemRect(*item, item->GetRect());
                    mChangedBars.push_back(sceneBar.id);
                }
                continue;
            }
            const int index = item->GetIndex();
            int start = 0;
            int end = 0;
            if (index >= 0 && index < sceneCount) {
                const KVGenericRange<int> range = ranges[static_cast<std::size_t>(index)];
                if (range.start != KVGenericRange<int>().start) {
                    start = range.start;
                    end = range.end;
                }
            } else if (index == -1) {
                const KVGenericRange<int> first = sceneCount > 0 ? ranges.front() : KVGenericRange<int>();
                end = first.start != KVGenericRange<int>().start ? first.start : textSize;
            }
            // The scenes tile the text: a bar mostly starts where the one before it ended.
            const PlacedBar* was = keptOffsets && place < before.size() ? &before[place] : nullptr;
            const bool kept =
                was && was->placed && pageShift.Keeps(was->start, start) && pageShift.Keeps(was->end, end);
            const int x0 = kept ? was->x0 : start == lastEnd ? lastX : PixelAtOffset(start);
            const int x1 = kept ? was->x1 : PixelAtOffset(end);
            lastEnd = end;
            lastX = x1;
            if (mPlacedBars.size() < place) mPlacedBars.resize(place);
            mPlacedBars.push_back({start, end, x0, x1, true});
            const KVColor color =
                index >= 0 && index < sceneCount ? colors[static_cast<std::size_t>(index)] : KVColor::White;
            if (PlaceBar(*item, x0, x1, color, perPage, shift)) {
                updated.push_back(item);
                mChangedBars.push_back(sceneBar.id);
            }
            mSceneStripExtent = item->GetRect().Right() - mLeftMargin;
        }
        // What the next placement compares with: none while the bars wait for pagination.
        if (lockedPages) mPlacedBars.clear();
        mPlacedOffsetsCurrent = true;
    } else {
        for (const KVUUID& id : mChangedBars)
            if (std::shared_ptr<KVItem> item = GetItem(id)) updated.push_back(std::move(item));
        ++mFollowedPlacements;
    }
    mPlacedStarts = mPages.GetPageStarts();
    mPlacedTextLength = mPages.GetTextLength();
    mPlacedPerPage = perPage;
    // Bars placed while the list lags the text read the ranges of headings found afresh, which the
    // list's later changes do not describe: the next placement then walks every bar.
    const KVScriptScenes& sceneList = script->GetSceneList();
    mPlacedSceneSerial = sceneList.IsCurrent() && !script->AreScenesStale() ? sceneList.GetChangeSerial() : 0;
    mPlacedFieldsSerial = KVSPParagraphRun::GetShownFieldsSerial();
    mPlacedLayout = paginated && !lockedPages ? mLayout : 0;
    mPlacedStacking = GetStackingList().GetChangeCount();
    mPlacedSceneCount = script->GetSceneCount();
    UpdateScriptLocation();
    mDisplayWidth = std::max(mSceneStripExtent, zoomed);
    if (!updated.empty()) ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.UpdateItems(*this, updated); });
    // The beats and structure points at their page goals; one that stays at its page is not
    // shown again.
    for (const KVUUID& id : EntriesOfType(kBeatListItem)) {
        const std::shared_ptr<KVListItem> item = GetListItem(id);
        const std::shared_ptr<KVItem> display = item ? item->GetDisplayItem(GetBoardID()) : nullptr;
        if (display &&
            !(display->GetRect() == GetItemRectAtPage(display->GetKind(), item->GetSubordinateToNumber())))
            UpdateItemPosition(item);
    }
    for (const KVUUID& id : EntriesOfType(kStructurePointListItem)) {
        const std::shared_ptr<KVListItem> item = GetListItem(id);
        const std::shared_ptr<KVItem> display = item ? item->GetDisplayItem(GetBoardID()) : nullptr;
        if (display &&
            !(display->GetRect() == GetItemRectAtPage(display->GetKind(), item->GetSubordinateToNumber())))
            UpdateItemPosition(item);
    }
    RefreshArea();
}

bool KVStoryMapDisplayBoard::PlaceBar(KVItem& item, int x0, int x1, const KVColor& color, double perPage,
                                      int shift) {
    const bool wasActive = item.IsActive();
    item.SetActive(true);
    const KVGenericRect<int> rect{x0 + mLeftMargin - shift, kSceneStripTop, x1 - x0, kSceneStripHeight};
    bool changed = !wasActive || !(item.GetRect() == rect);
    auto* bar = dynamic_cast<KVStoryMapSceneItem*>(&item);
    if (bar && (changed || bar->GetMarksLayout() != mLayout)) {
        // The inserted locked pages whose left edge lies in the bar (the pages are in x order).
        std::vector<int> inserted;
        const KVStoryMapPages::Pages& numbered = mPages.GetNumberedPages();
        for (auto page =
                 std::lower_bound(numbered.begin(), numbered.end(), rect.x,
                                  [](const KVStoryMapPage&p, int x) { return static_cast<int>(p.x) < x; });
             rect.height > 0 && page != numbered.end() && static_cast<int>(page->x) < rect.Right(); ++page)
            if (page->isInserted) inserted.push_back(static_cast<int>(page->x));
        changed = changed || bar->GetPixelsPerPage() != perPage || bar->GetInsertedPages() != inserted;
        bar->SetPageMarks(perPage, std::move(inserted));
        bar->SetMarksLayout(mLayout);
    }
    if (bar && !(bar->GetAnnouncedColor() == color)) {
        changed = true;
        bar->SetAnnouncedColor(color);
    }
    if (changed) item.SetRect(rect, GetBoardType());
    return changed;
}

void KVStoryMapDisplayBoard::UpdateScriptLocation() {
    if (!GetScript()) return;
    const int boardType = GetBoardType();
    const int shift = PixelAtOffset(0);
    KVGenericRect<int> previous;
    for (const KVUUID& id : EntriesOfType(kScriptLocationListItem)) {
        const std::shared_ptr<KVListItem> marker = GetListItem(id);
        const std::shared_ptr<KVItem> item = marker ? marker->GetDisplayItem(GetBoardID()) : nullptr;
        if (!item) continue;
        const KVGenericRange<int> selection = mSource->GetSelection();
        const int x0 = PixelAtOffset(selection.start);
        const int x1 = PixelAtOffset(std::max(selection.start, selection.end));
        const int half =
            item->GetKind() == kScriptLocationKind ? KVStoryMapScriptLocationItem::kHalfWidth : 0;
        const KVGenericRect<int> rect{mLeftMargin - shift + x0 - 2 * half, 0, x1 - x0 + 4 * half + 2,
                                      kBoardHeight};
        // A marker that stays where it is is not shown again.
        if (item->GetRect() == rect) continue;
        previous = previous.IsEmpty() ? item->GetRect() : Union(previous, item->GetRect());
        item->SetRect(rect, boardType);
        UpdateItemPosition(marker);
    }
    if (!previous.IsEmpty())
        ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.InvalidateRect(*this, previous); });
}

KVGenericRect<int> KVStoryMapDisplayBoard::GetItemRectAtPage(int displayKind, double page) const {
    const KVStoryMapPages::Pages& numbered = mPages.GetNumberedPages();
    int x = 2 * mDisplayWidth;
    if (std::isfinite(page) && page >= 0 && std::floor(page) < static_cast<double>(numbered.size()))
        x = static_cast<int>(numbered[static_cast<std::size_t>(page)].x);
    if (displayKind == kBeatMarkerKind) return {x - kBeatSize / 2, kBeatTop, kBeatSize, kBeatSize};
    if (displayKind == kStructurePointMarkerKind)
        return {x - kStructurePointWidth / 2, kStructurePointTop, kStructurePointWidth, kBoardHeight};
    return {};
}

void KVStoryMapDisplayBoard::UpdateItemPosition(const std::shared_ptr<KVListItem>& item) {
    if (!item) return;
    const std::shared_ptr<KVItem> display = item->GetDisplayItem(GetBoardID());
    if (!display) return;
    InvalidateBadges();
    const int kind = display->GetKind();
    if (kind == kBeatMarkerKind || kind == kStructurePointMarkerKind)
        SetItemRect(*display, GetItemRectAtPage(kind, item->GetSubordinateToNumber()));
    else if (kind == kScriptLocationKind)
        SetItemRect(*display, display->GetRect());
}

int KVStoryMapDisplayBoard::PageIndexAtX(int x) const {
    return mPages.PageIndexAtX(x, mLeftMargin + mDisplayWidth);
}

KVGenericPoint<int> KVStoryMapDisplayBoard::GetDragImagePoint(const KVGenericPoint<int>& point) const {
    const KVStoryMapPages::Pages& numbered = mPages.GetNumberedPages();
    const std::size_t index = static_cast<std::size_t>(PageIndexAtX(point.x));
    const int x = index < numbered.size() ? static_cast<int>(numbered[index].x) : 2 * mDisplayWidth;
    return {x, point.y};
}

int KVStoryMapDisplayBoard::CountItemsAtPageGoal(const std::shared_ptr<KVListItem>& item,
                                                 bool firstOnly) const {
    if (!item || GetItemCount() == 0) return 0;
    const double goal = item->GetSubordinateToNumber();
    if (goal < 1.0) return 0;
    if (firstOnly && mBadgesValid) {
        const auto front = mBadges.find(item->GetID());
        return front == mBadges.end() ? 0 : front->second;
    }
    int count = 0;
    for (const KVUUID& id : EntriesOfType(item->GetType())) {
        const std::shared_ptr<KVListItem> other = GetListItem(id);
        if (!other || other->GetSubordinateToNumber() != goal) continue;
        if (firstOnly && count == 0 && other->GetID() != item->GetID()) return 0;
        ++count;
    }
    return count;
}

// ---- Stacking, by layer ----

int KVStoryMapDisplayBoard::LayerOf(int listType) {
    switch (listType) {
        case kScriptLocationListItem:
            return kLocationLayer;
        case kBeatListItem:
            return kBeatLayer;
        case kStructurePointListItem:
            return kStructurePointLayer;
        case kSceneListItem:
            return kSceneLayer;
        default:
            return kOtherLayer;
    }
}

int KVStoryMapDisplayBoard::ListTypeOf(const KVUUID& id) const {
    if (const auto known = mTypes.find(id); known != mTypes.end()) return known->second;
    const std::shared_ptr<KVListItem> item = GetListItem(id);
    if (!item) return kNoListItemType;
    mTypes.emplace(id, item->GetType());
    return item->GetType();
}

// The stacking list files each entry under its layer, so the entries of a type are those of its
// layer's run (any type may sit in the last layer).
KVDisplayBoard::IDs KVStoryMapDisplayBoard::EntriesOfType(int listType) const {
    IDs result;
    const int layer = LayerOf(listType);
    if (layer == kOtherLayer) {
        for (const KVUUID& id : GetStackingOrder())
            if (ListTypeOf(id) == listType) result.push_back(id);
        return result;
    }
    const auto [first, last] = GetStackingList().GetEntries().equal_range(layer);
    for (auto entry = first; entry != last; ++entry)
        if (ListTypeOf(entry->second) == listType) result.push_back(entry->second);
    return result;
}

const std::vector<KVStoryMapDisplayBoard::SceneBar>& KVStoryMapDisplayBoard::GetSceneBars() const {
    const std::uint64_t change = GetStackingList().GetChangeCount();
    if (change == mSceneBarsChange) return mSceneBars;
    mSceneBars.clear();
    for (const KVUUID& id : EntriesOfType(kSceneListItem)) mSceneBars.push_back({id, GetItem(id)});
    mSceneBarsChange = change;
    return mSceneBars;
}

const std::optional<KVGenericRect<int>>& KVStoryMapDisplayBoard::GetSceneBarsHull() const {
    const std::vector<SceneBar>& bars = GetSceneBars();
    const std::uint64_t rectSerial = KVItem::GetRectSerial();
    if (mBarsHull.gathered && mBarsHull.rectSerial == rectSerial && mBarsHull.barsChange == mSceneBarsChange)
        return mBarsHull.hull;
    std::optional<KVGenericRect<int>> hull;
    for (const SceneBar& bar : bars) {
        const std::shared_ptr<KVItem> item = bar.item.lock();
        if (!item || item->GetRect().IsEmpty()) continue;
        hull = hull ? Union(*hull, item->GetRect()) : item->GetRect();
    }
    mBarsHull = {rectSerial, mSceneBarsChange, true, hull};
    return mBarsHull.hull;
}

void KVStoryMapDisplayBoard::PlaceInLayer(const KVUUID& id, bool front) {
    InvalidateBadges();
    PlaceInStacking(id, LayerOf(ListTypeOf(id)), front);
}

void KVStoryMapDisplayBoard::PushToLayer(const KVUUID& id, bool front) {
    if (id == KVUUID::Nil()) return;
    const std::shared_ptr<KVListItem> item = GetListItem(id);
    if (!item) return;
    // The layer is read from the item at hand, not looked up again.
    mTypes.try_emplace(id, item->GetType());
    UpdateItemPosition(item);
    PlaceInLayer(id, front);
    ForEachDelegate([&](KVDisplayBoardDelegate& d) {
        d.AddItem(*this, id);
        if (front)
            d.PushListItemToFront(*this, id);
        else
            d.PushListItemToBack(*this, id);
    });
}

void KVStoryMapDisplayBoard::PushListItemToFront(const KVUUID& id) {
    PushToLayer(id, true);
}

void KVStoryMapDisplayBoard::PushListItemToBack(const KVUUID& id) {
    PushToLayer(id, false);
}

void KVStoryMapDisplayBoard::BringToFront(const KVUUID& id) {
    if (ContainsItem(id)) PlaceInLayer(id, true);
}

// The stacking list files each entry under its layer: appended in the given order, the entries
// of one layer keep that order.
void KVStoryMapDisplayBoard::SetZOrder(const IDs& ids) {
    if (ids.empty()) return;
    InvalidateBadges();
    ClearStacking();
    for (const KVUUID& id : ids)
        if (GetListItem(id)) AppendToStacking(id, LayerOf(ListTypeOf(id)));
    KVDisplayBoard::SetZOrder(ids);
}

// The views hear of it, so that none keeps showing the item.
void KVStoryMapDisplayBoard::DropEntry(const KVUUID& id) {
    InvalidateBadges();
    EraseFromStacking(id);
    ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.RemoveItem(*this, id); });
}

KVGenericPoint<int> KVStoryMapDisplayBoard::GetActiveScrollPosition() {
    KVGenericPoint<int> result;
    ForEachDelegate([&](KVDisplayBoardDelegate& d) { result = d.GetActiveScrollPosition(*this).second; });
    return result;
}

// ---- Selection, hit testing, display area ----

void KVStoryMapDisplayBoard::SelectItem(const std::shared_ptr<KVListItem>& item) {
    UnSelectAll();
    KVDisplayBoard::SelectItem(item);
}

std::shared_ptr<KVListItem> KVStoryMapDisplayBoard::HitTestItems(const KVGenericPoint<int>& point) const {
    for (const KVUUID& id : GetStackingOrder()) {
        const std::shared_ptr<KVListItem> item = GetListItem(id);
        const std::shared_ptr<KVItem> display = item ? item->GetDisplayItem(GetBoardID()) : nullptr;
        if (!display || !display->IsActive() || display->GetKind() == kScriptLocationKind) continue;
        KVGenericRect<int> r = display->GetRect();
        if (display->GetKind() == kStructurePointMarkerKind) r.height = r.width;
        if (point.x >= r.x && point.x < r.Right() && point.y >= r.y && point.y < r.Bottom()) return item;
    }
    return nullptr;
}

void KVStoryMapDisplayBoard::SetDisplayArea(const KVGenericRect<int>& area) {
    KVGenericRect<int> result = area;
    if (GetScript()) {
        const auto take = [&](const std::shared_ptr<KVItem>& item) {
            if (item && !item->GetRect().IsEmpty()) result = Union(result, item->GetRect());
        };
        for (const auto& [layer, id] : GetStackingList().GetEntries())
            if (layer != kSceneLayer) take(GetItem(id));
        if (const std::optional<KVGenericRect<int>>& bars = GetSceneBarsHull()) result = Union(result, *bars);
        result.width = 2 * mLeftMargin + mDisplayWidth;
        // A map with an area is as tall as its layout whatever its items: a beat marker reaches a
        // pixel below it, and an area grown by it would be saved a pixel taller than the one read.
        if (result.height > 0) {
            result.y = 0;
            result.height = kBoardHeight;
        }
    }
    KVDisplayBoard::SetDisplayArea(result);
}

double KVStoryMapDisplayBoard::GetAutoScrollLeft(double distance, const KVGenericRect<int>& visible) {
    return visible.x < std::abs(distance) ? -visible.x : -std::abs(distance);
}

double KVStoryMapDisplayBoard::GetAutoScrollRight(double distance, const KVGenericRect<int>& visible) {
    const int right = GetDisplayArea().Right();
    const double step = std::abs(distance);
    return visible.Right() + step > right ? std::max(0, right - visible.Right()) : step;
}

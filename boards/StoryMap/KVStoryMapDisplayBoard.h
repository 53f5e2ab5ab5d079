#pragma once
// KVStoryMapDisplayBoard: the one-row board laid along a script's pages.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Common/Core/KVUUIDHash.h"
#include "Common/Notify/KVNotificationNames.h"
#include "Common/UI/KVCommandID.h"
#include "Common/UI/KVContextMenuItem.h"
#include "boards/Canvas/KVDisplayBoard.h"
#include "boards/Commands/KVBoardCommands.h"
#include "boards/StoryMap/KVStoryMapPages.h"

class KVBeatStatusChangedMessage;
class KVColor;
class KVStoryMapPageSource;

// Shows, left to right, every page of the script (and past its end the pages still missing to the
// target length), the scenes as bars over the pages they occupy, the beats and structure points
// that carry a page goal at the page of that goal, and a marker over the text's selection. Items
// stack by layer, whatever the order they came in: the location marker in front of the beats, the
// beats in front of the structure points, the scene bars at the back. The board follows its script
// through notifications (the buffered script, pagination and selection changes, the beat status
// messages) and tells its views through the delegates and the board update messages. It reads
// the script's pages through a page source (the script's text unless one is given). Lengths are
// board pixels at 72 dots per inch. Made by the script's board maker; main thread only.
class KVStoryMapDisplayBoard : public KVDisplayBoard {
public:
    // Marker kinds of the item registry.
    static constexpr int kBeatMarkerKind = 3;
    static constexpr int kSceneBarKind = 4;
    static constexpr int kStructurePointMarkerKind = 5;
    static constexpr int kScriptLocationKind = 6;

    // ---- Geometry ----
    static constexpr int kMinLeftMargin = 16;
    static constexpr int kTopGap = 5;
    static constexpr int kTopSpacing = 10;
    static constexpr int kSceneStripTop = kTopGap + kTopSpacing;
    static constexpr int kSceneStripHeight = 8;
    static constexpr int kRulerTop = kSceneStripTop + kSceneStripHeight;
    static constexpr int kRulerHeight = 16;
    static constexpr int kMapWidth = 2000;
    static constexpr int kStructurePointTop = 0;
    static constexpr int kStructurePointWidth = 16;
    static constexpr int kBeatSize = 21;
    static constexpr int kBeatOverlap = 4;
    static constexpr int kBeatTop = kRulerTop + kRulerHeight - kBeatOverlap;
    static constexpr int kBoardHeight = kRulerHeight + kBeatSize + kTopSpacing + kSceneStripHeight;

    // ---- Context menu ----
    static constexpr int kNewBeatCommand = KVBoardCommandID::kInsertBeat;
    static constexpr int kNewStructurePointCommand = KVBoardCommandID::kInsertStructurePoint;
    static constexpr int kRemoveCommand = 2850;
    static constexpr int kShowCommand = 2852;
    static constexpr int kTargetLengthCommand = KVCommandIDs::kTargetScriptLength;
    static constexpr int kHideStoryMapCommand = KVCommandIDs::kShowHideStoryMap;
    static constexpr const char* kCommandKind = KVContextMenuItem::kCommandKind;
    static constexpr const char* kSeparatorKind = KVContextMenuItem::kSeparatorKind;

    // ---- Notifications followed ----
    static constexpr const char* kBufferedScriptChanged = KVNotificationNames::kBufferedScriptChanged;
    static constexpr const char* kBufferedPaginated = KVNotificationNames::kBufferedPaginated;
    static constexpr const char* kBufferedSelectionChanged = KVNotificationNames::kBufferedSelectionChanged;
    static constexpr const char* kTextChanged = KVNotificationNames::kTextChanged;

    // The ids of one scene update's set differences.
    struct SceneChanges {
        IDs added;
        IDs removed;
        IDs kept;
    };
    // What reconciling the beats and structure points with their page goals changed.
    struct SubordinateChanges {
        bool changed = false;
        IDs added;
        IDs removed;
        IDs kept;
    };

    KVStoryMapDisplayBoard();
    ~KVStoryMapDisplayBoard() override;

    // ---- Script ----
    // Follows the script and its text (see the class comment); "document will save" stores the
    // views' scroll position. Nothing while the board has no script.
    void Notify(const KVNotification& notification) override;
    // Takes the board id and list of the story map type, builds the board from the script (again
    // once a script being opened has loaded) and gives it its one location marker. Nothing for a
    // null script.
    void SetScript(KVScript* script) override;
    // Announces the board's items to the delegates and starts following the script. Nothing
    // without a script or while it is being read.
    void InitFromScript();
    // Pages are read from the source from now on (not owned by the caller; null returns to the
    // script's text).
    void SetPageSource(std::unique_ptr<KVStoryMapPageSource> source);

    // ---- Geometry and placement ----
    // Rebuilds the page tables; a view width other than -1 centres the pages in it. Then places
    // the scene bars, the marker and every item. A script just opened, whose later pages its idle
    // layout still lays out, has no page records and shows no scene bar until that layout ends
    // (the text announces it): the map never lays the whole text out as the script opens.
    void RefreshDisplayArea(int viewWidth);
    // Whether the map waits for its text's idle layout before it makes its page records.
    bool AwaitsLayout() const { return mAwaitingLayout; }
    // Ends the wait: the text is laid out now and the records made from its true pages. What
    // reads a page (a press or drop that sets a page goal, a save) calls it first.
    void FinishLayout();
    // Places the scene bars, the marker and the beats and structure points; the views hear only
    // of those that moved or whose look changed.
    void UpdateSceneLocations();
    // The scene bars the last placement changed, in board order.
    const IDs& GetChangedBars() const { return mChangedBars; }
    // How many placements placed only the bars that edits inside the scenes reached.
    int GetFollowedPlacementCount() const { return mFollowedPlacements; }
    // The hull of the scene bars' rectangles, those empty left out (none without such a bar),
    // which the display area holds: gathered again only when an item's rectangle changed or
    // bars came or went since.
    const std::optional<KVGenericRect<int>>& GetSceneBarsHull() const;
    void UpdateScriptLocation();
    // The item's rectangle from its page goal (beats, structure points) or as it is (the marker).
    void UpdateItemPosition(const std::shared_ptr<KVListItem>& item);
    // The rectangle of a beat (kind 3) or structure point (kind 5) at the left edge of the
    // numbered page floor(page); off to the right (x = 2 x display width) for a page outside them.
    KVGenericRect<int> GetItemRectAtPage(int displayKind, double page) const;
    int PageIndexAtX(int x) const;
    // The drag image's place for a pointer: the x of the page under it, the pointer's y.
    KVGenericPoint<int> GetDragImagePoint(const KVGenericPoint<int>& point) const;
    KVGenericRect<int> GetRulerRect() const { return {mLeftMargin, kRulerTop, mDisplayWidth, kRulerHeight}; }
    int GetPageCount() const { return static_cast<int>(mPages.GetPages().size()); }
    const KVStoryMapPages& GetPageTables() const { return mPages; }
    // The page range's width at the current zoom, and the pixels one page takes.
    int GetZoomedWidth() const;
    double GetPixelsPerPage() const;
    int GetLeftMargin() const { return mLeftMargin; }
    int GetDisplayWidth() const { return mDisplayWidth; }
    int GetDisplayHeight() const { return kBoardHeight; }
    // The pixel position of a text offset, counted from the left end of the pages.
    int PixelAtOffset(int offset) const;
    // How many items of the item's type share its page goal (at least 1.0); with firstOnly 0 for
    // every item but the front-most of such a stack.
    int CountItemsAtPageGoal(const std::shared_ptr<KVListItem>& item, bool firstOnly) const;
    // The location marker's list item id (nil until the board has a script).
    const KVUUID& GetScriptLocationID() const { return mLocationID; }

    // ---- Items and synchronisation ----
    std::shared_ptr<KVItem> CreateItem(std::shared_ptr<KVListItem> item) override;
    bool AcceptsItem(const KVUUID& id) override { return IsListItemShown(id); }
    bool IsListItemShown(const KVUUID& id) const;
    // A scene always; a beat or structure point while it has a page goal.
    static bool BelongsOnMap(const std::shared_ptr<KVListItem>& item);
    // A new list item of the kind (scene -1/1/4, beat 0/3, structure point 2/5, location 6) filed
    // on this board; a scene bar takes the scene index. Null for any other kind.
    std::shared_ptr<KVListItem> NewItem(int kind, int sceneIndex);
    // Files a beat or structure point on the board at its page goal and announces it; the nil id
    // for other types or when the board already holds it.
    KVUUID AddListItemToMap(const std::shared_ptr<KVListItem>& item);
    // Keeps one scene bar with index -1 exactly while the text before the first scene heading
    // (the whole text, without scenes) is not empty: -1 removed, 1 made, 2 kept, 0 none.
    int SyncWholeScriptScene();
    // Numbers the scene bars in board order, makes those missing; answers the ids numbered.
    IDs RenumberSceneItems();
    // Drops the scene bars beyond the scene count and the items that no longer belong.
    void SyncItems();
    IDs AddBeats(const KVBeatStatusChangedMessage& message);
    IDs RemoveBeats(const KVBeatStatusChangedMessage& message);
    SubordinateChanges ApplySubordinateChanges();
    // Renumbers and syncs the scene bars and answers the ids added, removed and kept.
    SceneChanges UpdateScenes();

    // ---- Stacking, by layer ----
    void PushListItemToFront(const KVUUID& id) override;
    void PushListItemToBack(const KVUUID& id) override;
    void SetZOrder(const IDs& ids) override;
    // The last view's scroll origin, whether or not it has the focus: the strip is the one view
    // that shows the map; (0, 0) without a view.
    KVGenericPoint<int> GetActiveScrollPosition() override;
    // Erases the id and puts it in front of its layer, without telling the delegates to add it.
    void BringToFront(const KVUUID& id);
    // The layers, front-most first; the stacking list files every entry under its layer.
    enum Layer {
        kLocationLayer = 0,
        kBeatLayer = 1,
        kStructurePointLayer = 2,
        kSceneLayer = 3,
        kOtherLayer = 4
    };
    // The item's layer position: 0 the location marker, 1 beats, 2 structure points, 3 scenes.
    static int LayerOf(int listType);

    // ---- Selection, hit testing, display area ----
    // Single selection: everything else is unselected first.
    void SelectItem(const std::shared_ptr<KVListItem>& item) override;
    // The marker is never hit; of a structure point only its square.
    std::shared_ptr<KVListItem> HitTestItems(const KVGenericPoint<int>& point) const override;
    // Widened to every item's rectangle, its width 2 x left margin + display width.
    void SetDisplayArea(const KVGenericRect<int>& area) override;
    void GrowDisplayArea(int, int) override {}
    KVGenericPoint<int> GrowDisplayAreaToFit(const KVGenericRect<int>&) override { return {}; }
    KVGenericPoint<int> GrowDisplayAreaForMove(int, int, const KVGenericRect<int>&) override { return {}; }
    KVGenericPoint<int> GrowDisplayAreaAround(const KVGenericRect<int>&) override { return {}; }
    // Items keep their size on the story map whatever the zoom: zoom widens the page spacing.
    double GetZoomFactor() const override { return 1.0; }
    // The story map's zoom commands reach 400 percent.
    static constexpr double kMaximumZoomLevel = 400.0;
    double GetMaximumZoomLevel() const override { return kMaximumZoomLevel; }
    // Items move by page (DropSelection), never pixel by pixel.
    void MoveItemRect(KVItem&, int, int, KVGenericPoint<int>) override {}
    // Auto-scroll stops at the board's left and right ends and never goes up or down.
    double GetAutoScrollLeft(double distance, const KVGenericRect<int>& visible) override;
    double GetAutoScrollRight(double distance, const KVGenericRect<int>& visible) override;
    double GetAutoScrollUp(double, const KVGenericRect<int>&) override { return 0; }
    double GetAutoScrollDown(double, const KVGenericRect<int>&) override { return 0; }
    bool UsesItemDragImages() const { return false; }
    bool KeepsEditorOnUpdate() const { return false; }

    // ---- Pointer and context menu ----
    // The entries for a menu at the board point: eight over a beat or structure point, else five.
    KVContextMenuItem::ItemList GetContextMenuEntries(const KVGenericPoint<int>& point);
    // Shows the menu (the context-menu factory's) at the menu point and runs the chosen command.
    void ShowContextMenu(const KVGenericPoint<int>& boardPoint, const KVGenericPoint<int>& menuPoint);
    void DoContextCommand(int commandID, const KVGenericPoint<int>& point);
    // A scene bar goes to its scene, a beat or structure point is shown, the ruler changes the
    // target length.
    void MouseDoubleClick(const KVMouseEvent& event, std::shared_ptr<KVListItem> item) override;
    // The context menu for the event's point at the menu location (window coordinates), then the
    // base's release; no menu where no platform makes menus.
    void RightMouseUp(const KVMouseEvent& event, const KVGenericPoint<int>& menuLocation) override;
    void DoubleClickAt(const KVGenericPoint<int>& point, const std::shared_ptr<KVListItem>& item);
    // The application's command handler moves the front script window's pane to the scene (-1:
    // the text before the first scene); indexes below -1 do nothing.
    void NavigateToScene(int sceneIndex);
    // A drag from the press point enters moving mode when it began on a selected beat or
    // structure point; the pointer is recorded.
    void DragMoved(const KVGenericPoint<int>& point);
    // In moving mode the selection drops at the point.
    void MouseUpAt(const KVGenericPoint<int>& point);
    void PressAt(const KVGenericPoint<int>& point);
    // The selected beats and structure points take the page at the point as their page goal, in
    // one undo step; nothing outside the display area or outside moving mode.
    void DropSelection(const IDs& ids, const KVGenericPoint<int>& point);
    // Beats and structure points from elsewhere take the page at the point, in one undo step;
    // answers whether any was new here.
    bool DropListItems(const KVGenericPoint<int>& point, const IDs& ids);
    // Beats and structure points dragged in from another board: DropListItems.
    bool AddListItems(const KVGenericPoint<int>& point, const IDs& ids) override {
        return DropListItems(point, ids);
    }
    // A beat (kind 0) or structure point (kind 2) at the page under the point.
    KVUUID NewListItem(const KVGenericPoint<int>& point, int kind) override;
    const KVGenericPoint<int>& GetCurrentPoint() const { return mCurrentPoint; }

    // ---- Drawing, in board pixels ----
    bool IsOpaque() const { return true; }
    void DrawBackground(KVGraphics& graphics, const KVGenericRect<int>& dirty) override;
    // The item as the story map shows it (scene bar, beat, structure point or marker).
    void DrawItem(KVGraphics& graphics, const KVUUID& id);
    // The count badge of the front-most of several items at one page goal.
    void DrawItemOverlay(KVGraphics& graphics, const KVUUID& id) override;
    const KVGenericRect<int>& GetLastLabelRect() const { return mLastLabelRect; }

private:
    void ObserveScript();
    void MakeLocationMarker();
    void OnBeatStatus(const KVBeatStatusChangedMessage& message);
    void OnScriptChanged();
    void RefreshArea() { SetDisplayArea(GetDisplayArea()); }
    // Puts the id into its layer's run of the stacking list, at its front or back.
    void PlaceInLayer(const KVUUID& id, bool front);
    void PushToLayer(const KVUUID& id, bool front);
    std::shared_ptr<KVItem> MakeMarker(const std::shared_ptr<KVListItem>& item);
    // The board entries of the list type, in stacking order.
    IDs EntriesOfType(int listType) const;
    void DropEntry(const KVUUID& id);
    int ListTypeOf(const KVUUID& id) const;
    bool RunsAppCommand(int commandID) const;
    std::shared_ptr<KVListItem> ItemAt(const KVGenericPoint<int>& point);
    void PostIfAny(void (KVDisplayBoard::*post)(const IDs&), const IDs& ids);

    // The count badges of one redraw: the front item of each stack and its count, built by
    // DrawBackground (every redraw begins with it) and dropped by any change of the items.
    void RebuildBadges();
    void InvalidateBadges() { mBadgesValid = false; }

    // A scene bar and its item, in board order.
    struct SceneBar {
        KVUUID id;
        std::weak_ptr<KVItem> item;
    };
    // The scene bars, gathered again only when the stacking list changed since: a scene update
    // walks them without looking each one up in the script's lists.
    const std::vector<SceneBar>& GetSceneBars() const;
    // Gives every scene bar its index in board order (-1 first when the text before the first
    // heading has one), then makes the bars still missing; the bars numbered (not those made)
    // are added to the list given.
    void NumberSceneBars(std::vector<KVUUID>* numbered = nullptr);
    // UpdateScenes; the kept bars are listed only when asked for.
    SceneChanges UpdateSceneBars(bool withKept);
    // Whether the text before the first heading (the whole text, without scenes) is not empty, so
    // that it has a bar of its own.
    bool NeedsWholeScriptScene() const;
    // Whether the bars stand as the last numbering left them: no bar made or dropped since, the
    // same scene count and the same need of a bar before the first heading, and one bar for each
    // scene (and that text) - none to make or drop.
    bool NumberingStands() const;
    // Places again only the bars an edit inside the scenes may have moved or recoloured, when the
    // last placement can tell: the scenes whose text changed and those with an end where the
    // page positions changed (see KVStoryMapPageShift); every other bar keeps its pixels. False,
    // with nothing placed, when every bar must be placed.
    bool FollowSceneEdits(const KVStoryMapPageShift& pageShift, double perPage, int shift);
    // Shows the bar from x0 to x1 (pixels from the left end of the pages) in the colour, with its
    // page marks; answers whether its rectangle, colour or page marks changed.
    bool PlaceBar(KVItem& item, int x0, int x1, const KVColor& color, double perPage, int shift);

    using TypeCache = std::unordered_map<KVUUID, int, KVUUIDHash>;
    std::unique_ptr<KVStoryMapPageSource> mSource;
    // A list item's type never changes: looked up once per id instead of in every typed list.
    mutable TypeCache mTypes;
    TypeCache mBadges;
    bool mBadgesValid = false;
    KVStoryMapPages mPages;
    KVUUID mLocationID;
    KVGenericPoint<int> mPress;
    KVGenericPoint<int> mCurrentPoint;
    KVGenericRect<int> mLastLabelRect;
    int mLeftMargin = kMinLeftMargin;
    int mDisplayWidth = kMapWidth;
    int mSceneStripExtent = 0;
    // The scene bars the last placement showed again (rectangle, colour or page marks changed).
    IDs mChangedBars;
    mutable std::vector<SceneBar> mSceneBars;
    // The hull of the scene bars' rectangles as last gathered, and the item rectangles and bars
    // it was gathered from.
    struct BarsHull {
        std::uint64_t rectSerial = 0;
        std::uint64_t barsChange = 0;
        bool gathered = false;
        std::optional<KVGenericRect<int>> hull;
    };
    mutable BarsHull mBarsHull;
    // Where the last placement put each scene bar (by its place in board order: the offsets of
    // its scene and its pixels) and the page table and page width it read them with.
    struct PlacedBar {
        int start = 0;
        int end = 0;
        int x0 = 0;
        int x1 = 0;
        bool placed = false;
    };
    std::vector<PlacedBar> mPlacedBars;
    std::vector<int> mPlacedStarts;
    int mPlacedTextLength = 0;
    double mPlacedPerPage = 0;
    // What else the last placement read: the scene list's change serial, the runs' shown fields,
    // the page layout, the stacking list and the scene count; and whether every bar's offsets are
    // those of that placement (a placement that followed edits moves only the bars it placed).
    std::uint64_t mPlacedSceneSerial = 0;
    std::uint64_t mPlacedFieldsSerial = 0;
    std::uint64_t mPlacedLayout = 0;
    std::uint64_t mPlacedStacking = ~std::uint64_t{0};
    int mPlacedSceneCount = -1;
    bool mPlacedOffsetsCurrent = false;
    // What the last numbering of the bars stood on (NumberingStands).
    std::uint64_t mNumberedStacking = ~std::uint64_t{0};
    int mNumberedSceneCount = -1;
    bool mNumberedWholeScript = false;
    // How many placements followed edits (for tests).
    int mFollowedPlacements = 0;
    // The page layout the scene bars were last placed in, counted up whenever it changes.
    std::uint64_t mLayout = 1;
    double mLayoutPerPage = 0;
    int mLayoutMargin = 0;
    int mLayoutShift = 0;
    mutable std::uint64_t mSceneBarsChange = ~std::uint64_t{0};
    bool mObserving = false;
    bool mAwaitingLoad = false;
    // The page records have been made from the script's pages once; until then, while the
    // script's idle layout runs, the map waits for it.
    bool mPagesMade = false;
    bool mAwaitingLayout = false;
};

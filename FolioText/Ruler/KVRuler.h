#pragma once
// KVRuler: the ruler above a text: its scale, the selection's indents and tab stops, and the
// drags that change them.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "Common/Graphics/KVGeometry.h"
#include "Common/Notify/KVObserver.h"
#include "Common/Text/KVStyleRunInfo.h"
#include "FolioText/Ruler/KVRulerScale.h"

class KVGraphics;
class KVMarginMarkerDragger;
class KVMouseEvent;
class KVMouseListener;
class KVRulerClient;
class KVRulerMarginMarker;
class KVRulerObject;
class KVRulerTab;
class KVRulerTabWell;
class KVTabDragger;
struct KVRulerObjectHolder;

// Shows the horizontal scale of the page in inches, the paragraph indents of the client's
// selection as three margin markers and its tab stops as tab glyphs, and lets the user drag
// them; the drop becomes a paragraph format or tab stops applied to the selection, one undo step
// each (the k...Undo types). The platform ruler supplies the view: its rectangle, visibility,
// redraw requests and the offset of the ruler's zero point in the view.
//
// Ruler coordinates are view pixels less the origin offset: x 0 is the left edge of the text
// area. The ruler follows its client's selection, scroll position, appearance and paragraph
// style, its text's zoom and undo, and the theme; it reads the selection's format on each of them but redraws
// only when what it shows changed (the indents, tab stops, default tab spacing, its scale or where the scale
// stands in the view). Main thread only.
class KVRuler : public KVObserver {
public:
    using Rect = KVGenericRect<int>;

    // Undo types of the ruler's edits.
    static constexpr int kIndentsUndo = 17;
    static constexpr int kTabAddedUndo = 23;
    static constexpr int kTabRemovedUndo = 24;
    static constexpr int kTabMovedUndo = 25;
    // A new tab can be made while at most this many tab stops are set.
    static constexpr std::size_t kMaxTabStops = 30;

    enum class TabWell { kHidden, kShown };
    // Double-click areas handed to the client.
    enum ClickArea : int { kNothingHit = 0, kTabHit = 2, kMarkerHit = 3 };

    KVRuler();
    ~KVRuler() override;
    KVRuler(const KVRuler&) = delete;
    KVRuler& operator=(const KVRuler&) = delete;

    // Any notification the ruler follows brings it up to date while it is visible; a hidden ruler
    // catches up when it next draws.
    void Notify(const KVNotification& notification) override;
    // Attaches the ruler to its client (not owned; null detaches): the tab well made when asked
    // for (tabs are then also shown), new markers, brought up to date, registered for the
    // client's notifications.
    virtual void SetClient(KVRulerClient* client, TabWell well);
    void SetupWithClient(KVRulerClient* client, bool tabsEnabled) {
        SetClient(client, tabsEnabled ? TabWell::kShown : TabWell::kHidden);
    }
    KVRulerClient* GetClient() const { return mClient; }
    virtual bool IsVisible() const = 0;
    // A press at a point in ruler pixels: the dragger that takes the rest of it (which then gets
    // BeginDrag, Drag and EndDrag), the client's double-click answer, or null.
    virtual KVMouseListener* MouseDown(KVMouseEvent& event);
    // The view x of the ruler's zero point.
    virtual int GetOriginOffset() const = 0;
    // The view's rectangle (its x at the zero point of ruler coordinates).
    virtual Rect GetRulerRect() const = 0;
    // Redraw requests for a rectangle in ruler pixels, and for the whole ruler.
    virtual void InvalidateRect(const Rect& /*rect*/) {}
    virtual void Invalidate() = 0;
    // A ruler x as the text's view x (for the guide line).
    virtual int ToViewX(int x) const = 0;
    // Fills and frames the view's rectangle in "RulerBkgColor".
    virtual void DrawBackground(KVGraphics& graphics);

    // Reads the selection's format from the client and redraws when what the ruler shows changed.
    void Update();
    void UpdateFromSelection() { Update(); }
    // Draws the whole ruler (the dirty rectangle, view pixels, only limits the scale's ticks).
    void Draw(KVGraphics& graphics, const Rect& dirty);
    // The event with its location moved into ruler pixels.
    KVMouseEvent ToRulerEvent(const KVMouseEvent& viewEvent) const;

    const KVRulerScale& GetScale() const { return mScale; }
    bool AreTabsShown() const { return mTabsShown; }
    const std::vector<KVRulerObject*>& GetObjects() const { return mObjects; }
    const std::vector<std::unique_ptr<KVRulerTab>>& GetTabs() const { return mTabs; }
    const std::vector<KVStyleRunInfo>& GetTabStops() const { return mTabStops; }
    KVRulerTabWell* GetTabWell() const { return mTabWell.get(); }
    // The marker of a KVRulerMarginMarker kind; null before the first client.
    KVRulerMarginMarker* GetMarker(int kind) const;
    double GetDefaultTabSpacing() const { return mDefaultTabSpacing; }
    // How often the ruler rebuilt its tab objects.
    int GetTabRebuildCount() const { return mTabRebuilds; }

    // ---- For the ruler's objects and draggers ----
    KVTabDragger& GetTabDragger() { return *mTabDragger; }
    KVMarginMarkerDragger& GetMarginMarkerDragger() { return *mMarkerDragger; }
    const std::shared_ptr<KVRulerObjectHolder>& GetHolder() const { return mHolder; }
    void AddObject(KVRulerObject& object);
    void RemoveObject(KVRulerObject& object);
    // The guide line over the text at a position in inches, and its removal.
    void ShowGuideAt(double inches);
    void HideGuide();
    // While a drag runs the ruler keeps its objects: updates wait for the drag's end.
    void BeginDragSession();
    void EndDragSession();

private:
    // The selection's indents in points.
    struct Indents {
        std::int32_t left = 0;
        std::int32_t right = 0;
        std::int32_t first = 0;
        friend bool operator==(const Indents&, const Indents&) = default;
    };

    // Reads the client; answers whether anything the ruler shows changed.
    bool ReadClient();
    // Makes the scale of the client's zoom and width and the view's rectangle, relocating the
    // objects when it changed; answers whether it did.
    bool RefreshScale();
    void PlaceMarkers();
    void RebuildTabs();
    void DropUnplacedTabs();
    void CancelDrags();
    void Register();
    KVRulerObject* HitObject(const KVGenericPoint<int>& point) const;
    KVMouseListener* PressOnEmptyTabArea(KVMouseEvent& event);
    void DrawScale(KVGraphics& graphics, const Rect& visible) const;
    void DrawTicks(KVGraphics& graphics, const Rect& visible) const;
    void DrawDefaultTabMarks(KVGraphics& graphics, const Rect& visible) const;

    KVRulerClient* mClient = nullptr;
    std::shared_ptr<KVRulerObjectHolder> mHolder;
    std::vector<KVRulerObject*> mObjects;  // drawing order, later ones on top
    std::vector<std::unique_ptr<KVRulerTab>> mTabs;
    std::vector<KVStyleRunInfo> mTabStops;
    std::array<std::unique_ptr<KVRulerMarginMarker>, 3> mMarkers;  // first-line, left, right
    std::unique_ptr<KVRulerTabWell> mTabWell;
    std::unique_ptr<KVTabDragger> mTabDragger;
    std::unique_ptr<KVMarginMarkerDragger> mMarkerDragger;
    KVRulerScale mScale{KVRulerScale::PixelsPerInch(0), 0, {}};
    Indents mIndents;
    double mDefaultTabSpacing = 0;
    int mOriginOffset = 0;
    bool mTabsShown = true;
    bool mRead = false;   // the client was read since it was set
    bool mStale = false;  // a notification came while the ruler was hidden
    int mDragSessions = 0;
    bool mUpdateAfterDrag = false;
    int mTabRebuilds = 0;
};

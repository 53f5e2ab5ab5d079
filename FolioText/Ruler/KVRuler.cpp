/*
 * Keeps a picture of the client's paragraph format and draws it as a scale with markers and tabs.
 * Notifications lead to Update, which has ReadClient compare the client's values with the stored
 * ones and asks for a redraw on a difference; Draw then paints from the stored state. Presses go
 * through MouseDown to the object hit, whose dragger brackets its work with BeginDragSession and
 * EndDragSession. While a session is open updates are put off, since they could destroy the tab
 * being dragged. Objects are owned by the marker, tab and well members, while mObjects holds plain
 * pointers for drawing and hit testing.
 */
#include "FolioText/Ruler/KVRuler.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "Common/Events/KVMouseEvent.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVBrush.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVPen.h"
#include "Common/Graphics/KVTheme.h"
#include "Common/Graphics/KVThemes.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVNotificationNames.h"
#include "Common/Notify/KVSubject.h"
#include "Common/Text/KVParagraphSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Ruler/KVMarginMarkerDragger.h"
#include "FolioText/Ruler/KVRulerClient.h"
#include "FolioText/Ruler/KVRulerMarginMarker.h"
#include "FolioText/Ruler/KVRulerObject.h"
#include "FolioText/Ruler/KVRulerTab.h"
#include "FolioText/Ruler/KVRulerTabWell.h"
#include "FolioText/Ruler/KVTabDragger.h"

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr int kTicksPerInch = 8;
// Index of the half-inch tick among the eight of an inch.
constexpr int kHalfTick = 4;

using KVNotificationNames::kAppearanceChanged;
using KVNotificationNames::kParagraphStyleChanged;
using KVNotificationNames::kScrollPositionChanged;
using KVNotificationNames::kSelectionChanged;
using KVNotificationNames::kThemeChanged;
using KVNotificationNames::kUndoOccurred;

// The scale's numbers.
constexpr const char* kNumberFont = "Helvetica";
constexpr int kNumberPoints = 10;

// Tick lengths, as gaps from the content band's edges in points.
constexpr int kHalfInchGap = 3;
constexpr int kTickGap = 5;
constexpr int kMarkTop = 1;
constexpr int kMarkBottom = 3;
constexpr int kDefaultMarkBottomGap = 3;  // pixels above the ruler's bottom

KVColor ThemeColor(const char* key) {
    return KVThemes::GetThemes().GetColor(nullptr, key);
}

// Order counts, and position and type are the two properties compared; a difference in anything
// else does not rebuild the tabs.
bool SameStops(const std::vector<KVStyleRunInfo>& a, const std::vector<KVStyleRunInfo>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const KVStyleRunInfo& x, const KVStyleRunInfo& y) {
                          return x.GetPosition() == y.GetPosition() && x.GetType() == y.GetType();
                      });
}

// A one-pixel vertical line from y1 to y2 (exclusive), at least one pixel long.
void VerticalLine(KVGraphics& graphics, int x, int y1, int y2, const KVColor& color) {
    graphics.FillRect({x, y1, 1, std::max(y2 - y1, 1)}, color);
}

}  // namespace

KVRuler::KVRuler()
    : mHolder(std::make_shared<KVRulerObjectHolder>(KVRulerObjectHolder{this, true})),
      mTabDragger(std::make_unique<KVTabDragger>(*this)),
      mMarkerDragger(std::make_unique<KVMarginMarkerDragger>(*this)) {}

KVRuler::~KVRuler() {
    // The notification centre may already be gone at shutdown, hence the lookup that can answer
    // null.
    if (KVNotificationCenter* center = KVNotificationCenter::TryGetInstance()) center->RemoveObserver(this);
    // The platform part is gone: objects no longer ask for redraws, only leave the list.
    mHolder->alive = false;
    // The draggers point at markers and tabs, so they let go before those are destroyed. The flag
    // above must already be false: Invalidate is pure virtual here and the derived part no longer
    // exists to answer it.
    CancelDrags();
    mTabWell.reset();
    for (auto& marker : mMarkers) marker.reset();
    mTabs.clear();
    // Cleared last, because the objects destroyed above still leave the list through the ruler.
    mHolder->ruler = nullptr;
}

// ---- Client and notifications ----------------------------------------------------------

void KVRuler::SetClient(KVRulerClient* client, TabWell well) {
    // A running drag holds pointers to the markers replaced below and shows its guide through the
    // old client, so it ends before either changes.
    CancelDrags();
    mClient = client;
    mTabWell.reset();
    if (well == TabWell::kShown) mTabWell = std::make_unique<KVRulerTabWell>(*this);
    for (auto& marker : mMarkers) marker.reset();
    auto first = std::make_unique<KVRulerMarginMarker>(*this, KVRulerMarginMarker::kFirstLineIndent, nullptr);
    first->SetPartner(first.get());
    // Taken before the move empties the unique pointer. The left and right markers both get the
    // first-line marker as partner.
    KVRulerMarginMarker* partner = first.get();
    mMarkers[0] = std::move(first);
    mMarkers[1] = std::make_unique<KVRulerMarginMarker>(*this, KVRulerMarginMarker::kLeftIndent, partner);
    mMarkers[2] = std::make_unique<KVRulerMarginMarker>(*this, KVRulerMarginMarker::kRightIndent, partner);
    mTabsShown = well == TabWell::kShown;
    // Makes the next ReadClient report a change even if the new client's values equal the old
    // ones, so the ruler is redrawn for it.
    mRead = false;
    mDefaultTabSpacing = 0;
    Update();
    Register();
}

void KVRuler::Register() {
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    // Dropping the old registrations first keeps a change of client from leaving the ruler
    // subscribed to the previous sender, or subscribed twice to the same one. Without a client it
    // then follows nothing, the theme included.
    center.RemoveObserver(this);
    if (!mClient) return;
    const void* sender = mClient->GetRulerSender();
    for (const char* name :
         {kSelectionChanged, kScrollPositionChanged, kAppearanceChanged, kParagraphStyleChanged})
        center.AddObserver(this, name, sender);
    // A zoom change comes from the text itself, and so does an undo, which may leave the selection
    // where it was.
    if (const void* text = mClient->GetRulerTextSender()) {
        center.AddObserver(this, kAppearanceChanged, text);
        center.AddObserver(this, kUndoOccurred, text);
    }
    // No sender is given: a theme change counts wherever it comes from.
    center.AddObserver(this, kThemeChanged);
    center.AddObserver(this, kKVSubjectWasDestroyed, sender);
}

void KVRuler::Notify(const KVNotification& notification) {
    const std::string name = notification.GetName();
    if (name == kKVSubjectWasDestroyed) {
        // The client went first: the ruler keeps its last state and edits nothing.
        CancelDrags();
        // Cleared before anything can update again, so that later reads take the branches for no
        // client. The registrations go as well, and SetClient has to be called to make new ones.
        mClient = nullptr;
        KVNotificationCenter::GetInstance().RemoveObserver(this);
        return;
    }
    if (!IsVisible()) {
        mStale = true;
        return;
    }
    Update();
    // New colours change nothing the ruler reads.
    if (name == kThemeChanged) Invalidate();
}

// ---- Reading the client ----------------------------------------------------------------

void KVRuler::Update() {
    // Reading now could run RebuildTabs and delete the tab under the mouse. EndDragSession does
    // the reading later.
    if (mDragSessions > 0) {
        mUpdateAfterDrag = true;
        return;
    }
    mStale = false;
    const bool changed = ReadClient();
    // Asked on its own line so the client is consulted at each update; inside the condition below,
    // the call would be skipped whenever changed is already true.
    const bool asked = mClient && mClient->IsRulerRedrawNeeded();
    if (changed || asked) Invalidate();
}

bool KVRuler::ReadClient() {
    // RefreshScale stands first on purpose: with the operands swapped, the first read would skip
    // it and keep an outdated scale.
    bool changed = RefreshScale() || !mRead;
    mRead = true;
    // A horizontal scroll moves the whole scale.
    const int offset = GetOriginOffset();
    if (offset != mOriginOffset) {
        mOriginOffset = offset;
        changed = true;
    }
    // Without a client the last indents and tab stops stay; scale and offset can still report a
    // change.
    if (!mClient) return changed;
    const KVSelectionRangeSpec selection;
    const KVParagraphSpec spec = mClient->GetParagraphSpec(selection);
    const Indents indents{spec.GetLeftIndent(), spec.GetRightIndent(), spec.GetFirstIndent()};
    if (indents != mIndents) {
        mIndents = indents;
        changed = true;
    }
    // Done even when the indents are equal, because SetClient makes new markers that have no
    // position yet and a drag may have moved the old ones.
    PlaceMarkers();
    std::vector<KVStyleRunInfo> stops = mClient->GetTabStops(selection);
    if (!SameStops(stops, mTabStops)) {
        // Stored before the rebuild, which makes the tabs from mTabStops.
        mTabStops = std::move(stops);
        RebuildTabs();
        changed = true;
    }
    // The default tab marks are drawn only where tabs are shown.
    const double spacing = mTabsShown ? mClient->GetDefaultTabSpacing(selection) : 0;
    if (spacing != mDefaultTabSpacing) {
        mDefaultTabSpacing = spacing;
        changed = true;
    }
    return changed;
}

bool KVRuler::RefreshScale() {
    // No client counts as zoom 0 and text width 0.
    const int ppi = KVRulerScale::PixelsPerInch(mClient ? mClient->GetDisplayZoomLevel() : 0);
    const int width = mClient ? mClient->GetTextWidth().width : 0;
    const KVRulerScale scale(ppi, width, GetRulerRect());
    if (scale == mScale) return false;
    // Stored before the objects relocate, so that they find the new scale through GetScale.
    mScale = scale;
    for (KVRulerObject* object : mObjects) object->Relocate();
    return true;
}

void KVRuler::PlaceMarkers() {
    // SetClient makes the three markers together, so the first one answers for the others.
    if (!mMarkers[0]) return;
    // The first indent is relative to the left one: left 72, first -36 and right 432 put the
    // markers at 0.5, 1 and 6 inches.
    mMarkers[0]->SetPosition((mIndents.left + mIndents.first) / kPointsPerInch);
    mMarkers[1]->SetPosition(mIndents.left / kPointsPerInch);
    mMarkers[2]->SetPosition(mIndents.right / kPointsPerInch);
}

void KVRuler::RebuildTabs() {
    // Destroys the existing tab objects, so no pointer to a tab may be kept across this call. A
    // stop at 108 points becomes a tab at 1.5 inches.
    mTabs.clear();
    mTabs.reserve(mTabStops.size());
    for (const KVStyleRunInfo& stop : mTabStops) {
        auto tab = std::make_unique<KVRulerTab>(*this, stop.GetType());
        tab->SetPosition(stop.GetPosition() / kPointsPerInch);
        mTabs.push_back(std::move(tab));
    }
    ++mTabRebuilds;
}

void KVRuler::DropUnplacedTabs() {
    // A tab started by a press in the empty area is in mTabs but not in mTabStops. If it is
    // dropped nowhere the stops stay equal, Update rebuilds nothing, and the tab would remain on
    // the ruler without this.
    std::erase_if(mTabs, [](const std::unique_ptr<KVRulerTab>& tab) { return !tab->IsPlaced(); });
}

KVRulerMarginMarker* KVRuler::GetMarker(int kind) const {
    for (const auto& marker : mMarkers)
        if (marker && marker->GetKind() == kind) return marker.get();
    return nullptr;
}

// ---- Objects and drags -----------------------------------------------------------------

void KVRuler::AddObject(KVRulerObject& object) {
    mObjects.push_back(&object);
}

void KVRuler::RemoveObject(KVRulerObject& object) {
    std::erase(mObjects, &object);
}

void KVRuler::ShowGuideAt(double inches) {
    // Goes from inches to ruler pixels and then to the text's view x, which is what the client's
    // guide takes.
    if (mClient) mClient->ShowGuide(ToViewX(mScale.ToPixels(inches)));
}

void KVRuler::HideGuide() {
    if (mClient) mClient->HideGuide();
}

void KVRuler::BeginDragSession() {
    ++mDragSessions;
}

void KVRuler::EndDragSession() {
    // The count stays at zero or above, so an end that follows CancelDrags does no harm. With
    // sessions nested, the last one to end does the work below.
    if (mDragSessions > 0) --mDragSessions;
    if (mDragSessions > 0) return;
    DropUnplacedTabs();
    // The drop changed the text: show what it holds now.
    mUpdateAfterDrag = false;
    Update();
}

void KVRuler::CancelDrags() {
    mTabDragger->Cancel();
    mMarkerDragger->Cancel();
    // Reset here because cancelling a marker drag does not close its session; a count left above
    // zero would block updates and presses.
    mDragSessions = 0;
    mUpdateAfterDrag = false;
}

// ---- Mouse -----------------------------------------------------------------------------

KVMouseEvent KVRuler::ToRulerEvent(const KVMouseEvent& viewEvent) const {
    KVMouseEvent event = viewEvent;
    const KVGenericPoint<int> location = viewEvent.GetLocation();
    // Draw shifts the other way: with an offset of 30, view x 130 is ruler x 100.
    event.SetLocation({location.x - GetOriginOffset(), location.y});
    return event;
}

KVRulerObject* KVRuler::HitObject(const KVGenericPoint<int>& point) const {
    for (KVRulerObject* object : mObjects)
        if (object->IsVisible() && object->Contains(point)) return object;
    return nullptr;
}

KVMouseListener* KVRuler::MouseDown(KVMouseEvent& event) {
    // One drag at a time: a press during a session gets no listener.
    if (mDragSessions > 0) return nullptr;
    // The zoom or width may have changed since the last draw; hit testing needs the objects where
    // the current scale puts them.
    RefreshScale();
    KVRulerObject* hit = HitObject(event.GetLocation());
    const bool onWell = hit && hit == mTabWell.get();
    // The tab well takes a double click as an ordinary press. Elsewhere a click count of exactly 2
    // goes to the client and starts no drag.
    if (event.GetClickCount() == 2 && !onWell) {
        const int area = !hit ? kNothingHit : dynamic_cast<KVRulerTab*>(hit) ? kTabHit : kMarkerHit;
        return mClient ? mClient->OnDoubleClick(area) : nullptr;
    }
    if (!hit) return PressOnEmptyTabArea(event);
    // Moved to the end of the list, so the pressed object is drawn above the others from now on.
    std::erase(mObjects, hit);
    mObjects.push_back(hit);
    return hit->MouseDown(event);
}

// A press in the lower half of the empty tab area starts dragging a new tab of the well's kind.
KVMouseListener* KVRuler::PressOnEmptyTabArea(KVMouseEvent& event) {
    const Rect& area = mScale.GetTabArea();
    // The test is for more than kMaxTabStops, so with 30 stops set a 31st can still be made, and
    // with 31 none.
    if (!mTabWell || area.IsEmpty() || mTabStops.size() > kMaxTabStops) return nullptr;
    // The middle row itself does not count: for an area at y 20 with height 10, the press has to
    // be at 26 or below it on the screen.
    if (event.GetLocation().y <= area.y + area.height / 2) return nullptr;
    // The tab joins mTabs at once, so that the ruler owns it during the drag; mTabStops learns of
    // it when the client's stops are read again.
    mTabs.push_back(std::make_unique<KVRulerTab>(*this, mTabWell->GetKind()));
    return mTabs.back()->MouseDown(event);
}

// ---- Drawing ---------------------------------------------------------------------------

void KVRuler::Draw(KVGraphics& graphics, const Rect& dirty) {
    // Catches up on notifications missed while hidden. ReadClient is called instead of Update
    // because the drawing is already under way and needs no further redraw request. During a drag
    // the flag stays set and the scale alone is refreshed, which keeps the tab objects alive.
    if (mStale && mDragSessions == 0) {
        mStale = false;
        ReadClient();
    } else {
        RefreshScale();
    }
    const int offset = GetOriginOffset();
    graphics.SaveState();
    const KVGenericPoint<int> origin = graphics.GetOrigin();
    // From here to RestoreState x 0 is the ruler's zero point, so the dirty rectangle must lose
    // the same offset below.
    graphics.SetOrigin({origin.x + offset, origin.y});
    DrawBackground(graphics);
    DrawScale(graphics, {dirty.x - offset, dirty.y, dirty.width, dirty.height});
    for (KVRulerObject* object : mObjects)
        if (object->IsVisible()) object->Draw(graphics);
    graphics.RestoreState();
}

void KVRuler::DrawBackground(KVGraphics& graphics) {
    const Rect rect = GetRulerRect();
    const KVColor color = ThemeColor(KVThemeKeys::kRulerBkgColor);
    // Subtracting the offset undoes the shift of the origin, so the background covers the view
    // however far the text is scrolled.
    graphics.DrawRect({rect.x - GetOriginOffset(), rect.y, rect.width, rect.height}, KVPen(color),
                      KVBrush(color));
}

void KVRuler::DrawScale(KVGraphics& graphics, const Rect& visible) const {
    const Rect& content = mScale.GetContentRect();
    const Rect& tabArea = mScale.GetTabArea();
    if (!tabArea.IsEmpty()) graphics.FillRect(tabArea, ThemeColor(KVThemeKeys::kPageColor));
    const int width = mScale.GetTextWidth();
    // Without a text width there are no end zones. With start 0, width 624 and half 48 they begin
    // at 0 and 576, and the separating columns are 45 to 47 and 575 to 577.
    if (width > 0) {
        const KVColor outline = ThemeColor(KVThemeKeys::kRulerOutlineColor);
        const KVColor background = ThemeColor(KVThemeKeys::kRulerBkgColor);
        const int start = mScale.GetRulerRect().x;
        const int half = mScale.ToPixels(KVRulerScale::kMargin);
        const int rightZone = start + width - half;
        graphics.FillRect({start, content.y, half, content.height}, outline);
        graphics.FillRect({rightZone, content.y, half, content.height}, outline);
        for (int column :
             {start + half - 3, start + half - 2, start + half - 1, rightZone - 1, rightZone, rightZone + 1})
            VerticalLine(graphics, column, content.y, content.Bottom(), background);
    }
    DrawTicks(graphics, visible);
    DrawDefaultTabMarks(graphics, visible);
}

// Ticks at every eighth of an inch, each at truncate(ppi × eighths / 8) from the scale's start to
// the text width (only those that can reach the visible part), each inch numbered; the first and
// last columns of the two half-inch zones stay clear. (A whole-pixel step between ticks let the
// numbers drift off their inches at every pixels-per-inch not divisible by 8.)
void KVRuler::DrawTicks(KVGraphics& graphics, const Rect& visible) const {
    const Rect& content = mScale.GetContentRect();
    const int ppi = mScale.GetPixelsPerInch();
    const int start = mScale.GetRulerRect().x;
    const int width = mScale.GetTextWidth();
    const int half = mScale.ToPixels(KVRulerScale::kMargin);
    const int rightZone = start + width - half;
    const auto isZoneEdge = [&](int x) {
        return width > 0 &&
               (x == start || x == start + half - 1 || x == rightZone || x == rightZone + half - 1);
    };
    // A number's box reaches ppi / 8 either side of its tick.
    const int reach = ppi / kTicksPerInch + 1;
    const long first = mScale.GetFirstTickFrom(static_cast<long>(visible.x) - reach - start);
    // Ticks end at the text width or at the visible part, whichever comes first.
    const long last = std::min(mScale.GetLastTickTo(width),
                               mScale.GetLastTickTo(static_cast<long>(visible.Right()) + reach - start));

    const KVColor text = ThemeColor(KVThemeKeys::kTextColor);
    const KVColor background = ThemeColor(KVThemeKeys::kRulerBkgColor);
    const KVFontSpec font(kNumberFont, KVRulerScale::PointsToPixels(kNumberPoints), 0, text, KVColor::White);
    const int lineHeight = graphics.GetFontMetrics(font).GetHeight();
    const int halfGap = KVRulerScale::PointsToPixels(kHalfInchGap);
    const int tickGap = KVRulerScale::PointsToPixels(kTickGap);
    const int markTop = content.Bottom() + KVRulerScale::PointsToPixels(kMarkTop);
    const int markBottom = content.Bottom() + KVRulerScale::PointsToPixels(kMarkBottom);
    for (long index = first; index <= last; ++index) {
        const int x = start + mScale.GetTickX(index);
        // Skips the number and the marks below it along with the tick.
        if (isZoneEdge(x)) continue;
        // Index 12 gives 4, the half-inch tick at 1.5 inches; index 16 gives 0 and is numbered 2.
        const int k = static_cast<int>(index % kTicksPerInch);
        if (k == 0) {
            // The box stops short of the neighbouring ticks: at 96 pixels per inch and x 192 it
            // covers 181 to 203, between the ticks at 180 and 204.
            const int left = static_cast<int>(x - ppi / 8.0 + 1);
            const int right = static_cast<int>(x + ppi / 8.0);
            const Rect box{left, content.y + (content.height - lineHeight) / 2, right - left, lineHeight};
            graphics.FillRect(box, KVColor::White);
            graphics.DrawTextInRect(KVString(std::to_string(index / kTicksPerInch)), box,
                                    KVParagraphSpec::kAlignCenter, font, false);
        } else if (k == kHalfTick) {
            VerticalLine(graphics, x, content.y + halfGap, content.Bottom() - halfGap, text);
        } else {
            VerticalLine(graphics, x, content.y + tickGap, content.Bottom() - tickGap, text);
        }
        // Inches and half inches get a second short mark below the content band.
        if (k == 0 || k == kHalfTick) VerticalLine(graphics, x, markTop, markBottom, background);
    }
}

// Marks at the multiples of the default tab spacing past the left indent and the last tab stop
// and before the right indent. No marks for a spacing under one pixel (or none at all).
void KVRuler::DrawDefaultTabMarks(KVGraphics& graphics, const Rect& visible) const {
    const KVRulerMarginMarker* left = GetMarker(KVRulerMarginMarker::kLeftIndent);
    const KVRulerMarginMarker* right = GetMarker(KVRulerMarginMarker::kRightIndent);
    const double spacing = mDefaultTabSpacing;
    if (!mTabsShown || !left || !right || right->GetPosition() <= 0) return;
    // Also keeps the loop below finite: a spacing of 0 would never reach the right indent. Written
    // as a negation so that a spacing that is not a number is refused too.
    if (!(spacing * mScale.GetPixelsPerInch() >= 1.0)) return;
    double after = left->GetPosition();
    // Reads the tab objects, not the stored stops, so a tab being dragged counts at its present
    // position.
    for (const auto& tab : mTabs) after = std::max(after, tab->GetPosition());
    const double from = std::max(after, mScale.ToInches(visible.x));
    const double to = std::min(right->GetPosition(), mScale.ToInches(visible.Right() + 1));
    const Rect& tabArea = mScale.GetTabArea();
    const int top = (tabArea.IsEmpty() ? mScale.GetContentRect().Bottom() : tabArea.Bottom()) + 1;
    const int bottom = mScale.GetRulerRect().Bottom() - kDefaultMarkBottomGap;
    const KVColor color = ThemeColor(KVThemeKeys::kPageColor);
    // Starting at the floor can land one multiple too early, which the test on after drops. With
    // spacing 0.5, left 1, a tab at 1.75 and right 3, the index starts at 3: 1.5 is skipped, 2 and
    // 2.5 are marked, 3 ends the loop. Multiplying the index avoids adding up rounding errors.
    for (double index = std::floor(from / spacing); index * spacing < to; index += 1.0) {
        const double position = index * spacing;
        if (position > after && position < right->GetPosition())
            VerticalLine(graphics, mScale.ToPixels(position), top, bottom, color);
    }
}

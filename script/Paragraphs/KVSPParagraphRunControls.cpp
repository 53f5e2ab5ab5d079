// The controls a screenplay paragraph shows in the page margin: the note marker and the
// alternates buttons, where they sit, how they are drawn and what a click on them does.

#include "script/Paragraphs/KVSPParagraphRun.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVGraphicsFactory.h"
#include "Common/Graphics/KVPaintSurface.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Prefs/KVCachedPreference.h"
#include "Common/Prefs/KVPreferenceNames.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVParagraphSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVScopedDrawPrep.h"
#include "FolioText/Text/KVAltManager.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Messages/KVNavigateScriptNoteMessage.h"
#include "script/Messages/KVSelectScriptNoteMessage.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Paragraphs/KVAltCommands.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "script/Typing/KVSmartTypeHooks.h"

namespace {

using Rect = KVGenericRect<int>;
using Point = KVGenericPoint<int>;

// Every control is a 12-point square (0.167 inch) but the position label, as wide as its text.
constexpr int kControlSize = 12;
constexpr int kControlGap = 4;
// A hovered control grows this much on every side.
constexpr int kHoverGrowth = 2;
// No image for the control (the position label is a filled rectangle).
constexpr int kNoImage = -1;

Rect Grown(const Rect& rect, int by) {
    return Rect(rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by);
}

Rect Moved(const Rect& rect, const Point& by) {
    return Rect(rect.x + by.x, rect.y + by.y, rect.width, rect.height);
}

bool Contains(const Rect& rect, const Point& point) {
    return point.x >= rect.x && point.x < rect.Right() && point.y >= rect.y && point.y < rect.Bottom();
}

// The labels are drawn in the default font in 12 points changed to the size.
KVFontSpec LabelFont(int size, const KVColor& color) {
    return KVFontSpec(KVFontSpec::GetDefaultFontName(), size, 0, color, KVColor::None);
}

// Without a graphics platform there is nothing to measure with, nor to draw on.
int PositionLabelWidth(const std::string& label) {
    if (!KVGraphicsFactory::TryGetInstance()) return 0;
    const std::unique_ptr<KVGraphics> measuring = KVGraphics::CreateOffscreen();
    if (!measuring) return 0;
    return measuring->MeasureText(KVString(label), LabelFont(kControlSize, KVColor::Black)).x;
}

std::string PlainText(KVFolioText& text, const KVGenericRange<int>& range) {
    return text.GetText(KVRangeSpec(range), false, false).ToStdString();
}

// Read on every draw of the margin: kept between reads while no preference changes.
bool AltsShownPreference() {
    static KVCachedBoolPreference shown(KVPreferenceNames::kAltsShown);
    return shown.Get(false);
}

}  // namespace

// How one control looks: its images (plain and hovered), the sizes of its label (plain and
// hovered; 0 for none) and its tool tip.
struct KVSPParagraphRun::ControlLook {
    int kind;
    int image;
    int hoveredImage;
    int labelSize;
    int hoveredLabelSize;
    const char* toolTip;
};

const KVSPParagraphRun::ControlLook* KVSPParagraphRun::FindLook(int kind) {
    static constexpr ControlLook kLooks[] = {
        {kNoteMarker, 0, 1, 0, 0, "Show ScriptNote Text"},
        {kAddAltControl, 2, 3, 0, 0, "Add New Alt"},
        {kAltCountControl, 4, 4, 8, 11, "Show Current Alts"},
        {kDeleteAltControl, 6, 6, 0, 0, "Delete Current Alt"},
        {kNextAltControl, 7, 7, 0, 0, "Show Next Alt"},
        {kPreviousAltControl, 8, 8, 0, 0, "Show Previous Alt"},
        {kAltPositionControl, kNoImage, kNoImage, 10, 12, "Show Current Alts"},
    };
    for (const ControlLook& look : kLooks)
        if (look.kind == kind) return &look;
    return nullptr;
}

std::string KVSPParagraphRun::GetControlToolTip(int kind) {
    const ControlLook* look = FindLook(kind);
    return look ? look->toolTip : std::string();
}

// ---- When the controls apply -------------------------------------------------------------

bool KVSPParagraphRun::AreAltsShown(KVSPText& text) {
    return AltsShownPreference() && !text.GetTextData().GetLockedPageMgr().HasLockedPages();
}

bool KVSPParagraphRun::IsDialogue(KVSPText& text) const {
    const KVGenericRange<int> range = GetRange();
    if (range.start < 0 || range.start > text.GetTextLength()) return false;
    return text.GetElementTypeAt(KVRangeSpec(range.start, range.start)) == KVElementTypes::kDialogue;
}

KVGenericRange<int> KVSPParagraphRun::GetDialogueRange(KVSPText& text) const {
    if (!IsDialogue(text)) return KVGenericRange<int>(INT_MAX, 0);
    return KVAltCommands::GetAltRange(*this, text);
}

bool KVSPParagraphRun::AreAltsActive(KVSPText& text) const {
    if (!AreAltsShown(text)) return false;
    const KVGenericRange<int> selection = text.GetSelection();
    if (selection.start != selection.end) return false;
    const KVGenericRange<int> words = GetDialogueRange(text);
    return selection.start >= words.start && selection.start <= words.end;
}

bool KVSPParagraphRun::AreAltsActiveWithAlts(KVSPText& text) const {
    return !mAltIDs.empty() && AreAltsActive(text);
}

std::string KVSPParagraphRun::GetAltPositionLabel() const {
    return std::to_string(mCurrentAlt + 1) + "/" + GetAltCountLabel();
}

std::string KVSPParagraphRun::GetAltCountLabel() const {
    return std::to_string(mAltIDs.size() + 1);
}

// Whether the control would be drawn for the paragraph as it is now.
bool KVSPParagraphRun::IsControlLive(KVSPText& text, int kind) const {
    switch (kind) {
        case kNoteMarker:
            return !mScriptNoteIDs.empty() && !text.GetScriptNoteMgr().IsHidden();
        case kAddAltControl:
            return AreAltsActive(text);
        case kAltCountControl:
            return !mAltIDs.empty() && !AreAltsActive(text) && AreAltsShown(text) && IsDialogue(text);
        case kDeleteAltControl:
        case kNextAltControl:
        case kPreviousAltControl:
        case kAltPositionControl:
            return AreAltsActiveWithAlts(text);
        default:
            return false;
    }
}

// ---- Where the controls sit --------------------------------------------------------------

// The lines of the paragraph, relative to the page.
Rect KVSPParagraphRun::GetParagraphRect(KVSPText& text) const {
    const KVGenericRange<int> range = GetRange();
    const Rect line = text.GetLineRect(KVFolioText::RectOrigin::kView, KVFolioText::RectUnits::kDocument,
                                       KVRangeSpec(range.start, range.start));
    const Rect lines = text.GetRangeBounds(KVRangeSpec(range.start, range.end),
                                           KVFolioText::RectOrigin::kView, KVFolioText::RectUnits::kDocument);
    if (lines.height <= 0) return line;
    const int top = std::min(line.y, lines.y);
    return Rect(lines.x, top, lines.width, std::max(line.Bottom(), lines.Bottom()) - top);
}

// How far the document's origin lies from the view's.
Point KVSPParagraphRun::GetDocumentOffset(KVSPText& text) const {
    const KVRangeSpec start(GetRange().start, GetRange().start);
    const Rect inDocument =
        text.GetLineRect(KVFolioText::RectOrigin::kDocument, KVFolioText::RectUnits::kDocument, start);
    const Rect inView =
        text.GetLineRect(KVFolioText::RectOrigin::kView, KVFolioText::RectUnits::kDocument, start);
    return Point(inDocument.x - inView.x, inDocument.y - inView.y);
}

// In the page's coordinates, as the paragraph's lines are: they do not move as the window
// scrolls, so the scroll offset has no part here. Only the conversion to document coordinates,
// where clicks arrive and where the view's graphics draw, takes the scrolling into account.
Rect KVSPParagraphRun::GetControlRect(KVSPText& text, int kind) const {
    const KVGenericRange<int> range = GetRange();
    if (!FindLook(kind) || range.start < 0 || range.start > text.GetTextLength()) return Rect();
    const Rect paragraph = GetParagraphRect(text);
    const Rect view = text.GetViewRect();
    const KVParagraphDesc format = text.GetParagraphDesc(KVRangeSpec(range.start, range.end));
    const int addLeft = view.x + format.GetRightIndent() + kControlGap;
    const int nextLeft = format.GetLeftIndent() + format.GetFirstIndent() + view.x - 28;
    const int labelWidth = kind == kAltPositionControl || kind == kPreviousAltControl
                               ? PositionLabelWidth(GetAltPositionLabel())
                               : 0;
    const int labelLeft = nextLeft - labelWidth - kControlGap;
    const int top = paragraph.y + paragraph.height - kControlSize - 1;
    switch (kind) {
        case kNoteMarker:
            return Rect(view.x + view.width - 24, top, kControlSize, kControlSize);
        case kAddAltControl:
            return Rect(addLeft, top, kControlSize, kControlSize);
        case kDeleteAltControl:
            return Rect(addLeft + kControlSize + kControlGap, top, kControlSize, kControlSize);
        case kAltPositionControl:
            return Rect(labelLeft, top + 1, labelWidth, kControlSize);
        case kPreviousAltControl:
            return Rect(labelLeft - kControlSize - kControlGap, top, kControlSize, kControlSize);
        default:  // the count badge and the next button
            return Rect(nextLeft, top, kControlSize, kControlSize);
    }
}

// The view's graphics draw where the window shows the page, as the text's own lines are drawn:
// the controls are drawn beside their paragraph's lines wherever the window scrolled to.
Rect KVSPParagraphRun::GetDrawnControlRect(KVSPText& text, int kind) const {
    return Moved(GetControlRect(text, kind), GetDocumentOffset(text));
}

std::vector<KVSPParagraphRun::ControlArea> KVSPParagraphRun::GetControlAreas(KVSPText& text,
                                                                             Coordinates coordinates) const {
    std::vector<ControlArea> areas;
    const Point offset = coordinates == Coordinates::kDocument ? GetDocumentOffset(text) : Point();
    for (const auto& [kind, visible] : mControlAreas)
        if (visible) areas.push_back({kind, Moved(GetControlRect(text, kind), offset)});
    return areas;
}

bool KVSPParagraphRun::MayHaveMarginControls(int caret) const {
    const KVGenericRange<int> range = GetRange();
    return !mScriptNoteIDs.empty() || !mAltIDs.empty() || (caret >= range.start && caret <= range.end) ||
           std::any_of(mControlAreas.begin(), mControlAreas.end(),
                       [](const auto& area) { return area.second; });
}

// ---- Drawing -----------------------------------------------------------------------------

void KVSPParagraphRun::DrawMarginControls(KVGraphics& graphics, KVSPText& text) {
    const KVScopedDrawPrep prep(std::as_const(text).GetPane());
    if (IsControlLive(text, kNoteMarker)) DrawNoteMarker(graphics, text);
    EraseAltControls(graphics, text);
    if (AreAltsActive(text)) {
        DrawControl(graphics, text, kAddAltControl);
        if (mAltIDs.empty()) return;
        for (int kind : {kPreviousAltControl, kAltPositionControl, kNextAltControl, kDeleteAltControl})
            DrawControl(graphics, text, kind);
    } else if (IsControlLive(text, kAltCountControl)) {
        DrawControl(graphics, text, kAltCountControl);
    }
}

// The marker takes the colour of the paragraph's first note; a note without a colour of its own
// (or one that is gone) tints it black.
void KVSPParagraphRun::DrawNoteMarker(KVGraphics& graphics, KVSPText& text) {
    const bool hovered = mHoveredControl == kNoteMarker;
    mControlAreas[kNoteMarker] = true;
    const Rect rect = GetDrawnControlRect(text, kNoteMarker);
    const ControlLook& look = *FindLook(kNoteMarker);
    const KVScriptNote* note = text.GetScriptNoteMgr().GetNote(mScriptNoteIDs.front());
    const KVColor tint = note && note->color != KVColor::None ? note->color : KVColor::Black;
    graphics.DrawTintedImage(hovered ? look.hoveredImage : look.image,
                             hovered ? Grown(rect, kHoverGrowth) : rect, tint);
}

void KVSPParagraphRun::EraseMarginControls(KVGraphics& graphics, KVSPText& text) {
    const KVScopedDrawPrep prep(std::as_const(text).GetPane());
    for (auto& [kind, visible] : mControlAreas) {
        if (!visible) continue;
        visible = false;
        Rect rect = GetDrawnControlRect(text, kind);
        // A hovered control was drawn grown.
        if (mHoveredControl == kind) rect = Grown(rect, kHoverGrowth);
        graphics.FillRect(rect, text.GetBackgroundColor());
    }
}

namespace {

// The control's area, grown as it is when hovered, marked on the view for the next paint.
void InvalidateControl(const KVSPParagraphRun& run, KVSPText& text, int kind) {
    const KVPaintSurface* surface = std::as_const(text).GetPaintSurface();
    if (!surface) return;
    surface->InvalidateRect(text.ScaleRectToView(Grown(run.GetDrawnControlRect(text, kind), kHoverGrowth)));
}

constexpr int kAllControls[] = {KVSPParagraphRun::kNoteMarker,        KVSPParagraphRun::kAddAltControl,
                                KVSPParagraphRun::kAltCountControl,   KVSPParagraphRun::kDeleteAltControl,
                                KVSPParagraphRun::kNextAltControl,    KVSPParagraphRun::kPreviousAltControl,
                                KVSPParagraphRun::kAltPositionControl};

}  // namespace

void KVSPParagraphRun::InvalidateDrawnControls(KVSPText& text) {
    for (const auto& [kind, visible] : mControlAreas)
        if (visible) InvalidateControl(*this, text, kind);
}

void KVSPParagraphRun::InvalidateLiveControls(KVSPText& text) {
    for (const int kind : kAllControls)
        if (IsControlLive(text, kind)) InvalidateControl(*this, text, kind);
}

void KVSPParagraphRun::EraseAltControls(KVGraphics& graphics, KVSPText& text) {
    for (auto& [kind, visible] : mControlAreas) {
        if (kind == kNoteMarker || !visible) continue;
        visible = false;
        graphics.FillRect(GetDrawnControlRect(text, kind), text.GetBackgroundColor());
    }
}

void KVSPParagraphRun::DrawControl(KVGraphics& graphics, KVSPText& text, int kind) {
    const ControlLook& look = *FindLook(kind);
    const bool hovered = mHoveredControl == kind;
    mControlAreas[kind] = true;
    Rect rect = GetDrawnControlRect(text, kind);
    if (hovered) rect = Grown(rect, kHoverGrowth);
    KVColor labelColor = text.GetBackgroundColor();
    if (look.image == kNoImage) {
        graphics.FillRect(rect, text.GetBackgroundColor());
        labelColor = text.GetForegroundColor();
    } else {
        graphics.DrawImage(hovered ? look.hoveredImage : look.image, rect);
    }
    if (look.labelSize == 0) return;
    const std::string label = kind == kAltCountControl ? GetAltCountLabel() : GetAltPositionLabel();
    Rect labelRect(rect.x, rect.y + 2, rect.width, rect.height - 2);
    if (hovered) labelRect = Rect(labelRect.x - 2, labelRect.y, labelRect.width + 4, labelRect.height);
    graphics.DrawTextInRect(KVString(label), labelRect, KVParagraphSpec::kAlignCenter,
                            LabelFont(hovered ? look.hoveredLabelSize : look.labelSize, labelColor), false);
}

// ---- Pointer -----------------------------------------------------------------------------

void KVSPParagraphRun::SetHoveredControl(KVSPText& text, int kind, Hover hover) {
    if (hover == Hover::kEntering) {
        mHoveredControl = kind;
    } else {
        if (mHoveredControl == kNoControl) return;
        mHoveredControl = kNoControl;
    }
    const Rect rect = GetControlRect(text, kind);
    if (rect.IsEmpty()) return;
    const KVPaintSurface* surface = std::as_const(text).GetPaintSurface();
    if (!surface) return;
    const KVScopedDrawPrep prep(std::as_const(text).GetPane(), text.GetDrawMode(1) != 0
                                                                   ? KVScopedDrawPrep::Arming::kArmed
                                                                   : KVScopedDrawPrep::Arming::kDisarmed);
    surface->InvalidateRect(Moved(Grown(rect, kHoverGrowth), GetDocumentOffset(text)));
}

bool KVSPParagraphRun::HandleMarginClick(KVSPText& text, const Point& point, int clickCount) {
    for (const ControlArea& area : GetControlAreas(text, Coordinates::kDocument)) {
        if (!Contains(area.rect, point)) continue;
        if (!IsControlLive(text, area.kind)) {
            mControlAreas[area.kind] = false;
            return false;
        }
        RunControl(text, area.kind, clickCount);
        return true;
    }
    return false;
}

// The run may move while the command edits the text: the commands find it again by its start.
void KVSPParagraphRun::RunControl(KVSPText& text, int kind, int clickCount) {
    const int start = GetRange().start;
    const auto track = [](const char* event) {
        KVUsageAnalytics::TrackEvent(event, std::string(), std::string());
    };
    switch (kind) {
        case kNoteMarker:
            ShowNoteInNavigator(text, clickCount);
            return;
        case kAddAltControl:
            track(kAddAltEvent);
            KVAltCommands::AddAlt(text, start);
            return;
        case kDeleteAltControl:
            track(kDeleteAltEvent);
            KVAltCommands::RemoveCurrentAlt(text, start);
            return;
        case kNextAltControl:
            track(kNextAltEvent);
            KVAltCommands::ShowNextAlt(text, start);
            return;
        case kPreviousAltControl:
            track(kPreviousAltEvent);
            KVAltCommands::ShowPreviousAlt(text, start);
            return;
        default:  // the count badge and the position label open the list of versions
            track(kAltsTableEvent);
            ShowAltsList(text);
            return;
    }
}

// The shown version stands where storing it would put it (KVAltCommands keeps a stale index
// within the list the same way); each stored version after it is one position further on.
KVAltsListRequest KVSPParagraphRun::MakeAltsList(KVSPText& text) const {
    KVAltsListRequest list;
    const KVGenericRange<int> range = GetRange();
    list.paragraphStart = range.start;
    const int stored = static_cast<int>(mAltIDs.size());
    const int shownAt = std::clamp(mCurrentAlt, 0, stored);
    const KVAltManager& alternates = text.GetTextData().GetAltManager();
    for (int i = 0; i < stored; ++i) {
        if (i == shownAt)
            list.rows.push_back({PlainText(text, KVAltCommands::GetAltRange(*this, text)), shownAt});
        if (KVFolioText* version = alternates.FindAlt(mAltIDs[static_cast<std::size_t>(i)]))
            list.rows.push_back(
                {PlainText(*version, {0, version->GetTextLength()}), i < shownAt ? i : i + 1});
    }
    if (shownAt == stored)
        list.rows.push_back({PlainText(text, KVAltCommands::GetAltRange(*this, text)), shownAt});
    for (std::size_t row = 0; row < list.rows.size(); ++row)
        if (list.rows[row].position == shownAt) list.selectedRow = static_cast<int>(row);
    const KVParagraphDesc format = text.GetParagraphDesc(KVRangeSpec(range.start, range.end));
    const Rect paragraph = Moved(GetParagraphRect(text), GetDocumentOffset(text));
    list.placement = Rect(format.GetLeftIndent() + text.GetViewRect().x, paragraph.y,
                          format.GetRightIndent() - format.GetLeftIndent(), paragraph.height);
    return list;
}

void KVSPParagraphRun::ShowAltsList(KVSPText& text) {
    const KVAltsListRequest list = MakeAltsList(text);
    text.SetSelection(KVRangeSpec(list.paragraphStart, list.paragraphStart),
                      KVFolioText::CaretDisplay::kShown);
    KVSmartTypeHooks::GetInstance().ShowAltsList(text, list);
}

// A single click selects the paragraph's first note in the notes pane, more clicks go to it.
void KVSPParagraphRun::ShowNoteInNavigator(KVSPText& text, int clickCount) {
    mHoveredControl = kNoControl;
    KVNotificationCenter* center = KVNotificationCenter::TryGetInstance();
    if (!center || mScriptNoteIDs.empty()) return;
    const int note = mScriptNoteIDs.front();
    if (clickCount == 1) {
        const KVSelectScriptNoteMessage message(note);
        center->Dispatch(KVNotification(&message, &text));
    } else {
        const KVNavigateScriptNoteMessage message(note);
        center->Dispatch(KVNotification(&message, &text));
    }
}

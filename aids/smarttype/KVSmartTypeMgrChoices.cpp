// SmartType's choice lists: the element choice that Return in an empty paragraph opens, and the
// list of a paragraph's alternate versions; a row chosen changes the paragraph.

#include "aids/smarttype/KVSmartTypeMgrImp.h"

#include <algorithm>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Text/KVFolioText.h"
#include "aids/smarttype/KVSmartTypeMatching.h"
#include "aids/smarttype/KVSmartTypeWindow.h"
#include "script/Elements/KVElementList.h"
#include "script/Paragraphs/KVAltCommands.h"
#include "script/Paragraphs/KVAltsListRequest.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

namespace {

using Mode = KVSmartTypeMode;

// The undo action id of an element chosen from the list.
constexpr int kElementChoiceAction = 1008;
const char* const kElementsTitle = "Elements";
// The badge the alternates list numbers its rows with (the dialogue alternate indicator).
constexpr int kAlternatesBadge = 4;

// The name the element choice lists: the display name, or the element's own name without one.
std::string ChoiceName(const KVElement& element) {
    const std::string display = element.GetDisplayName();
    return display.empty() ? element.GetName() : display;
}

}  // namespace

void KVSmartTypeMgrImp::OpenElementChoice() {
    KVUsageAnalytics::TrackEvent("DoubleEnter", "ElementChooserPopup", "");
    mMode = Mode::kElementChoice;
    mHandled = true;
    if (!mSettings.usesWindow || !mText->GetScript()) return;
    std::vector<std::string> names;
    for (const KVElement& element : mText->GetElements().GetElements()) names.push_back(ChoiceName(element));
    KVSmartTypeWindow& window = GetWindow();
    window.SetItems(KVSmartTypeMatching::MakeElementChoices(names));
    mRowsNames = nullptr;
    const KVElement* current = mText->GetElementAt(KVRangeSpec(CaretOffset()));
    window.SelectByName(current ? ChoiceName(*current) : std::string());
    window.ShowWithTitle(kElementsTitle, true, WindowPlacement());
}

void KVSmartTypeMgrImp::ChooseSelected(bool alreadyReported) {
    switch (mMode) {
        case Mode::kAlternatesChoice:
            if (IsWindowVisible()) ApplyAlternateChoice();
            break;
        case Mode::kElementChoice:
            if (!alreadyReported) KVUsageAnalytics::TrackEvent("ChoseClick", "ElementChooserPopup", "");
            ApplyElementChoice();
            break;
        case Mode::kMatching:
            FinishMatching(true);
            break;
        case Mode::kIdle:
            break;
    }
}

void KVSmartTypeMgrImp::ApplyElementChoice() {
    std::string chosen;
    if (IsWindowVisible() && mText) {
        const KVElement* current = mText->GetElementAt(KVRangeSpec(CaretOffset()));
        const std::string row = mWindow->GetSelectedItem().GetName();
        if (!row.empty() && (!current || ChoiceName(*current) != row)) chosen = row;
    }
    EndSession();
    if (chosen.empty() || !mText || !mText->GetScript()) return;
    const KVElement* found = mText->GetElements().FindByDisplayName(chosen);
    if (!found) found = mText->GetElements().FindByName(chosen);
    if (!found) return;
    // A copy: the element change may rebuild the list.
    const KVElement target = *found;
    const KVUndoScope group(mText->GetUndoable(), kElementChoiceAction);
    const KVTextUpdateScope drawing(*mText, true);
    mText->SetParagraphElement(target, KVRangeSpec(mText->GetSelection()), KVScript::ElementFixups::kApply,
                               KVScript::Restyle::kYes, KVScript::SceneNumbers::kClear);
    SelectSession(*mText, target.GetTypeID());
    GuessText();
}

void KVSmartTypeMgrImp::ShowAltsList(KVSPText& text, const KVAltsListRequest& list) {
    if (list.rows.empty()) return;
    SelectSession(text, text.GetElementTypeAt(KVRangeSpec(list.paragraphStart)));
    if (mMode == Mode::kMatching) {
        FinishMatching(false);
    } else if (mMode != Mode::kIdle) {
        EndSession();
    }
    KVSmartTypeWindow& window = GetWindow();
    // A list already up was placed for other rows: this one goes over its paragraph.
    if (window.IsVisible()) window.HideAndReset();
    window.SetBadgeImage(kAlternatesBadge);
    window.SetTextZoom(text.GetDisplayZoom());
    KVSmartTypeWindow::Items rows;
    std::vector<int> positions;
    for (const KVAltsListRequest::Row& row : list.rows) {
        rows.emplace_back(row.name, 0);
        positions.push_back(row.position);
    }
    window.SetItems(std::move(rows));
    mRowsNames = nullptr;
    window.SelectRow(std::clamp(list.selectedRow, 0, static_cast<int>(list.rows.size()) - 1));
    mMode = Mode::kAlternatesChoice;
    mHandled = true;
    mAltsParagraphStart = list.paragraphStart;
    mAltPositions = std::move(positions);

    // The request's rectangle is in document coordinates and units; the window's frame in screen
    // pixels. The paragraph's first line is in both, which gives the offset and the scale.
    const KVRangeSpec at(list.paragraphStart);
    const KVGenericRect<int> inDocument =
        text.GetLineRect(KVFolioText::RectOrigin::kDocument, KVFolioText::RectUnits::kDocument, at);
    const KVGenericRect<int> inView =
        text.GetLineRect(KVFolioText::RectOrigin::kView, KVFolioText::RectUnits::kView, at);
    const KVGenericRect<int> relative =
        text.ScaleRectToView({list.placement.x - inDocument.x, list.placement.y - inDocument.y,
                              list.placement.width, list.placement.height});
    KVSmartTypeWindow::Placement placement;
    placement.below = text.ViewToScreen({inView.x + relative.x, inView.y + relative.y});
    placement.lineTop = placement.below.y;
    placement.saved = {placement.below.x, placement.below.y, relative.width, mSettings.windowRect.height};
    window.ShowWithTitle(KVAltsListRequest::kTitle, false, placement);
}

// The row chosen gives its own version: rows and versions differ where a version lost its text.
void KVSmartTypeMgrImp::ApplyAlternateChoice() {
    KVUsageAnalytics::TrackEvent("ClkAltinTable", "", "");
    int position = -1;
    if (mWindow) {
        const int row = mWindow->GetSelectedRow();
        if (row >= 0 && row < static_cast<int>(mAltPositions.size()))
            position = mAltPositions[static_cast<std::size_t>(row)];
    }
    const int paragraphStart = mAltsParagraphStart;
    KVSPText* text = mText;
    EndSession();
    if (position < 0 || !text) return;
    KVAltCommands::ChooseAlt(*text, paragraphStart, position);
}

#include "xml/Nodes/KVXMLSplitStateNode.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "Common/Document/KVPlatformDocument.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Fonts/KVFontTable.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "script/Document/KVSPDocument.h"
#include "script/Document/KVSplitPanel.h"
#include "script/Document/KVSplitPanels.h"
#include "script/Document/KVSplitViewHost.h"
#include "script/Document/KVSplitViewState.h"
#include "script/Panes/KVIndexCardPrefs.h"
#include "script/Panes/KVOutlinePane.h"
#include "script/Text/KVSPTextData.h"
#include "script/Text/KVSPTextParts.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Scopes/KVXMLReadNode.h"
#include "xml/Values/KVXMLUtils.h"
#include "xml/Values/KVXMLWord.h"

namespace {

using State = KVSplitViewState;

constexpr const char* kElement = "SplitState";
constexpr const char* kIndexCardPanel = "IndexCardPanel";
constexpr const char* kScenePanel = "ScenePanel";
constexpr const char* kScriptPanel = "ScriptPanel";
constexpr const char* kBeatBoardPanel = "BeatBoardPanel";
constexpr const char* kScrollOrigin = "ScrollOrigin";
// How deep below "SplitState" the panel elements are looked for.
constexpr int kMaxPanelDepth = 8;
constexpr std::size_t kPanelCount = 2;

// The element of each panel kind; any other kind is written as a script panel.
constexpr KVXMLWord<std::int16_t> kPanelElements[] = {
    {State::kIndexCardPanel, kIndexCardPanel},
    {State::kOutlinePanel, kScenePanel},
    {State::kScriptPanel, kScriptPanel},
    {State::kBeatBoardPanel, kBeatBoardPanel},
};

const char* ElementOfKind(std::int16_t kind) {
    return KVXMLWords::WordOf(kPanelElements, kind, kScriptPanel);
}

// 0 for a name that is no panel element.
std::int16_t KindOfElement(const std::string& name) {
    return KVXMLWords::ValueOf(kPanelElements, name, State::kNoPanel);
}

// The display modes of a script panel and their words.
constexpr KVXMLWord<std::int32_t> kScriptModes[] = {
    {State::kPageViewMode, "Page"},
    {State::kSpeedViewMode, "Speed"},
    {State::kNormalViewMode, "Normal"},
    {State::kBeatBoardMode, "BeatBoard"},
};

const char* ScriptModeWord(std::int32_t mode) {
    return KVXMLWords::WordOf(kScriptModes, mode, "Normal");
}

std::int32_t ScriptModeOf(const std::string& word) {
    return KVXMLWords::ValueOf(kScriptModes, word, State::kPageViewMode);
}

constexpr const char* kScriptCards = "Script";
constexpr const char* kSummaryCards = "Summary";

const char* SplitModeWord(std::int16_t orientation) {
    if (orientation == State::kStacked) return "Horizontal";
    if (orientation == State::kSideBySide) return "Vertical";
    return "None";
}

std::int16_t OrientationOf(const std::string& word) {
    if (word == "Vertical") return State::kSideBySide;
    if (word == "Horizontal") return State::kStacked;
    return State::kOnePanel;
}

// The outline flags in writing order.
struct VisibilityFlag {
    const char* attribute;
    bool (KVOutlinePane::*get)() const;
    void (KVOutlinePane::*set)(bool);
};

constexpr VisibilityFlag kVisibilityFlags[] = {
    {"ActionVisible", &KVOutlinePane::IsActionShown, &KVOutlinePane::SetActionShown},
    {"SummaryVisible", &KVOutlinePane::IsSummaryShown, &KVOutlinePane::SetSummaryShown},
    {"TitleVisible", &KVOutlinePane::IsTitleShown, &KVOutlinePane::SetTitleShown},
};

KVTextDisplay* TextDisplayOf(const KVSplitPanel* panel) {
    return panel ? dynamic_cast<KVTextDisplay*>(panel->GetDisplayPane()) : nullptr;
}

KVOutlinePane* OutlinePaneOf(const KVSplitPanel* panel) {
    return panel ? dynamic_cast<KVOutlinePane*>(panel->GetDisplayPane()) : nullptr;
}

// The first panel elements below the cursor's element, in document order; the cursor ends where
// it started.
void FindPanelElements(KVXML& document, std::vector<KVXMLNodeHandle>& found, int depth) {
    if (!document.MoveToFirstChild()) return;
    do {
        if (document.GetNodeType() != KVXML::kElementNode) continue;
        if (KindOfElement(document.GetNodeName()) != State::kNoPanel)
            found.push_back(document.GetCurrentNode());
        if (found.size() < kPanelCount && depth < kMaxPanelDepth)
            FindPanelElements(document, found, depth + 1);
    } while (found.size() < kPanelCount && document.MoveToNextSibling());
    document.MoveToParent();
}

// A divider position the 16-bit field holds: negative or missing gives 0.
std::int16_t PositionOf(int value) {
    return static_cast<std::int16_t>(std::clamp(value, 0, int{std::numeric_limits<std::int16_t>::max()}));
}

}  // namespace

KVXMLSplitStateNode::KVXMLSplitStateNode(KVXML& document, KVSPDocument& screenplay)
    : KVXMLSplitStateNode(document, screenplay, KVFontTable::GetInstance()) {}

KVXMLSplitStateNode::KVXMLSplitStateNode(KVXML& document, KVSPDocument& screenplay, const KVFontTable& fonts)
    : mDocument(document), mScreenplay(screenplay), mFonts(fonts) {}

KVIndexCardPrefs& KVXMLSplitStateNode::Prefs() const {
    return KVSPTextParts::Of(*mScreenplay.GetText()).GetTextData().GetIndexCardPrefs();
}

KVSplitViewHost* KVXMLSplitStateNode::Host() const {
    return dynamic_cast<KVSplitViewHost*>(mScreenplay.GetPlatformDocument());
}

KVSplitPanels* KVXMLSplitStateNode::Panels() const {
    KVSplitViewHost* host = Host();
    return host ? host->GetSplitPanels() : nullptr;
}

void KVXMLSplitStateNode::Write() {
    KVXMLNewNode node(mDocument, kElement);
    const State state = mScreenplay.GetSplitViewState();
    node.SetAttribute("SplitMode", SplitModeWord(state.GetOrientation()));
    node.SetIntAttribute("ActivePanel", state.GetActivePanel());
    node.SetIntAttribute("SplitterPosition", state.GetPosition());
    node.SetIntAttribute("CardsAcross", Prefs().GetCardsAcross());
    KVSplitPanels* panels = Panels();
    if (!panels) return;
    if (const KVSplitPanel* first = panels->GetPanel(1)) WritePanel(*first);
    if (panels->GetOrientation() == State::kOnePanel) return;
    if (const KVSplitPanel* second = panels->GetPanel(2)) WritePanel(*second);
}

void KVXMLSplitStateNode::WritePanel(const KVSplitPanel& panel) {
    const std::int16_t kind = panel.GetKind();
    KVXMLNewNode node(mDocument, ElementOfKind(kind));
    const std::int32_t mode = panel.GetDisplayMode();
    switch (kind) {
        case State::kIndexCardPanel:
            node.SetAttribute("DisplayMode", mode == State::kScriptCardsMode ? kScriptCards : kSummaryCards);
            break;
        case State::kOutlinePanel: {
            const KVOutlinePane* outline = OutlinePaneOf(&panel);
            for (const VisibilityFlag& flag : kVisibilityFlags)
                node.SetAttribute(flag.attribute, KVXMLUtils::FromBool(!outline || (outline->*flag.get)()));
            break;
        }
        case State::kBeatBoardPanel: {
            node.SetAttribute("DisplayMode", ScriptModeWord(mode));
            const KVGenericPoint<int> origin = panel.GetScrollOrigin();
            node.SetAttribute(kScrollOrigin, KVXMLUtils::FromPoint({origin.x, origin.y}));
            break;
        }
        default:
            node.SetAttribute("DisplayMode", ScriptModeWord(mode));
            break;
    }
    KVXMLUtils::WriteFontSpecElement(mDocument, KVFontDesc(Prefs().GetFontSpec()));
}

void KVXMLSplitStateNode::Read() {
    KVSplitViewHost* host = Host();
    KVSplitPanels* panels = host ? host->GetSplitPanels() : nullptr;
    if (panels) {
        host->ApplySplitViewState(State::Default());
        if (KVTextDisplay* display = TextDisplayOf(panels->GetPanel(1))) display->UpdateSelection();
    }

    KVXMLReadNode node(mDocument, kElement);
    if (!node.Exists()) return;
    const State state = ReadState();
    // A layout no window can show (the second panel active in a window that is not split)
    // leaves the reset one.
    if (panels && !state.IsValid()) panels = nullptr;
    if (panels) host->ApplySplitViewState(state);

    std::vector<KVXMLNodeHandle> found;
    FindPanelElements(mDocument, found, 0);
    if (found.empty()) return;
    const KVXMLNodeHandle splitState = mDocument.GetCurrentNode();
    for (std::size_t i = 0; i < found.size(); ++i) {
        mDocument.SetCurrentNode(found[i]);
        const int number = static_cast<int>(i) + 1;
        ReadPanel(number, number == 2 && !state.IsSplit() ? nullptr : panels);
    }
    mDocument.SetCurrentNode(splitState);
    if (panels) panels->SetActivePanel(state.GetActivePanel() == 2 ? 2 : 1);
}

// The state the attributes describe; a split window's second panel starts as a copy of the
// first, one script panel in page view.
KVSplitViewState KVXMLSplitStateNode::ReadState() {
    const std::int16_t position = PositionOf(mDocument.GetIntAttribute("SplitterPosition"));
    const std::int16_t orientation = OrientationOf(mDocument.GetAttribute("SplitMode"));
    const std::int16_t active = mDocument.GetIntAttribute("ActivePanel") == 2 ? 2 : 1;
    const int cards = mDocument.GetIntAttribute("CardsAcross");
    Prefs().SetCardsAcross(cards < KVIndexCardPrefs::kMinCardsAcross ? KVIndexCardPrefs::kDefaultCardsAcross
                                                                     : cards);
    const std::int16_t secondKind = orientation == State::kOnePanel ? State::kNoPanel : State::kScriptPanel;
    return State(position, orientation, State::kScriptPanel, secondKind, active, State::kPageViewMode,
                 State::kPageViewMode);
}

// With the cursor on the panel's element; `panels` is null when no window panel is laid out.
void KVXMLSplitStateNode::ReadPanel(int number, KVSplitPanels* panels) {
    const std::int16_t kind = KindOfElement(mDocument.GetNodeName());
    const std::string word = mDocument.GetAttribute("DisplayMode");
    std::int32_t mode = State::kPageViewMode;
    switch (kind) {
        case State::kIndexCardPanel:
            mode = word == kScriptCards ? State::kScriptCardsMode : State::kSummaryCardsMode;
            break;
        case State::kOutlinePanel:
            mode = State::kOutlineMode;
            break;
        case State::kBeatBoardPanel:
            mode = State::kBeatBoardMode;
            break;
        default:
            mode = ScriptModeOf(word);
            break;
    }
    ReadIndexCardFont();
    if (!panels) return;

    panels->SetPanel(number, kind, mode);
    KVSplitPanel* panel = panels->GetPanel(number);
    if (!panel) return;
    if (mDocument.HasAttribute(kScrollOrigin)) {
        const std::pair<int, int> origin = KVXMLUtils::ToPoint(mDocument.GetAttribute(kScrollOrigin));
        panel->SetScrollOrigin({origin.first, origin.second});
    }
    if (KVTextDisplay* display = TextDisplayOf(panel)) display->ViewResized();
    if (kind == State::kOutlinePanel) {
        if (KVOutlinePane* outline = OutlinePaneOf(panel)) {
            for (const VisibilityFlag& flag : kVisibilityFlags)
                (outline->*flag.set)(KVXMLUtils::ToBool(mDocument.GetAttribute(flag.attribute), true));
        }
    } else if (kind == State::kScriptPanel) {
        if (KVTextDisplay* display = TextDisplayOf(panel)) display->UpdateSelection();
    }
}

// The panel's "FontSpec" goes over the index-card font; a family that is known not to be
// installed gives way to the fallback.
void KVXMLSplitStateNode::ReadIndexCardFont() {
    KVIndexCardPrefs& prefs = Prefs();
    KVFontDesc desc(prefs.GetFontSpec());
    KVXMLUtils::ReadFontSpecElement(mDocument, desc);
    KVFontSpec font = prefs.GetFontSpec();
    KVXMLUtils::MergeFontDesc(font, desc);
    prefs.SetFontSpec(KVIndexCardPrefs::WithInstalledFamily(font, mFonts));
}

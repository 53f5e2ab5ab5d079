/*
 * Chooses a handler for each navigation key by walking a constant table of modifier rows from the
 * top and running the maker of the first row that holds. Each key has two tables, and the
 * preference, read at each Create call, picks between them. Rows match loosely, ignoring extra
 * modifiers, so their order is part of the behaviour: the more specific combinations have to stand
 * above the general ones. The makers are plain function pointers, which lets the tables be
 * compile-time constants.
 */
#include "FolioText/Keys/KMNavigationKeyHandlerFactory.h"

#include <span>
#include <type_traits>

#include "Common/Events/KVKeyEvent.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "FolioText/Keys/KMDocScroller.h"
#include "FolioText/Keys/KVFolioKeyHandler.h"
#include "FolioText/Keys/KVLineNavigators.h"
#include "FolioText/Keys/KVPageUpDownNavigator.h"
#include "FolioText/Keys/KVParagraphNavigators.h"
#include "FolioText/Keys/KVWordNavigators.h"

namespace {

using Handler = std::unique_ptr<KVKeyHandler>;
using Make = Handler (*)(KVTextPane*, const KVKeyEvent&);

// The modifiers a table row asks for.
enum class When {
    kShiftAndCommandOrOption,
    kShiftAndCommand,
    kShiftAndOption,
    kShift,
    kCommandOrOption,
    kCommand,
    kOption,
    kAlways,
};

// Tests only the modifiers the row names; others may be down too. With Shift and Command held,
// kShiftAndCommand, kShift and kCommand all hold, so the row order decides.
bool Holds(When when, const KVKeyEvent& event) {
    const bool shift = event.IsShiftDown();
    const bool command = event.IsCommandDown();
    const bool option = event.IsOptionDown();
    switch (when) {
        case When::kShiftAndCommandOrOption:
            return shift && (command || option);
        case When::kShiftAndCommand:
            return shift && command;
        case When::kShiftAndOption:
            return shift && option;
        case When::kShift:
            return shift;
        case When::kCommandOrOption:
            return command || option;
        case When::kCommand:
            return command;
        case When::kOption:
            return option;
        case When::kAlways:
            return true;
    }
    return false;
}

// Gives the event to handlers whose constructor takes it and only the pane to the rest. The branch
// not chosen is discarded at compile time, so a handler needs just one of the two constructors.
template <class T>
Handler New(KVTextPane* pane, const KVKeyEvent& event) {
    if constexpr (std::is_constructible_v<T, KVTextPane*, const KVKeyEvent&>) {
        return std::make_unique<T>(pane, event);
    } else {
        return std::make_unique<T>(pane);
    }
}

// The verb is a template argument because a Make pointer has no room for extra data; each verb
// gets its own function.
template <int kVerticalVerb>
Handler Scroller(KVTextPane* pane, const KVKeyEvent&) {
    return std::make_unique<KMDocScroller>(pane, kVerticalVerb);
}

// The text engine moves the caret itself.
constexpr Make kEngine = &New<KVFolioKeyHandler>;

struct Row {
    When when;
    Make make;
};

// One key's table: the rows of either setting of the preference, tried from the top.
struct KeyTable {
    std::span<const Row> mimicWord;
    std::span<const Row> other;
};

// Command and Option are interchangeable here; Shift alone falls through to the engine.
constexpr Row kRightMimic[] = {
    {When::kShiftAndCommandOrOption, &New<KVNextWordStartSelectionExtender>},
    {When::kCommandOrOption, &New<KVNextWordStartNavigator>},
    {When::kAlways, kEngine},
};
// With Shift, Command and Option all down, the first row wins and the selection extends to the
// line end.
constexpr Row kRightOther[] = {
    {When::kShiftAndCommand, &New<KVEndOfLineSelectionExtender>},
    {When::kShiftAndOption, &New<KVNextWordEndSelectionExtender>},
    {When::kCommand, &New<KVLineEndNavigator>},
    {When::kOption, &New<KVNextWordEndNavigator>},
    {When::kAlways, kEngine},
};
constexpr Row kLeftMimic[] = {
    {When::kShiftAndCommandOrOption, &New<KVPreviousWordSelectionExtender>},
    {When::kCommandOrOption, &New<KVPreviousWordNavigator>},
    {When::kAlways, kEngine},
};
constexpr Row kLeftOther[] = {
    {When::kShiftAndCommand, &New<KVStartOfLineSelectionExtender>},
    {When::kShiftAndOption, &New<KVPreviousWordSelectionExtender>},
    {When::kCommand, &New<KVLineStartNavigator>},
    {When::kOption, &New<KVPreviousWordNavigator>},
    {When::kAlways, kEngine},
};
constexpr Row kUpMimic[] = {
    {When::kShiftAndCommandOrOption, &New<KVPreviousParagraphSelectionExtender>},
    {When::kShift, kEngine},
    {When::kCommandOrOption, &New<KVPreviousParagraphNavigator>},
    {When::kAlways, kEngine},
};
constexpr Row kUpOther[] = {
    {When::kShiftAndCommand, &New<KVDocStartSelectionExtender>},
    {When::kShiftAndOption, &New<KVPreviousParagraphSelectionExtender>},
    {When::kShift, kEngine},
    {When::kCommand, &New<KVDocStartNavigator>},
    {When::kOption, &New<KVPreviousParagraphNavigator>},
    {When::kAlways, kEngine},
};
// Unlike the Up table, Command and Option differ: Option uses the paragraph-end handlers.
constexpr Row kDownMimic[] = {
    {When::kShiftAndCommand, &New<KVNextParagraphSelectionExtender>},
    {When::kShiftAndOption, &New<KVNextParagraphEndSelectionExtender>},
    {When::kShift, kEngine},
    {When::kCommand, &New<KVNextParagraphNavigator>},
    {When::kOption, &New<KVNextParagraphEndNavigator>},
    {When::kAlways, kEngine},
};
constexpr Row kDownOther[] = {
    {When::kShiftAndCommand, &New<KVDocEndSelectionExtender>},
    {When::kShiftAndOption, &New<KVNextParagraphEndSelectionExtender>},
    {When::kShift, kEngine},
    {When::kCommand, &New<KVDocEndNavigator>},
    {When::kOption, &New<KVNextParagraphEndNavigator>},
    {When::kAlways, kEngine},
};
// Option is not tested, so Option with Home acts like Home alone.
constexpr Row kHomeMimic[] = {
    {When::kShiftAndCommand, &New<KVDocStartSelectionExtender>},
    {When::kShift, &New<KVStartOfLineSelectionExtender>},
    {When::kCommand, &New<KVDocStartNavigator>},
    {When::kAlways, &New<KVLineStartNavigator>},
};
// Command stands first, so Shift with Command also gets the null navigator instead of extending
// the selection.
constexpr Row kHomeOther[] = {
    {When::kCommand, &New<KVNullNavigator>},
    {When::kShift, &New<KVDocStartSelectionExtender>},
    {When::kAlways, &Scroller<5>},
};
constexpr Row kEndMimic[] = {
    {When::kShiftAndCommand, &New<KVDocEndSelectionExtender>},
    {When::kShift, &New<KVEndOfLineSelectionExtender>},
    {When::kCommand, &New<KVDocEndNavigator>},
    {When::kAlways, &New<KVLineEndNavigator>},
};
constexpr Row kEndOther[] = {
    {When::kCommand, &New<KVNullNavigator>},
    {When::kShift, &New<KVDocEndSelectionExtender>},
    {When::kAlways, &Scroller<6>},
};
constexpr Row kPageUpMimic[] = {
    {When::kShift, &New<KVPreviousPageSelectionExtender>},
    {When::kAlways, &New<KVPreviousPageNavigator>},
};
// No modifier is tested: Shift with PageUp scrolls as well and extends nothing.
constexpr Row kPageUpOther[] = {
    {When::kAlways, &Scroller<4>},
};
constexpr Row kPageDownMimic[] = {
    {When::kShift, &New<KVNextPageSelectionExtender>},
    {When::kAlways, &New<KVNextPageNavigator>},
};
constexpr Row kPageDownOther[] = {
    {When::kAlways, &Scroller<3>},
};

// Every table here ends in a kAlways row, so some row matches; the null navigator covers a table
// without one. The spans refer to the constant arrays, so the temporary KeyTable copies no rows.
Handler FromTable(const KeyTable& table, bool mimicWord, KVTextPane* pane, const KVKeyEvent& event) {
    for (const Row& row : mimicWord ? table.mimicWord : table.other) {
        if (Holds(row.when, event)) return row.make(pane, event);
    }
    return std::make_unique<KVNullNavigator>(pane);
}

}  // namespace

bool KMNavigationKeyHandlerFactory::ReadNavigationKeysMimicWord() {
    // The default stands when there is no preferences instance; GetBool is then not called.
    bool mimic = true;
    if (KVPreferencesFactory::TryGetInstance()) KVPreferences().GetBool(kNavigationKeysMimicWord, mimic);
    return mimic;
}

// The Create methods ask through this virtual method, so a subclass can replace the choice without
// touching the static reader.
bool KMNavigationKeyHandlerFactory::NavigationKeysMimicWord() const {
    return ReadNavigationKeysMimicWord();
}

// Option with Right, for example, fails the first three rows of kRightOther and takes the fourth,
// KVNextWordEndNavigator; kRightMimic gives KVNextWordStartNavigator at its second row.
Handler KMNavigationKeyHandlerFactory::CreateRightArrowHandler(const KVKeyEvent& event, KVTextPane* pane) {
    return FromTable({kRightMimic, kRightOther}, NavigationKeysMimicWord(), pane, event);
}

Handler KMNavigationKeyHandlerFactory::CreateLeftArrowHandler(const KVKeyEvent& event, KVTextPane* pane) {
    return FromTable({kLeftMimic, kLeftOther}, NavigationKeysMimicWord(), pane, event);
}

Handler KMNavigationKeyHandlerFactory::CreateUpArrowHandler(const KVKeyEvent& event, KVTextPane* pane) {
    return FromTable({kUpMimic, kUpOther}, NavigationKeysMimicWord(), pane, event);
}

Handler KMNavigationKeyHandlerFactory::CreateDownArrowHandler(const KVKeyEvent& event, KVTextPane* pane) {
    return FromTable({kDownMimic, kDownOther}, NavigationKeysMimicWord(), pane, event);
}

// Shift with Home extends to the line start under kHomeMimic but to the start of the text under
// kHomeOther.
Handler KMNavigationKeyHandlerFactory::CreateHomeHandler(const KVKeyEvent& event, KVTextPane* pane) {
    return FromTable({kHomeMimic, kHomeOther}, NavigationKeysMimicWord(), pane, event);
}

Handler KMNavigationKeyHandlerFactory::CreateEndHandler(const KVKeyEvent& event, KVTextPane* pane) {
    return FromTable({kEndMimic, kEndOther}, NavigationKeysMimicWord(), pane, event);
}

Handler KMNavigationKeyHandlerFactory::CreatePageUpHandler(const KVKeyEvent& event, KVTextPane* pane) {
    return FromTable({kPageUpMimic, kPageUpOther}, NavigationKeysMimicWord(), pane, event);
}

// Shift matters only with the preference on; with it off, each press scrolls by verb 3.
Handler KMNavigationKeyHandlerFactory::CreatePageDownHandler(const KVKeyEvent& event, KVTextPane* pane) {
    return FromTable({kPageDownMimic, kPageDownOther}, NavigationKeysMimicWord(), pane, event);
}

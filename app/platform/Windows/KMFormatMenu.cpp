/*
 * Builds the Format menu from constant tables: each row of kSubmenus becomes a submenu, and the
 * rows of kLastItems follow below them. Rows turn into actions through AddItems, which hands them
 * to the shared KMScriptMenuItems builder and marks the first colour items on the way. The tag
 * that Add writes on a submenu's action is what FindSubmenu later matches, so the two must agree
 * on it.
 */
#include "app/platform/Windows/KMFormatMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <span>

#include "Common/Fonts/KVAppFonts.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "app/Documents/KVDocumentCommandTable.h"
#include "app/Views/KVColorMenuMgr.h"
#include "app/platform/Commands/KMCommandSender.h"
#include "app/platform/Commands/KMCommandValidation.h"
#include "app/platform/Commands/KMMenuTags.h"
#include "app/platform/Documents/KMDocumentDialogs.h"
#include "app/platform/Menus/KMFontMenu.h"
#include "app/platform/Menus/KMMenuUtilities.h"
#include "app/platform/Views/KMTextCommandIDs.h"
#include "app/platform/Windows/KMScriptMenuItems.h"

namespace ids = KMTextCommandIDs;

namespace {

struct Item {
    std::int32_t id;  // 0: a separator
    const char* title;
    // True unless a row says otherwise, so a row such as "Other..." in the Size list passes false.
    // The Item of KMScriptCommandMenus.cpp defaults the other way.
    bool checkable = true;
};

struct Submenu {
    const char* title;
    int tag;  // 0: none
    // A view, not a copy: the arrays it points at have static storage, so the rows stay valid.
    std::span<const Item> items;
};

constexpr Item kSeparator{0, ""};

// All four rows share one id, so the command id alone does not tell which family was picked; the
// title does.
const Item kFontItems[] = {
    {ids::kFontItem, KVAppFonts::kScreenplayFamily},
    {ids::kFontItem, "Courier"},
    {ids::kFontItem, "Helvetica"},
    {ids::kFontItem, "Times"},
};

// The numbered rows share kSizeItem and differ only in title, while "Other..." has an id of its
// own.
const Item kSizeItems[] = {
    {ids::kSizeItem, "8"},
    {ids::kSizeItem, "9"},
    {ids::kSizeItem, "10"},
    {ids::kSizeItem, "11"},
    {ids::kSizeItem, "12"},
    {ids::kSizeItem, "14"},
    {ids::kSizeItem, "18"},
    {ids::kSizeItem, "24"},
    {ids::kSizeItem, "36"},
    {ids::kSizeItem, "48"},
    {ids::kSizeItem, "72"},
    kSeparator,
    {ids::kOtherSize, "Other...", false},
};

const Item kStyleItems[] = {
    {ids::kPlain, "Plain Text"},
    {ids::kBold, "Bold"},
    {ids::kItalic, "Italic"},
    {ids::kUnderline, "Underline"},
    kSeparator,
    {1900, "Double Underline"},
    {1901, "Word Underline"},
    {1902, "Dotted Underline"},
    {1903, "Strike Out"},
    {1904, "Superscript"},
    {1905, "Subscript"},
    {1906, "ALL CAPS"},
    {1907, "all lower case"},
    {1908, "Small Caps"},
};

const Item kAlignmentItems[] = {
    {ids::kAlignLeft, "Left"},
    {ids::kAlignCenter, "Center"},
    {ids::kAlignRight, "Right"},
    {ids::kAlignFull, "Justify"},
};

const Item kSpacingItems[] = {
    {ids::kSingleSpace, "Single"},
    {ids::kOneAndOneHalfSpace, "1.5 Lines"},
    {ids::kDoubleSpace, "Double"},
};

const Item kLeadingItems[] = {
    {ids::kVeryTightLeading, "Very Tight"},
    {ids::kTightLeading, "Tight"},
    {ids::kRegularLeading, "Regular"},
    {ids::kLooseLeading, "Loose"},
};

const Item kSpaceBeforeItems[] = {
    {ids::kSpaceBeforeItem, "0"},
    {ids::kSpaceBeforeItem, "1"},
    {ids::kSpaceBeforeItem, "2"},
    {ids::kSpaceBeforeItem, "3"},
    kSeparator,
    {ids::kSpaceBeforeOther, "Other..."},
};

// The first colour item and "Custom...": the colour menu's delegate keeps their tags when it
// lists the colours between them.
const Item kTextColorItems[] = {
    {ids::kTextColorItem, "None"},
    {ids::kCustomTextColor, KVColorMenuMgr::kCustomTitle},
};
const Item kHighlightColorItems[] = {
    {ids::kHighlightColorItem, "None"},
    {ids::kCustomHighlightColor, KVColorMenuMgr::kCustomTitle},
};

// Row order is menu order. A row with tag 0 is left untagged, so FindSubmenu is of use only for
// the tagged ones; Change Element has an empty list and starts without items.
const Submenu kSubmenus[] = {
    {"Font", KMFontMenu::kFontMenuItemTag, kFontItems},
    {"Size", 0, kSizeItems},
    {"Style", 0, kStyleItems},
    {"Alignment", 0, kAlignmentItems},
    {"Spacing", 0, kSpacingItems},
    {"Leading", 0, kLeadingItems},
    {"Space Before", 0, kSpaceBeforeItems},
    {"Text Color", ids::kTextColorMenu, kTextColorItems},
    {"Highlight Color", ids::kHighlightColorMenu, kHighlightColorItems},
    {"Change Element", ids::kChangeElement, {}},
};

// Opens with a separator because these rows come straight after the last submenu.
const Item kLastItems[] = {
    kSeparator,
    {ids::kShowFonts, "Font...", false},
    {KMDocumentDialogs::kElements, "Elements...", false},
    {KMDocumentDialogs::kHeaderAndFooter, "Header and Footer...", false},
    {KMDocumentDialogs::kReformat, "Reformat...", false},
    {KMDocumentDialogs::kPageLayout, "Page Layout...", false},
    {KVFolioDocument::kWatermarkCommand, "Watermark...", false},
    kSeparator,
    {ids::kPageBreak, "Page Break"},
    {ids::kToggleCase, "Toggle Case", false},
    {ids::kInvisibles, "Show Invisibles", false},
    kSeparator,
    {KVDocumentCommandTable::kHighlightCharacters, "Highlight Characters...", false},
    {KVDocumentCommandTable::kFormatAssistant, "Format Assistant...", false},
};

void AddItems(QMenu& menu, std::span<const Item> items, KMCommandValidation* validation,
              const KMScriptMenuBar::CommandHandler& handler) {
    KMScriptMenuItems::Add(menu, items, validation, handler, [](QAction& action, const Item& item) {
        // Only the first colour row gets the property: in Text Color, "None" has kTextColorItem
        // and is marked, while "Custom..." has kCustomTextColor and is left as it is.
        if (item.id == ids::kTextColorItem || item.id == ids::kHighlightColorItem)
            action.setProperty(KMCommandSender::kColorCommandProperty, KVColorMenuMgr::kFirstColorCommand);
    });
}

}  // namespace

// With a null validation the full menu is still built, only without being watched. The bar owns
// the menu it creates, so the returned reference is good only while that menu lives.
QMenu& KMFormatMenu::Add(QMenuBar& bar, KMCommandValidation* validation,
                         const KMScriptMenuBar::CommandHandler& handler) {
    QMenu* format = bar.addMenu(QString::fromUtf8(kTitle));
    KMMenuUtilities::SetTag(*format->menuAction(), KMMenuTag::kFormat);
    for (const Submenu& spec : kSubmenus) {
        QMenu* submenu = format->addMenu(QString::fromUtf8(spec.title));
        if (spec.tag != 0) KMMenuUtilities::SetTag(*submenu->menuAction(), spec.tag);
        AddItems(*submenu, spec.items, validation, handler);
        // The families come in before the validation of the menu's first opening sees its items.
        if (spec.tag == KMFontMenu::kFontMenuItemTag) KMFontMenu::BuildOnFirstShow(*submenu);
        if (validation) validation->WatchMenu(*submenu);
    }
    // Runs after the loop so that the single commands land below the submenus.
    AddItems(*format, kLastItems, validation, handler);
    if (validation) validation->WatchMenu(*format);
    return *format;
}

// Looks only at the menu's direct actions, skips a plain command even if its tag matches, and
// returns the first hit. For ids::kTextColorMenu it passes Font to Space Before and returns the
// eighth submenu.
QMenu* KMFormatMenu::FindSubmenu(const QMenu& menu, int tag) {
    for (QAction* action : menu.actions())
        if (action->menu() && KMMenuUtilities::TagOf(*action) == tag) return action->menu();
    return nullptr;
}

/*
 * Builds the Tools menu items that open windows on the front screenplay. The screenplay is looked
 * up when an item is chosen or its enabled state is asked for, not when the menu is built, so the
 * items follow the user from one document to another.
 */
#include "app/platform/Dialogs/KMToolsDialogs.h"

#include <QApplication>

#include <functional>

#include "Common/Core/KVUsageAnalytics.h"
#include "app/Windows/KVDisplayMgr.h"
#include "app/platform/Dialogs/KMAssignVoicesDialog.h"
#include "app/platform/Dialogs/KMMacrosDialog.h"
#include "app/platform/Dialogs/KMNamesDatabaseDialog.h"
#include "app/platform/Dialogs/KMSmartTypeSettingsDialog.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"

namespace KMToolsDialogs {

// Null as well when there is no display manager or no current document, as dynamic_cast passes
// null through.
KVSPDocument* FrontScreenplay() {
    const KVDisplayMgr* displays = KVDisplayMgr::TryGetInstance();
    return displays ? dynamic_cast<KVSPDocument*>(displays->GetCurrentDocument()) : nullptr;
}

namespace {

// The item's action: the dialog run over the front screenplay's text (nothing without one),
// recording the usage event first unless it is null.
std::function<void()> OnFrontText(const char* event, void (*run)(KVSPText&, QWidget*)) {
    // The event pointer is captured uncopied, so it must outlive the menu item; string literals
    // do.
    return [event, run] {
        KVSPDocument* document = FrontScreenplay();
        if (!document || !document->GetText()) return;
        if (event) KVUsageAnalytics::TrackEvent(event, "", "");
        run(*document->GetText(), QApplication::activeWindow());
    };
}

}  // namespace

std::vector<KMToolsMenu::Item> Items() {
    const auto hasScreenplay = [] { return FrontScreenplay() != nullptr; };
    return {
        {"Names Database...",
         [] {
             KVUsageAnalytics::TrackEvent("Names Database", "", "");
             // This window gets a function to find the text, not the text itself, and has no
             // enabling condition, so it opens without a screenplay.
             KMNamesDatabaseDialog::Show([]() -> KVSPText* {
                 KVSPDocument* document = FrontScreenplay();
                 return document ? document->GetText() : nullptr;
             });
         },
         {}},
        {"Macros...", OnFrontText("Macros", KMMacrosDialog::Run), hasScreenplay},
        {"SmartType Lists...", OnFrontText("SmartType", KMSmartTypeSettingsDialog::Run), hasScreenplay},
        // The voices window records its own opening.
        {"Assign Voices...", OnFrontText(nullptr, KMAssignVoicesDialog::Run), hasScreenplay},
    };
}

}  // namespace KMToolsDialogs

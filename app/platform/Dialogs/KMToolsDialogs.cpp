#include "app/platform/Dialogs/KMToolsDialogs.h"

#include <QApplication>

#include "Common/Core/KVUsageAnalytics.h"
#include "app/Windows/KVDisplayMgr.h"
#include "app/platform/Dialogs/KMAssignVoicesDialog.h"
#include "app/platform/Dialogs/KMMacrosDialog.h"
#include "app/platform/Dialogs/KMNamesDatabaseDialog.h"
#include "app/platform/Dialogs/KMSmartTypeSettingsDialog.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"

namespace KMToolsDialogs {

KVSPDocument* FrontScreenplay() {
    const KVDisplayMgr* displays = KVDisplayMgr::TryGetInstance();
    return displays ? dynamic_cast<KVSPDocument*>(displays->GetCurrentDocument()) : nullptr;
}

std::vector<KMToolsMenu::Item> Items() {
    const auto hasScreenplay = [] { return FrontScreenplay() != nullptr; };
    return {
        {"Names Database...",
         [] {
             KVUsageAnalytics::TrackEvent("Names Database", "", "");
             KMNamesDatabaseDialog::Show([]() -> KVSPText* {
                 KVSPDocument* document = FrontScreenplay();
                 return document ? document->GetText() : nullptr;
             });
         },
         {}},
        {"Macros...",
         [] {
             KVSPDocument* document = FrontScreenplay();
             if (!document || !document->GetText()) return;
             KVUsageAnalytics::TrackEvent("Macros", "", "");
             KMMacrosDialog::Run(*document->GetText(), QApplication::activeWindow());
         },
         hasScreenplay},
        {"SmartType Lists...",
         [] {
             KVSPDocument* document = FrontScreenplay();
             if (!document || !document->GetText()) return;
             KVUsageAnalytics::TrackEvent("SmartType", "", "");
             KMSmartTypeSettingsDialog::Run(*document->GetText(), QApplication::activeWindow());
         },
         hasScreenplay},
        {"Assign Voices...",
         [] {
             KVSPDocument* document = FrontScreenplay();
             if (!document || !document->GetText()) return;
             // The window records its own opening.
             KMAssignVoicesDialog::Run(*document->GetText(), QApplication::activeWindow());
         },
         hasScreenplay},
    };
}

}  // namespace KMToolsDialogs

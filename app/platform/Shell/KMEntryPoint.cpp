#include "app/platform/Shell/KMEntryPoint.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Graphics/KVThemes.h"
#include "app/Shell/KVAppPrefs.h"
#include "app/Shell/KVEntryFailure.h"
#include "app/platform/Analytics/KMAnalytics.h"
#include "app/platform/Shell/KMKorvelApp.h"
#include "app/platform/Shell/KMKorvelApplication.h"
#include "app/platform/Shell/KMKorvelLaunchDocuments.h"
#include "platform/App/KMApp.h"
#include "platform/App/KMPlatform.h"
#include "platform/Prefs/KMSettingsFile.h"

namespace {

// Will-finish-launching installs the application's delegate and runs the application object's
// launch step.
void RegisterAppLoader(KMKorvelApplication& application) {
    application.SetWillFinishLaunchingHandler([&application] {
        application.InstallDelegate();
        if (KMApp* app = KMApp::GetApp()) app->Launch();
    });
}

int RunApplication(KMKorvelApplication& application, int argc, char** argv,
                   std::function<void()> afterLaunch) {
    RegisterAppLoader(application);
    // The program's own launch asks for the writer's consent and starts usage reporting.
    application.SetDidFinishLaunchingHandler([afterLaunch = std::move(afterLaunch)] {
        // A headless export from the command line asks nobody anything.
        const KMKorvelApp* korvel = KMKorvelApp::GetInstance();
        if (!korvel || !korvel->IsCommandLineExport()) KMAnalytics::LaunchStep();
        if (afterLaunch) afterLaunch();
    });
    std::unique_ptr<KMKorvelApp> app =
        KMEntryPoint::CreateApplicationObject(std::vector<std::string>(argv, argv + argc));
    // Main belongs to a program's own main function, which ends the process after it.
    app->SetProcessEndsAfterQuit();
    KMApp::Adopt(std::move(app));
    return application.Run();
}

// The application preferences, stored once more at the end of the process: every change was
// stored when it was made, so a failure here loses nothing.
void StoreAppPrefs() {
    try {
        KVAppPrefs::GetInstance().Store();
    } catch (const KVAssert&) {
        throw;  // a bug is not swallowed
    } catch (const KVException&) {
    }
}

}  // namespace

namespace KMEntryPoint {

int Main(int argc, char** argv) {
    return Main(argc, argv, nullptr);
}

int Main(int argc, char** argv, std::function<void()> afterLaunch) {
    // The allocator's limits hold from the first allocation on.
    KMPlatform::InstallMemory();
    // The Qt application comes first: the failure report shows its alert through it.
    KMKorvelApplication application(argc, argv);
    const int status = RunReportingFailures(
        [&] { return RunApplication(application, argc, argv, std::move(afterLaunch)); }, std::cerr);
    // After a failure the application object is still there; its windows go before the Qt
    // application does.
    KMApp::DeleteApp();
    // The preferences are written through the Qt application, before it goes.
    StoreAppPrefs();
    // The themes save their choice through the preferences, which need the Qt application.
    KVThemes::DestroyThemes();
    return status;
}

std::unique_ptr<KMKorvelApp> CreateApplicationObject(std::vector<std::string> arguments) {
    auto app = std::make_unique<KMKorvelApp>(std::make_unique<KMKorvelLaunchDocuments>());
    app->SetArguments(std::move(arguments));
    return app;
}

void EndProcess(int status) {
    StoreAppPrefs();
    KMSettingsFile::WriteUnwritten();
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(status);
}

int RunReportingFailures(const std::function<int()>& body, std::ostream& errorStream) {
    try {
        return body();
    } catch (...) {
        // The last stop of every failure: each is reported and the process ends with status 1.
        return KVEntryFailure::Report(std::current_exception(), errorStream);
    }
}

}  // namespace KMEntryPoint

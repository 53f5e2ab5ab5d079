#pragma once
// KMKorvelApp: the application object of the Linux program, with its launch sequence.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Shell/KVKorvelApp.h"
#include "app/platform/Shell/KMFolioDependancyMgr.h"
#include "platform/App/KMApp.h"

class KMDocument;
class KMLaunchDocuments;
class KMCommandLineExport;
class KMLegacyConversion;

// Made once by the program's entry and deleted at quit. Launch runs when the Qt application is
// about to finish launching; OnApplicationDidFinishLaunching when its event loop has started and
// no document is open. Whichever of the two comes last reopens the workspace or creates a new
// screenplay and then runs the command-line conversion, once. Main thread only.
class KMKorvelApp : public KMApp, public KVKorvelApp {
public:
    // Becomes the current application; `documents` is the document layer (null: none, so no
    // document is ever made).
    explicit KMKorvelApp(std::unique_ptr<KMLaunchDocuments> documents);
    // Closes the documents, shuts the services down once and deletes the find dialog.
    ~KMKorvelApp() override;

    // The application object as a KMKorvelApp; null when there is none or it is another kind.
    static KMKorvelApp* GetInstance();

    // The launch step: the text engine once, the services (Start), the find dialog, the
    // first-run steps, DidFinishLaunching; then the pending reopen when did-finish came first.
    void Launch() override;
    // Did-finish-launching as the application hears it: the Open Recent menus' manager is made,
    // the files named on the command line open first (OpenLaunchFiles), then the handshake's other half runs
    // only when no document is open, so a launch with files makes no untitled script. A launch
    // with "--export-pdf", in a driver's process that allowed it, runs that export instead
    // (KMCommandLineExport) and quits.
    void ApplicationDidFinishLaunching();
    // The other half of the handshake with did-finish-launching (called only when no document is
    // open then).
    void OnApplicationDidFinishLaunching();
    // The navigator as the preference wants it; a headless export shows none.
    void ShowNavigatorIfVisible() override;
    // The workspace and the navigator's state stored at quit; a headless export, which showed
    // neither, leaves the writer's stored session as it was.
    void SaveSessionState() override;
    // Bookkeeping of the first run of a preferences domain: "DidFirstRunIndex" is set once.
    virtual void RunFirstLaunchSteps();
    // Converts the legacy documents of the folder "--kvr-src" names into the folder "--kvr-dest"
    // names (KMLegacyConversion), then quits with a failure status when a file did not convert;
    // nothing unless both are given.
    virtual void ConvertLegacyFolder();

    // Opens the files named on the command line, each in turn, before did-finish-launching asks
    // whether a document is open; once.
    void OpenLaunchFiles();

    // Opens the file through the shared document controller, shown, and answers the platform
    // document of the application's document; null when nothing opened, or when the open waits
    // for a running one (it then opens once that is done).
    KMDocument* OpenURL(const std::string& path);
    // OpenURL of the file spec's path; whether a document came back.
    bool OpenFileSpec(const KVFileSpec& spec) override;
    KVPlatformDocument* OpenFile(const KVFile& file) override;
    // Asks for one file of the readable types and opens it, shown.
    void RunOpenPanel();
    // "." and the extension of every document type the application opens, in table order.
    std::vector<std::string> GetReadableFileTypes() override;

    // A new untitled screenplay through the document layer; answers 1 when one was made.
    int NewDocument() override;
    KVPlatformDocument* NewDocumentFromXML(const std::string& xml) override;
    // The window that was active before is active again afterwards; "Active Document Changed"
    // is posted once the document holds its new contents.
    KVPlatformDocument* ReplaceDocumentContents(KVPlatformDocument& document,
                                                const std::string& xml) override;
    // Whether the document layer holds a document.
    bool HasOpenDocuments() const;

    bool IsLaunching() const { return mLaunching; }
    bool IsLaunchDone() const { return mLaunchDone; }
    bool IsCommandLineConversion() const { return mCommandLineConversion; }
    // Whether the process arguments ask for the headless export "--export-pdf".
    bool IsCommandLineExport() const;
    void SetCommandLineConversion(bool running) { mCommandLineConversion = running; }
    std::int32_t GetExitCode() const { return mExitCode; }
    void SetExitCode(std::int32_t code) { mExitCode = code; }
    // The process arguments, the program's name first.
    const std::vector<std::string>& GetArguments() const { return mArguments; }
    void SetArguments(std::vector<std::string> arguments) { mArguments = std::move(arguments); }
    // The process ends right after the quit (the program's own Main): the teardown leaves what
    // only frees memory, such as the spelling dictionary's tables, to the process's end.
    void SetProcessEndsAfterQuit() { mProcessEndsAfterQuit = true; }
    // How many document opens or creations are under way.
    static int GetNestingCount();

    static constexpr const char* kDidFirstRunPreference = "DidFirstRunIndex";

protected:
    // The find dialog the launch step makes; the shell's own form searches nothing.
    virtual std::unique_ptr<KVFindDialog> CreateFindDialog();

private:
    // Reopen or create, then convert: the work after both launch halves, done at most once.
    void FinishLaunchHandshake();
    // Starts the export "--export-pdf" asks for; false when the arguments ask for none.
    bool ExportFromCommandLine();
    // The end of a command-line run: the status (when a failure), then the normal quit.
    void QuitWithStatus(int status);

    bool mCommandLineConversion = false;
    std::int32_t mExitCode = 0;
    bool mLaunching = true;
    std::vector<std::string> mArguments;
    KMFolioDependancyMgr mEngineGuard;
    bool mLaunchDone = false;
    bool mReopenPending = false;
    bool mHandshakeDone = false;
    bool mLaunchFilesOpened = false;
    bool mSpellingInstalled = false;
    bool mProcessEndsAfterQuit = false;
    std::unique_ptr<KMLaunchDocuments> mDocuments;
    std::unique_ptr<KMLegacyConversion> mConversion;
    std::unique_ptr<KMCommandLineExport> mExport;
};

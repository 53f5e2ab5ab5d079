#pragma once
// KVKorvelApp: the application object of Korvel, current for its lifetime.

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "Common/App/KVApp.h"

class KVCollabController;
class KVFeatureObserver;
class KVFile;
class KVFindDialog;
class KVPlatformDocument;
class KVTextDisplay;

// The single application object through which every subsystem reaches the front document, the
// find dialog, the collaboration controller and the application-wide command veto, and through
// which documents are created. The platform half (KMKorvelApp) runs the launch and implements
// the document operations. Main thread only.
class KVKorvelApp : public KVApp {
public:
    // Stores itself as the current application; the base's destructor clears it again.
    KVKorvelApp();
    ~KVKorvelApp() override;

    // The current application as a KVKorvelApp; null when there is none or it is another kind.
    static KVKorvelApp* GetKorvelApp();

    // The start-up of the launch step: the services once, then the copy of the user
    // dictionaries of an older version while the preferences ask for it.
    virtual void Start();
    // The end of the launch step: the dictionary copy is not asked for again, and the navigator
    // shows when the preference "Navigator Visible" is on.
    void DidFinishLaunching() override;
    // True without a collaboration session; otherwise the session's answer (it may ask the user).
    bool CanTerminate() override;

    std::string GetDefaultFontName() override;
    std::string GetVersion() override;
    bool UsesStaticMenuTitles() override { return false; }
    std::uint32_t GetStreamMagic() override { return kStreamMagic; }
    std::uint32_t GetLegacyStreamMagic() override { return kLegacyStreamMagic; }
    // The application-wide veto that every validation asks first: while the front document takes
    // part in a collaboration session, the restricted commands are disabled.
    bool IsCommandDisabled(std::int32_t commandID) override;
    // The front document as the display manager answers it; null without a display manager or a
    // front document.
    std::shared_ptr<KVDocument> GetActiveDocument() override;
    KVDocument* GetActiveDocumentPtr() override;
    // The text display of the front document window's active panel; null when none.
    KVTextDisplay* GetActiveTextDisplay() const;
    // Opens the file as a document; false when none came back. Nothing opens in this form.
    bool OpenFileSpec(const KVFileSpec& spec) override;
    // Opens the file as a document and answers its platform document; null when none came back.
    // Nothing opens in this form.
    virtual KVPlatformDocument* OpenFile(const KVFile& /*file*/) { return nullptr; }

    // The workspace of the last session when the preference "Workspace" (default on) is on and
    // at least one of its files existed; otherwise a new document (NewDocument).
    virtual bool ReopenOrCreateDocument();
    // Creates a new untitled document; answers the platform's nesting count (0 here: nothing).
    virtual int NewDocument() { return 0; }
    // A new document made from native XML text built elsewhere (a collaboration host's copy);
    // null when the text is no such document. Nothing in this form.
    virtual KVPlatformDocument* NewDocumentFromXML(const std::string& /*xml*/) { return nullptr; }
    // Replaces an open document's contents by the document the text holds, read and checked whole
    // first: null, and the document as it was, when it does not read. Nothing in this form.
    virtual KVPlatformDocument* ReplaceDocumentContents(KVPlatformDocument& /*document*/,
                                                        const std::string& /*xml*/) {
        return nullptr;
    }
    // Stores the workspace and the navigator's state (at quit).
    virtual void SaveSessionState();
    // Shows the navigator when the preference "Navigator Visible" (default on) is on.
    virtual void ShowNavigatorIfVisible();

    // The find dialog; null before the launch step made it.
    KVFindDialog* GetFindDialog() const { return mFindDialog.get(); }
    void SetFindDialog(std::unique_ptr<KVFindDialog> dialog);
    // The collaboration controller of the collaboration factory (made on first use).
    std::shared_ptr<KVCollabController> GetCollabController();
    // `defaultAnswer` unless the front document takes part in a collaboration session; then
    // whether the command is one of the commands restricted during a session.
    bool IsCollabRestrictedCommand(std::int32_t commandID, bool defaultAnswer);
    // The two sets of commands restricted during a session, built once.
    static const std::set<std::int32_t>& GetRestrictedCommandsA();
    static const std::set<std::int32_t>& GetRestrictedCommandsB();

    // Copies each "User Dictionary.kvdct" of an older version's data folder (8, else 7) into the
    // folder of the same name in the current data folder, never replacing a file; any failure
    // ends the copy silently.
    void MigrateUserDictionaries();
    // The data folder of a major version below the user's application-support folder
    // ("Korvel/Korvel <version>"); empty when it cannot be named.
    static std::string GetVersionFolder(int majorVersion);
    // The data folder of version 8, else 7, that exists; empty when neither does.
    static std::string FindOlderVersionFolder();

    static constexpr std::uint32_t kStreamMagic = 0xA7A7A7A7u;
    static constexpr std::uint32_t kLegacyStreamMagic = 0xA7999999u;
    static constexpr int kMajorVersion = 11;
    static constexpr const char* kProductName = "Korvel";
    static constexpr const char* kUserDictionaryFileName = "User Dictionary.kvdct";
    static constexpr const char* kWorkspacePreference = "Workspace";

protected:
    // The start-up and shut-down of the services this application adds to the base's.
    void InitializeServices() override;
    void Shutdown() override;

    // The application preferences' "copy support files" switch (on in a new preferences domain).
    virtual bool IsSupportFileMigrationPending();
    virtual void ClearSupportFileMigration();
    // Reopens the files of the last session's workspace (KVWorkspaceHelper); true when at least
    // one opened. False without an installed helper.
    virtual bool ReopenWorkspace();
    // Stores the open documents as the workspace (at quit) through the installed helper.
    virtual void SaveWorkspace();

private:
    std::unique_ptr<KVFindDialog> mFindDialog;
    // Reports the use of features no single command shows, for the life of the application.
    std::unique_ptr<KVFeatureObserver> mFeatureObserver;
};

#pragma once
// Abstract base of the single application object: once-only start-up and shut-down of the
// framework services, the idle pass, and the platform queries core code needs.
//
// The platform application class derives from KVApp, stores itself as the current application
// (SetApp) when it is constructed and calls Terminate when it is destroyed. Its launch step
// (Initialize) calls StartServices first.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class KVAutoSaveMgr;
class KVDocument;
class KVFileSpec;

class KVApp {
public:
    // Value of the transition state.
    enum TransitionState : std::int32_t {
        kInitializingServices = 0,  // while InitializeServices runs
        kShuttingDown = 1,          // while Shutdown runs
        kSteady = 2,                // otherwise
    };

    KVApp();
    KVApp(const KVApp&) = delete;
    KVApp& operator=(const KVApp&) = delete;
    // Clears the current application when it is this object.
    virtual ~KVApp();

    // The application's launch step; the application class calls StartServices first.
    virtual void Initialize() {}
    // Hook run after launch.
    virtual void DidFinishLaunching() {}
    // Asked before quitting; the platform answers the system's request to quit with it.
    virtual bool CanTerminate() { return true; }
    // Name of the default text font of new character formats.
    virtual std::string GetDefaultFontName() = 0;
    // Version text of the application.
    virtual std::string GetVersion() = 0;
    // True when menu-title updaters keep fixed titles instead of the localized ones.
    virtual bool UsesStaticMenuTitles() = 0;
    // The data-file signature the data streams write (0xA7A7A7A7).
    virtual std::uint32_t GetStreamMagic() = 0;
    // The second data-file signature readers accept (0xA7999999).
    virtual std::uint32_t GetLegacyStreamMagic() = 0;
    // The idle pass: due timed handlers, then the idle handlers. True while any timed or idle
    // handler is registered.
    virtual bool DoIdle();
    // Builds the standard colours again (the colour module supplies the body).
    virtual void InitializeStandardColors();
    // Whether the command with this identifier is unavailable now.
    virtual bool IsCommandDisabled(std::int32_t commandID) = 0;
    // The front document; null when there is none.
    virtual std::shared_ptr<KVDocument> GetActiveDocument() = 0;
    virtual KVDocument* GetActiveDocumentPtr() = 0;
    // File types (extensions) the application can open; empty in the base.
    virtual std::vector<std::string> GetReadableFileTypes() { return {}; }
    // Opens the file of a workspace entry when it exists and is no save temporary, after removing
    // the temporary a killed save of it left behind; false otherwise.
    virtual bool OpenWorkspaceEntry(const KVFileSpec& spec);
    // Opens a document from a file specification.
    virtual bool OpenFileSpec(const KVFileSpec& spec) = 0;

    // Runs the start-up work once; later calls do nothing.
    void StartServices();
    // Runs the shut-down work once, only after a start-up.
    void Terminate();

    bool IsInitialized() const { return mInitialized; }
    std::int32_t GetTransitionState() const { return mTransitionState; }
    // The automatic-save manager; null before start-up and after shut-down.
    KVAutoSaveMgr* GetAutoSaveMgr() const { return mAutoSaveMgr.get(); }

    // The current application; null until the platform application stores itself.
    static KVApp* GetApp();
    static void SetApp(KVApp* app);

protected:
    // Base start-up work; overrides call it too.
    virtual void InitializeServices();
    // Base shut-down work; overrides call it too.
    virtual void Shutdown();

    // Start-up and shut-down steps of the services the base owns. Each is a separate hook so
    // the managers can be plugged in where they belong in the order.
    // Reads the font-mapping settings (group "FmaP") from the preferences.
    virtual void LoadFontMappingSettings();
    // Writes the font-mapping settings (group "FmaP") to the preferences.
    virtual void SaveFontMappingSettings();
    // Makes the automatic-save manager the base start-up keeps (the base makes a KVAutoSaveMgr;
    // null: none).
    virtual std::shared_ptr<KVAutoSaveMgr> CreateAutoSaveMgr();

private:
    bool mInitialized = false;
    std::int32_t mTransitionState = kSteady;
    // Owned by the application alone and never handed out as shared; held in a shared_ptr so
    // that its deleter is fixed where it is made and this header needs no complete type.
    std::shared_ptr<KVAutoSaveMgr> mAutoSaveMgr;
};

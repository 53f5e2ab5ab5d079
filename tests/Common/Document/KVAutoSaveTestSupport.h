/*
 * Replaces the parts of auto-save that would need a real user, window or file, so a test can set
 * the input and read back what happened. The test owns a DialogScript, and the factory and each
 * dialog it makes keep a reference to it, so the script must outlive both. Answers travel through
 * it into the dialog, and the shown texts and run count travel back. The host hands out the
 * documents and flags the test assigns, and each document logs its calls in order. The application
 * object registers itself for its whole lifetime, so two must not overlap.
 */
#pragma once
// Fakes for the automatic-saving tests: scripted question dialogs, documents, host, preferences
// and string resources.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/App/KVApp.h"
#include "Common/Document/KVAskBeforeAutosaveDlgImp.h"
#include "Common/Document/KVAutoSaveDialogFactory.h"
#include "Common/Document/KVAutoSaveDocument.h"
#include "Common/Document/KVAutoSaveHost.h"
#include "Common/Document/KVAutoSaveMgr.h"
#include "Common/Prefs/KVPrefsDataStore.h"
#include "Common/Strings/KVStringResourceFactory.h"
#include "Common/UI/KVChooseDirectoryDialogImp.h"
#include "tests/support/KVMemoryPrefs.h"
#include "tests/support/KVStubApp.h"

namespace kvautosavetest {

// What the fake question dialog answers and what it was shown.
struct DialogScript {
    int answer = KVAskBeforeAutosaveDlgImp::kSave;
    bool dontAskAgain = false;
    bool turnOff = false;
    int runs = 0;
    std::string message;
    std::string title;
    std::string saveButtonTitle;
};

class FakeAskDialog : public KVAskBeforeAutosaveDlgImp {
public:
    FakeAskDialog(DialogScript& script, const std::string& message, const std::string& title,
                  const std::string& save)
        : KVAskBeforeAutosaveDlgImp(message, title, save), mScript(script) {}
    int DoModal() override {
        ++mScript.runs;
        // The texts are copied into the script because the dialog belongs to the code that asked
        // for it and may be gone when the test looks.
        mScript.message = GetMessage();
        mScript.title = GetTitle();
        mScript.saveButtonTitle = GetSaveButtonTitle();
        // Both check-box answers are set before returning, so a caller that reads them after
        // DoModal finds the scripted values.
        SetDontAskAgain(mScript.dontAskAgain);
        SetTurnAutoSaveOff(mScript.turnOff);
        return mScript.answer;
    }
    void SetTitle() override {}
    void SetMessage() override {}
    void SetSaveButtonTitle() override {}

private:
    DialogScript& mScript;
};

class FakeDialogFactory : public KVAutoSaveDialogFactory {
public:
    explicit FakeDialogFactory(DialogScript& script) : mScript(script) {}
    std::unique_ptr<KVAskBeforeAutosaveDlgImp> CreateAskBeforeAutosaveDialog(
        const std::string& message, const std::string& title, const std::string& save) override {
        return std::make_unique<FakeAskDialog>(mScript, message, title, save);
    }
    std::unique_ptr<KVChooseDirectoryDialogImp> CreateChooseDirectoryDialog(const KVDirectorySpec&,
                                                                            const std::string&) override {
        // No directory dialog is scripted; code that asks for one gets null.
        return nullptr;
    }

private:
    DialogScript& mScript;
};

// A document that records its saves and status texts.
class FakeDocument : public KVAutoSaveDocument {
public:
    FakeDocument(std::string name, bool modified) : name(std::move(name)), modified(modified) {}
    bool IsModified() const override { return modified; }
    std::string GetFileName() const override { return name; }
    void ShowStatusText(const std::string& text) override { log.push_back("show " + text); }
    void HideStatusText() override { log.push_back("hide"); }
    void SaveWithCommand() override {
        log.push_back("save");
        ++saves;
        // A save clears the flag as a real one would, so a later pass sees a clean document until
        // the test sets modified again.
        modified = false;
    }

    std::string name;
    bool modified;
    int saves = 0;
    std::vector<std::string> log;
};

class FakeHost : public KVAutoSaveHost {
public:
    DocumentList GetDocuments() const override { return documents; }
    bool HasModalWindow() const override { return modal; }
    bool IsMouseButtonDown() const override { return mouseDown; }

    DocumentList documents;
    bool modal = false;
    bool mouseDown = false;
};

using MemoryPrefs = kvtest::MemoryPrefsDataStore;

using kvtest::MapStringResources;

// An application object whose start-up makes an auto-save manager and nothing else.
class AutoSaveApp : public kvtest::StubApp {
public:
    AutoSaveApp() { KVApp::SetApp(this); }
    // Terminate runs here, while the object is still an AutoSaveApp, so virtual calls made during
    // shutdown still reach the overrides below. The global pointer is cleared last, so it stays
    // valid throughout Terminate and does not dangle afterwards.
    ~AutoSaveApp() override {
        Terminate();
        KVApp::SetApp(nullptr);
    }

protected:
    void LoadFontMappingSettings() override {}
    void SaveFontMappingSettings() override {}
    std::shared_ptr<KVAutoSaveMgr> CreateAutoSaveMgr() override { return std::make_shared<KVAutoSaveMgr>(); }
};

}  // namespace kvautosavetest

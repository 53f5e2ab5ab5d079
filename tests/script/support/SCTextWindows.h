#pragma once
// A recording stand-in for the platform's embedded-text windows, installed for one test.

#include <memory>
#include <string>

#include "Common/Graphics/KVGeometry.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Notes/KVScriptNoteWindow.h"

namespace ScriptTesting {

// Installs a factory whose windows keep their frame in memory and, like the platform's, close
// back through the manager; counts what was made, closed and deleted. The factory is removed
// again when the object goes.
class SCTextWindows {
public:
    SCTextWindows() {
        KVAbstractSingleton<KVScriptNoteWindowFactory>::SetInstance(std::make_unique<Factory>(*this));
    }
    ~SCTextWindows() { KVAbstractSingleton<KVScriptNoteWindowFactory>::Reset(); }
    SCTextWindows(const SCTextWindows&) = delete;
    SCTextWindows& operator=(const SCTextWindows&) = delete;

    int made = 0;
    int closed = 0;
    int deleted = 0;
    int presented = 0;
    // The frame of the window made last; the test moves the window by setting it.
    KVGenericRect<int> frame{0, 0, 0, 0};

private:
    class Window : public KVScriptNoteWindow {
    public:
        Window(SCTextWindows& record, KVScriptNoteMgr& manager) : mRecord(record), mManager(manager) {}
        ~Window() override { ++mRecord.deleted; }
        bool Close() override {
            ++mRecord.closed;
            mManager.CloseTextWindow();  // the window's own close event comes back
            return false;
        }
        KVGenericRect<int> GetFrame() const override { return mRecord.frame; }
        void SetFrame(const KVGenericRect<int>& frame) override { mRecord.frame = frame; }
        void Present() override { ++mRecord.presented; }

    private:
        SCTextWindows& mRecord;
        KVScriptNoteMgr& mManager;
    };
    class Factory : public KVScriptNoteWindowFactory {
    public:
        explicit Factory(SCTextWindows& record) : mRecord(record) {}
        std::unique_ptr<KVScriptNoteWindow> CreateWindow(KVScriptNoteMgr& manager) override {
            ++mRecord.made;
            return std::make_unique<Window>(mRecord, manager);
        }

    private:
        SCTextWindows& mRecord;
    };
};

// The characters of a whole text, embedded objects as their marks.
inline std::string TextOf(KVFolioText& text) {
    return text
        .GetText(KVRangeSpec(0, text.GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                 KVFolioText::EmbeddedMarks::kKeep)
        .StdString();
}

}  // namespace ScriptTesting

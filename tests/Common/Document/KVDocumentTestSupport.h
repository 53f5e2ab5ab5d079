#pragma once
// Fakes shared by the document tests: a platform document that records what it is asked and a
// minimal document kind.
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "Common/Document/KVDocument.h"
#include "Common/Document/KVPlatformDocument.h"
#include "Common/Files/KVFile.h"

namespace kvtest {

// Records the calls it gets; answers what its fields say.
class FakePlatformDocument : public KVPlatformDocument {
public:
    using KVPlatformDocument::KVPlatformDocument;

    void InvalidateWindow() override { log.push_back("invalidate"); }
    void SetModified(bool value) override {
        modified = value;
        log.push_back(value ? "modified" : "clean");
    }
    bool IsModified() override { return modified; }
    std::string GetWindowTitle(int) override { return title; }
    void SetWindowTitle(const std::string& value) override { title = value; }
    void ShowStatusText(const KVString&) override {}
    void HideStatusText() override {}
    bool Save() override { return true; }
    KVWindow* GetWindow() override { return nullptr; }
    KVWindowState GetWindowState() override { return state; }
    void ApplyWindowState(const KVWindowState& value) override {
        state = value;
        log.push_back("apply");
    }
    bool SaveToFileSpec(const KVFileSpec&) override { return false; }
    void WriteToFile(KVFile& file) override {
        if (writer) writer(file);
    }
    bool HasFile() override { return !fileSpec.IsEmpty(); }
    KVPrintSpec GetPrintSpec() override { return {}; }
    KVFileSpec GetFileSpec() override { return fileSpec; }
    void Close() override {
        log.push_back("close");
        if (onClose) onClose();
    }
    bool SaveAs() override { return false; }

    bool modified = false;
    std::string title;
    KVWindowState state;
    KVFileSpec fileSpec;
    std::function<void(KVFile&)> writer;
    std::function<void()> onClose;
    std::vector<std::string> log;
};

// Counts the saves it is asked for; each save leaves the document unmodified.
class SavingPlatformDocument : public FakePlatformDocument {
public:
    bool Save() override {
        ++saves;
        modified = false;
        return true;
    }
    int saves = 0;
};

// A document kind with nothing in it.
class FakeDocument : public KVDocument {
public:
    using KVDocument::KVDocument;
    void Read(KVIStream&) override {}
    void Write(KVOStream&) override {}
    int GetPageCount() override { return 1; }
};

}  // namespace kvtest

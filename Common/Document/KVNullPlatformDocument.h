#pragma once
// KVNullPlatformDocument: a platform document that does nothing.
#include "Common/Document/KVPlatformDocument.h"

// No window and no file: no-ops, false, empty strings and specifications, the default window
// state and a null print specification; Save answers true. Used by documents that never show.
class KVNullPlatformDocument : public KVPlatformDocument {
public:
    using KVPlatformDocument::KVPlatformDocument;

    void InvalidateWindow() override {}
    void SetModified(bool) override {}
    bool IsModified() override { return false; }
    std::string GetWindowTitle(int) override { return {}; }
    void SetWindowTitle(const std::string&) override {}
    void ShowStatusText(const KVString&) override {}
    void HideStatusText() override {}
    bool Save() override { return true; }
    void SaveWithCommand() override {}
    KVWindow* GetWindow() override { return nullptr; }
    KVWindowState GetWindowState() override { return {}; }
    void ApplyWindowState(const KVWindowState&) override {}
    bool SaveToFileSpec(const KVFileSpec&) override { return false; }
    void WriteToFile(KVFile&) override {}
    bool HasFile() override { return false; }
    KVPrintSpec GetPrintSpec() override { return {}; }
    KVFileSpec GetFileSpec() override { return {}; }
    void Close() override {}
    bool SaveAs() override { return false; }
};

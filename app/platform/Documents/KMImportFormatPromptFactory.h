#pragma once
// KMImportFormatPromptFactory: the notes shown before documents of other formats are read.

#include <memory>
#include <string>

#include "app/Documents/KVImportFormatPrompt.h"

class QWidget;

// The legacy format's note as a modal message box with a "do not show again" check box; every
// other format's note shows nothing. Main thread only.
class KMImportFormatPromptFactory : public KVImportFormatPromptFactory {
public:
    std::unique_ptr<KVImportFormatPrompt> CreatePrompt(const std::string& formatName) override;
};

// The note that a legacy document is about to be converted: its message names the document and
// says that saving writes the native format beside the original.
class KMOlderFormatPrompt : public KVImportFormatPrompt {
public:
    static constexpr const char* kCheckBoxTitle = "Do not show this message again";

    // The message for the document name: "The document "NAME" is in an older file format ...".
    static std::string MessageFor(const std::string& documentName);

    void Show() override;
    bool IsCheckBoxTicked() const override { return mTicked; }

private:
    bool mTicked = false;
};

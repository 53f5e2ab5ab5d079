#pragma once
// KVImportFormatPrompt: the note shown before a document of another format is read.

#include <memory>
#include <string>

#include "Common/Core/KVAbstractSingleton.h"

// One showing of the note for one document: it keeps the document's name, shows itself modally
// and then tells whether the user ticked its "do not show again" box. Main thread only.
class KVImportFormatPrompt {
public:
    virtual ~KVImportFormatPrompt() = default;

    // The name of the document being read (without its extension), as the note names it.
    void SetDocumentName(const std::string& name) { mDocumentName = name; }
    const std::string& GetDocumentName() const { return mDocumentName; }

    // Shows the note and returns once the user has dismissed it.
    virtual void Show() = 0;
    // Whether the user asked not to see the note again.
    virtual bool IsCheckBoxTicked() const = 0;

private:
    std::string mDocumentName;
};

// Makes the note of a format: the legacy format has one to show; every other format gets a note
// that shows nothing and reports its box as ticked. The platform's factory is made on first use;
// tests install their own.
class KVImportFormatPromptFactory : public KVAbstractSingleton<KVImportFormatPromptFactory> {
public:
    virtual ~KVImportFormatPromptFactory() = default;
    // The platform's factory (defined by the platform half of the application).
    static std::unique_ptr<KVImportFormatPromptFactory> Create();

    // A new note for the format of that name; the caller owns it.
    virtual std::unique_ptr<KVImportFormatPrompt> CreatePrompt(const std::string& formatName) = 0;
};

// The note of a format that has none to show: nothing appears and the box counts as ticked.
class KVSilentImportFormatPrompt : public KVImportFormatPrompt {
public:
    void Show() override {}
    bool IsCheckBoxTicked() const override { return true; }
};

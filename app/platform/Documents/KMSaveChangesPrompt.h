#pragma once
// KMSaveChangesPrompt: the questions a modified document's close puts to the user.

#include <memory>
#include <string>
#include <utility>

#include "Common/Core/KVAbstractSingleton.h"

// Asks whether to save a modified document before it closes, and tells when that save failed.
// This default one uses message boxes; tests install their own. Main thread only.
class KMSaveChangesPrompt : public KVAbstractSingleton<KMSaveChangesPrompt> {
public:
    enum class Answer { kSave, kDontSave, kCancel };

    ~KMSaveChangesPrompt() override = default;

    // GetInstance answers the installed prompt: this default one until another is installed.
    static std::unique_ptr<KMSaveChangesPrompt> Create() { return std::make_unique<KMSaveChangesPrompt>(); }
    // Installs the prompt (null: the default one) and answers the previous one.
    static std::unique_ptr<KMSaveChangesPrompt> SetInstance(std::unique_ptr<KMSaveChangesPrompt> prompt) {
        return ExchangeInstance(std::move(prompt));
    }

    // "Do you want to save the changes made to the document “NAME”?"
    virtual Answer AskToSave(const std::string& displayName);
    // "The document “NAME” could not be saved."
    virtual void ReportSaveFailed(const std::string& displayName);
};

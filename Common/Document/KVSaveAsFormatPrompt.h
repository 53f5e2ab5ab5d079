#pragma once
// KVSaveAsFormatPrompt: the one-time notice shown before the first export to a format.

#include <string>

// The base prompt shows nothing and answers "don't show again", so each format's notice is asked
// for once. Platforms may derive a prompt with a real notice.
class KVSaveAsFormatPrompt {
public:
    KVSaveAsFormatPrompt() = default;
    KVSaveAsFormatPrompt(const KVSaveAsFormatPrompt&) = delete;
    KVSaveAsFormatPrompt& operator=(const KVSaveAsFormatPrompt&) = delete;
    virtual ~KVSaveAsFormatPrompt() = default;

    // Shows the notice (the base does nothing).
    virtual void Show() {}
    // Whether the user asked not to see the notice again (the base answers true).
    virtual bool GetDontShowAgain() const { return true; }

    // The preference key "Show Export To " followed by the format name.
    static std::string GetPreferenceKey(const std::string& formatName);
    // Shows the notice for the format when its preference (default true) says so, then stores
    // the negation of GetDontShowAgain under the same key. Throws KVException when no
    // preferences or prompt factory is installed.
    static void ShowForFormat(const std::string& formatName);
};

#pragma once
// KVMoreContinuedDialog: the MORE and CONTINUED settings of a script, edited on a copy.

#include <memory>

#include "Common/Core/KVAbstractSingleton.h"
#include "script/Pages/KVMoreContinued.h"

class KVScript;

// Holds a working copy of the script's settings; the script changes only in Apply. The copy's
// marker font is the family the font mapping gives for it (the family itself when installed,
// else its installed substitute, else "Courier Korvel"), so the dialog shows the font that is
// drawn. The form made here shows nothing; the platform's shows the window. Main thread only.
class KVMoreContinuedDialog {
public:
    // The script is not owned and must outlive the dialog.
    explicit KVMoreContinuedDialog(KVScript& script);
    KVMoreContinuedDialog(const KVMoreContinuedDialog&) = delete;
    KVMoreContinuedDialog& operator=(const KVMoreContinuedDialog&) = delete;
    virtual ~KVMoreContinuedDialog() = default;

    // Shows the dialog and returns when it has closed.
    virtual void DoModal() {}

    KVMoreContinued& GetSettings() { return mSettings; }
    const KVMoreContinued& GetSettings() const { return mSettings; }
    KVScript& GetScript() const { return mScript; }

    // Gives the script the copy, lays the whole script text out anew, marks the document
    // changed and posts "Script Changed" with the script text as sender.
    void Apply();

private:
    KVMoreContinued mSettings;
    KVScript& mScript;
};

// Makes the dialog for a script. The form made by Create makes the dialog that shows nothing; the
// platform installs its own at start-up and tests install fakes.
class KVMoreContinuedDialogFactory : public KVAbstractSingleton<KVMoreContinuedDialogFactory> {
public:
    ~KVMoreContinuedDialogFactory() override = default;
    static std::unique_ptr<KVMoreContinuedDialogFactory> Create();

    // A new dialog owned by the caller.
    virtual std::unique_ptr<KVMoreContinuedDialog> CreateDialog(KVScript& script);
};

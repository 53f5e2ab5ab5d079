#pragma once
// KMScriptFolioTextView: the text view of a screenplay.

#include <cstdint>
#include <memory>

#include "Common/UI/KVCommandID.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "script/Document/KVSPCommandIDs.h"

class KMScriptViewController;
class KVSPText;

// A text view that knows its text is a screenplay: it answers the element of the paragraph at the
// selection and validates the script's own commands before the pane's commands and the view's
// controller get theirs. Main thread only.
class KMScriptFolioTextView : public KMFolioTextView {
    Q_OBJECT

public:
    // Command ids this view gives an enabled state of its own.
    static constexpr std::int32_t kWholeTextCommand = 1101;  // needs a text that is not empty
    static constexpr std::int32_t kEditingCommand = 1206;
    static constexpr std::int32_t kApplicationCommand = KVCommandIDs::kShowHideStoryMap;
    static constexpr std::int32_t kDocumentCommand = KVSPCommandIDs::kScriptNotes;
    static constexpr std::int32_t kAlwaysEnabledCommands[] = {1449, 1450, 2300, 2301, 2302, 2303};

    explicit KMScriptFolioTextView(QWidget* parent = nullptr);

    // The text as a screenplay; null when it is another text or has gone.
    KVSPText* GetSPText() const;
    // The element of the paragraph at the selection start; invalid without a screenplay.
    KVElementTypeID GetCurrentElementType() const override;

    // The script's commands, in this order: 1101 (not secured and not empty), 1206 (not secured),
    // 2402 to the front document, 1441 to the application, the ruler and alternates to the view's
    // controller, the bookmark and dictation ids enabled; any other id is the text view's.
    void UpdateCommand(KVCommandUIObject& command) override;
    // The script pane's commands (KVScriptPaneCommandHandler: bookmarks, MORE and CONTINUED,
    // select scene) run here; next and previous revision, and the revision control's marking
    // segments, go to the view's controller; any other id is the text view's.
    bool PerformCommand(const KMCommandSender& sender) override;
    // A dictated phrase (an input method's commit of more than one character) made into the edit
    // it names; false when it is no command and is to be typed.
    bool ProcessSpokenText(const std::string& textUTF8) override;
    // The script view controller around the view; null when there is none.
    KMScriptViewController* GetScriptViewController() const;

protected:
    // The pane of a screenplay: a KMScriptDisplay.
    std::unique_ptr<KMFolioTextPP> CreateDisplayPaneImp() override;
    // Who answers 2402: the front document; null: the validators above the view (the window's
    // chain, which reaches its document).
    virtual KMCommandValidator* FrontDocumentValidator() const { return nullptr; }
    // Who answers 1441: the application object, when it validates.
    virtual KMCommandValidator* ApplicationValidator() const;
};

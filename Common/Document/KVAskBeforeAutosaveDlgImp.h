#pragma once
// KVAskBeforeAutosaveDlgImp: the platform face of the question asked before an automatic save.

#include <string>

// Platform dialog asking whether to save now. It keeps its three texts and the two choices of its
// check boxes (don't ask again, turn automatic saving off), which stay readable after the run
// whatever button was pressed.
class KVAskBeforeAutosaveDlgImp {
public:
    // Answers of DoModal.
    static constexpr int kSave = 2;
    static constexpr int kDontSave = 3;

    KVAskBeforeAutosaveDlgImp(const std::string& message, const std::string& title,
                              const std::string& saveButtonTitle);
    KVAskBeforeAutosaveDlgImp(const KVAskBeforeAutosaveDlgImp&) = delete;
    KVAskBeforeAutosaveDlgImp& operator=(const KVAskBeforeAutosaveDlgImp&) = delete;
    virtual ~KVAskBeforeAutosaveDlgImp() = default;

    // Shows the window centred and runs it modally: kSave for the save button, kDontSave for the
    // other one.
    virtual int DoModal() = 0;
    // Window title from the title field.
    virtual void SetTitle() = 0;
    // Message field of the window from the message field.
    virtual void SetMessage() = 0;
    // Save-button title from its field.
    virtual void SetSaveButtonTitle() = 0;

    // Puts the texts into the window: title, message, and the save-button title only when it is
    // not empty (an empty one keeps the platform's own title). Called once the window exists.
    void ApplyTexts();

    bool GetDontAskAgain() const { return mDontAskAgain; }
    void SetDontAskAgain(bool value) { mDontAskAgain = value; }
    bool GetTurnAutoSaveOff() const { return mTurnAutoSaveOff; }
    void SetTurnAutoSaveOff(bool value) { mTurnAutoSaveOff = value; }

    const std::string& GetTitle() const { return mTitle; }
    const std::string& GetMessage() const { return mMessage; }
    const std::string& GetSaveButtonTitle() const { return mSaveButtonTitle; }

private:
    bool mDontAskAgain = false;
    bool mTurnAutoSaveOff = false;
    std::string mTitle;
    std::string mMessage;
    std::string mSaveButtonTitle;
};

#pragma once
// KMSpellCheckDialog: the spelling window (Edit > Spelling...), one for the whole run.

#include <atomic>
#include <memory>

#include "aids/Spelling/KVSpellCheckDialog.h"
#include "platform/UI/KMDialogControls.h"

// A tool window over the walk of KVSpellCheckDialog through the front document window's text:
// the word in error and what was found, the replacement and the guesses, the buttons Start (or
// Ignore while a finding is shown), Ignore All, Learn, Replace (Delete for a doubled word) and
// Replace All, and an options tab with the spelling options and language of the engine, and
// what is wrong with its dictionary when something is. Every button ends with the search for the
// next finding. Made on first use, deleted when the application quits. Main thread only.
class KMSpellCheckDialog : public KVSpellCheckDialog {
public:
    // The finding labels, by code (any other code: the last).
    static constexpr const char* kLabels[] = {
        "Misspelled word:", "Doubled word:", "Capitalization:", "No problem found"};

    ~KMSpellCheckDialog() override;

    // The window, made on first use.
    static KMSpellCheckDialog& GetInstance();
    // The window if it was made.
    static KMSpellCheckDialog* PeekInstance();
    // Deletes the window (at the application's quit).
    static void DeleteInstance();
    // Shows the window; with start, and a front text with characters, the walk begins at once.
    static void Open(bool start);
    void Show(bool start);
    bool IsVisible() const;

    // ---- The controls the walk drives ----
    void SelectionChanged() override;
    void SetSpellingProblem(int code) override;
    void EnableStartButton(bool on) override;
    void EnableLearnButton(bool on) override;
    void EnableChangeToField(bool on) override;
    void EnableGuessTable(bool on) override;
    void ClearSuggestions() override;
    void SetErrorWord(const KVString& word) override;
    void SetChangeTo(const KVString& word) override;

    // ---- The window's actions (its buttons) ----
    void StartSkip();
    void ReplaceAction();
    void ReplaceAllAction();
    void SkipAll();
    void LearnAction();
    // The walk's search for the next finding, and the controls updated with what it found;
    // answers whether the search ended the walk.
    bool SpellCheck();
    void UpdateControls(const KVSpellResult& result);
    void Reset();
    void ReadOptions();
    void SaveOptions();

    // The window's parts (for tests).
    QWidget& GetWindow() const { return *mWindow; }
    QPushButton& GetStartSkipButton() const { return *mStartSkip; }
    QPushButton& GetReplaceButton() const { return *mReplace; }
    QPushButton& GetReplaceAllButton() const { return *mReplaceAll; }
    QPushButton& GetSkipAllButton() const { return *mSkipAll; }
    QPushButton& GetLearnButton() const { return *mLearn; }
    QLineEdit& GetErrorWordField() const { return *mErrorWord; }
    QLineEdit& GetChangeToField() const { return *mChangeTo; }
    QListWidget& GetGuessList() const { return *mGuesses; }
    QLabel& GetProblemLabel() const { return *mProblemLabel; }
    QLabel& GetDictionaryLabel() const { return *mDictionary; }
    QCheckBox& GetCheckCapitalizationBox() const { return *mCheckCap; }
    QCheckBox& GetCheckRepeatedWordsBox() const { return *mCheckRepeat; }
    QCheckBox& GetAutoCheckBox() const { return *mAutoCheck; }
    QComboBox& GetLanguageMenu() const { return *mLanguage; }
    int GetProblem() const { return mProblem; }

private:
    KMSpellCheckDialog();
    void BuildGuesses(bool capitalised);
    void RebuildLanguageMenu();
    void ShowDictionaryProblem();

    std::unique_ptr<QWidget> mWindow;
    QTabWidget* mTabs = nullptr;
    QLabel* mProblemLabel = nullptr;
    QLineEdit* mErrorWord = nullptr;
    QLineEdit* mChangeTo = nullptr;
    QListWidget* mGuesses = nullptr;
    QPushButton* mStartSkip = nullptr;
    QPushButton* mSkipAll = nullptr;
    QPushButton* mLearn = nullptr;
    QPushButton* mReplace = nullptr;
    QPushButton* mReplaceAll = nullptr;
    QCheckBox* mCheckCap = nullptr;
    QCheckBox* mCheckRepeat = nullptr;
    QCheckBox* mAutoCheck = nullptr;
    QComboBox* mLanguage = nullptr;
    QLabel* mDictionary = nullptr;
    int mProblem = KVSpellResult::kNone;
    bool mReadingOptions = false;
    // While the walk searches: the selections it makes are not the writer's.
    std::atomic<bool> mChecking = false;
};

/*
 * Presents the spelling walk of KVSpellCheckDialog in a Qt tool window and passes the user's
 * choices back to it. A button action first acts through the base class, then calls SpellCheck,
 * which looks for the next problem and gives it to UpdateControls; when nothing is found, Reset
 * clears the controls and begins a new walk. mChecking marks selection changes made by the dialog
 * itself, so that SelectionChanged does not restart the walk because of them. mReadingOptions does
 * the same for the options tab, whose controls otherwise write straight to the engine when they
 * change.
 */
#include "app/platform/Spelling/KMSpellCheckDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/Windows/KVDisplayMgr.h"
#include "platform/UI/KMDialogButtons.h"

namespace {

// Returns a reference to the pointer itself, so GetInstance can fill the slot and DeleteInstance
// can empty it.
KMSpellCheckDialog*& Instance() {
    static KMSpellCheckDialog* instance = nullptr;
    return instance;
}

KVTextDisplay* FrontTextDisplay() {
    KVDisplayMgr* manager = KVAbstractSingleton<KVDisplayMgr>::TryGetInstance();
    return manager ? manager->GetActiveTextDisplay() : nullptr;
}

QString ToQt(const KVString& text) {
    return QString::fromStdString(text.StdString());
}

// "English (Australia)" for "en_AU", in the program's language.
QString LanguageName(const std::string& code) {
    const QLocale locale(QString::fromStdString(code));
    QString name = QLocale::languageToString(locale.language());
    // The territory is added only when the code names one. QLocale fills in a likely territory for
    // a bare language, so without this test "en" would also get a country in its name.
    if (code.find('_') != std::string::npos)
        name += " (" + QLocale::territoryToString(locale.territory()) + ")";
    return name;
}

}  // namespace

// The base class receives a function rather than a display, so the front display can be looked up
// when it is needed. All the controls are children of mWindow, which owns them; the raw member
// pointers are valid for as long as it lives. The connections use mWindow as their context and end
// with it.
KMSpellCheckDialog::KMSpellCheckDialog()
    : KVSpellCheckDialog(&FrontTextDisplay), mWindow(std::make_unique<QDialog>()) {
    mWindow->setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    mWindow->setWindowTitle(QStringLiteral("Spelling"));
    mWindow->setObjectName(QStringLiteral("SpellingWindow"));
    auto* layout = new QVBoxLayout(mWindow.get());
    mTabs = new QTabWidget(mWindow.get());
    layout->addWidget(mTabs);

    auto* spelling = new QWidget(mTabs);
    auto* grid = new QGridLayout(spelling);
    mProblemLabel = new QLabel(spelling);
    mErrorWord = new QLineEdit(spelling);
    mErrorWord->setReadOnly(true);
    mChangeTo = new QLineEdit(spelling);
    mChangeTo->setObjectName(QStringLiteral("changeTo"));
    mGuesses = new QListWidget(spelling);
    grid->addWidget(mProblemLabel, 0, 0);
    grid->addWidget(mErrorWord, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Change to:"), spelling), 1, 0);
    grid->addWidget(mChangeTo, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Guesses:"), spelling), 2, 0, Qt::AlignTop);
    grid->addWidget(mGuesses, 2, 1);
    auto* buttons = new QVBoxLayout;
    const auto button = [&](const char* title, const char* name) {
        QPushButton* made = KMDialogButtons::MakeActionButton(title, name, *spelling);
        buttons->addWidget(made);
        return made;
    };
    mStartSkip = button("Start", "startSkipButton");
    mSkipAll = button("Ignore All", "skipAllButton");
    mLearn = button("Learn", "learnButton");
    mReplace = button("Replace", "replaceButton");
    mReplaceAll = button("Replace All", "replaceAllButton");
    buttons->addStretch();
    // The button column sits in grid column 2 and spans rows 0 to 2, beside the word, replacement
    // and guesses.
    grid->addLayout(buttons, 0, 2, 3, 1);
    mTabs->addTab(spelling, QStringLiteral("Spelling"));

    auto* options = new QWidget(mTabs);
    options->setObjectName(QStringLiteral("options"));
    auto* optionLayout = new QVBoxLayout(options);
    mCheckCap = new QCheckBox(QStringLiteral("Check capitalization"), options);
    mCheckRepeat = new QCheckBox(QStringLiteral("Check repeated words"), options);
    mAutoCheck = new QCheckBox(QStringLiteral("Check spelling as you type"), options);
    mLanguage = new QComboBox(options);
    mDictionary = new QLabel(options);
    mDictionary->setWordWrap(true);
    optionLayout->addWidget(mCheckCap);
    optionLayout->addWidget(mCheckRepeat);
    optionLayout->addWidget(mAutoCheck);
    auto* languageRow = new QHBoxLayout;
    languageRow->addWidget(new QLabel(QStringLiteral("Language:"), options));
    languageRow->addWidget(mLanguage, 1);
    optionLayout->addLayout(languageRow);
    optionLayout->addWidget(mDictionary);
    optionLayout->addStretch();
    mTabs->addTab(options, QStringLiteral("Options"));

    QObject::connect(mStartSkip, &QPushButton::clicked, mWindow.get(), [this] { StartSkip(); });
    QObject::connect(mReplace, &QPushButton::clicked, mWindow.get(), [this] { ReplaceAction(); });
    QObject::connect(mReplaceAll, &QPushButton::clicked, mWindow.get(), [this] { ReplaceAllAction(); });
    QObject::connect(mSkipAll, &QPushButton::clicked, mWindow.get(), [this] { SkipAll(); });
    QObject::connect(mLearn, &QPushButton::clicked, mWindow.get(), [this] { LearnAction(); });
    // Selecting a guess copies it into the replacement field, and losing the selection empties
    // that field.
    QObject::connect(mGuesses, &QListWidget::itemSelectionChanged, mWindow.get(), [this] {
        const QList<QListWidgetItem*> selected = mGuesses->selectedItems();
        mChangeTo->setText(selected.isEmpty() ? QString() : selected.front()->text());
    });
    // The guess reaches ReplaceAction through the replacement field, which the selection handler
    // above fills.
    QObject::connect(mGuesses, &QListWidget::itemDoubleClicked, mWindow.get(), [this] { ReplaceAction(); });
    // toggled is also emitted when ReadOptions sets a box from code, hence the test of
    // mReadingOptions.
    for (QCheckBox* box : {mCheckCap, mCheckRepeat, mAutoCheck})
        QObject::connect(box, &QCheckBox::toggled, mWindow.get(), [this] {
            if (!mReadingOptions) SaveOptions();
        });
    QObject::connect(mLanguage, &QComboBox::currentIndexChanged, mWindow.get(), [this](int index) {
        if (mReadingOptions) return;
        // The menu index is used as an index into the engine's list, which relies on the list
        // having the same order as when RebuildLanguageMenu ran. The index is -1 when nothing is
        // selected, so both ends are checked.
        const std::vector<std::string> languages = KVSpellCheckEngine::GetInstance().GetAvailableLanguages();
        if (index >= 0 && index < static_cast<int>(languages.size()) &&
            !languages[static_cast<std::size_t>(index)].empty())
            KVSpellCheckEngine::GetInstance().SetSpellingLanguage(languages[static_cast<std::size_t>(index)]);
        ShowDictionaryProblem();
    });
    QObject::connect(mTabs, &QTabWidget::currentChanged, mWindow.get(), [this](int) {
        ReadOptions();
        ShowDictionaryProblem();
    });
    // The menu must have its entries before ReadOptions can select the current language in it.
    RebuildLanguageMenu();
    ReadOptions();
    ShowDictionaryProblem();
    SetSpellingProblem(KVSpellResult::kNone);
    // Widgets must not outlive the QApplication, so the window is deleted while the application is
    // quitting. The lambda captures nothing, because the dialog and its window are gone once
    // DeleteInstance returns.
    if (QApplication* application = qobject_cast<QApplication*>(QCoreApplication::instance()))
        QObject::connect(application, &QCoreApplication::aboutToQuit, mWindow.get(),
                         [] { DeleteInstance(); });
}

KMSpellCheckDialog::~KMSpellCheckDialog() = default;

KMSpellCheckDialog& KMSpellCheckDialog::GetInstance() {
    if (!Instance()) Instance() = new KMSpellCheckDialog();
    return *Instance();
}

KMSpellCheckDialog* KMSpellCheckDialog::PeekInstance() {
    return Instance();
}

void KMSpellCheckDialog::DeleteInstance() {
    // The slot is emptied before the delete runs, so PeekInstance already answers null during
    // destruction and a later GetInstance makes a new window.
    delete std::exchange(Instance(), nullptr);
}

void KMSpellCheckDialog::Open(bool start) {
    GetInstance().Show(start);
}

// Without a front text display the window still appears, but with its controls disabled. Otherwise
// Reset runs before StartSkip: it empties the error word, so StartSkip begins a check instead of
// ignoring a finding left from an earlier showing.
void KMSpellCheckDialog::Show(bool start) {
    mWindow->show();
    mWindow->raise();
    mWindow->activateWindow();
    if (!GetTextDisplay()) {
        Disable();
        return;
    }
    Enable();
    Reset();
    KVFolioText* text = GetText();
    if (start && text && text->GetTextLength() > 0) StartSkip();
}

bool KMSpellCheckDialog::IsVisible() const {
    return mWindow->isVisible();
}

// ---- Controls -------------------------------------------------------------------------------

void KMSpellCheckDialog::SelectionChanged() {
    // A selection change restarts the walk only if the window is visible, the dialog did not make
    // the change itself, and the base class says a restart is needed.
    if (IsVisible() && !mChecking && NeedsRestart(GetText())) Reset();
}

void KMSpellCheckDialog::SetSpellingProblem(int code) {
    mProblem = code;
    // Codes 0 to 2 index kLabels directly and every other code takes the last entry: 1 gives
    // "Doubled word:", while -1 and 7 both give "No problem found".
    const int label = code >= 0 && code < 3 ? code : 3;
    mProblemLabel->setText(QString::fromUtf8(kLabels[label]));
    mLearn->setEnabled(CanLearn(code));
    mReplace->setText(code == KVSpellResult::kDoubled ? QStringLiteral("Delete") : QStringLiteral("Replace"));
}

void KMSpellCheckDialog::EnableStartButton(bool on) {
    mStartSkip->setEnabled(on);
}

void KMSpellCheckDialog::EnableLearnButton(bool on) {
    mLearn->setEnabled(on);
}

void KMSpellCheckDialog::EnableChangeToField(bool on) {
    mChangeTo->setEnabled(on);
}

void KMSpellCheckDialog::EnableGuessTable(bool on) {
    mGuesses->setEnabled(on);
}

void KMSpellCheckDialog::ClearSuggestions() {
    mGuesses->clear();
}

// This field is also state: StartSkip treats a non-empty word as a finding on show. The button's
// caption is changed here so that it matches what the click will do.
void KMSpellCheckDialog::SetErrorWord(const KVString& word) {
    mErrorWord->setText(ToQt(word));
    mStartSkip->setText(word.IsEmpty() ? QStringLiteral("Start") : QStringLiteral("Ignore"));
}

void KMSpellCheckDialog::SetChangeTo(const KVString& word) {
    mChangeTo->setText(ToQt(word));
}

// ---- Actions --------------------------------------------------------------------------------

void KMSpellCheckDialog::StartSkip() {
    // With a finding on show the click ignores it; with none it begins a new walk. Either way the
    // search below follows.
    if (!mErrorWord->text().isEmpty())
        Ignore();
    else
        BeginCheck();
    // The walk ended (the finished message seen, or going on declined): the window goes.
    if (SpellCheck()) mWindow->hide();
}

// For a doubled word the button reads "Delete" and the replacement field is not used. Unlike
// StartSkip, this action and the three below disregard the answer of SpellCheck, so the window
// stays open when the walk ends.
void KMSpellCheckDialog::ReplaceAction() {
    if (mProblem == KVSpellResult::kDoubled)
        DeleteProblem(true);
    else
        Replace(KVString(mChangeTo->text().toStdString()));
    SpellCheck();
}

void KMSpellCheckDialog::ReplaceAllAction() {
    ReplaceAll(KVString(mChangeTo->text().toStdString()));
    SpellCheck();
}

void KMSpellCheckDialog::SkipAll() {
    IgnoreAll();
    SpellCheck();
}

void KMSpellCheckDialog::LearnAction() {
    Learn();
    SpellCheck();
}

// The wait cursor and mChecking are undone on both the normal and the exception path. Qt stacks
// override cursors, so a missed restore would leave the wait cursor showing, and a flag left set
// would make SelectionChanged ignore the user's own selections.
bool KMSpellCheckDialog::SpellCheck() {
    mChangeTo->setFocus();
    mChecking = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    KVSpellResult result;
    try {
        result = FindNextProblem();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        mChecking = false;
        throw;
    }
    QApplication::restoreOverrideCursor();
    mChecking = false;
    // The reset that follows the end starts the next walk: the end is read first.
    const bool ended = IsFinished();
    UpdateControls(result);
    return ended;
}

// Draws one finding, or resets the window when there is none. The word is read from the walk's
// text by the range found, and the replacement field starts out with the same word, ready for
// editing.
void KMSpellCheckDialog::UpdateControls(const KVSpellResult& result) {
    if (result.code == KVSpellResult::kNone) {
        Reset();
        return;
    }
    SetSpellingProblem(result.code);
    KVFolioText* text = GetWalkText();
    if (!text) return;
    const KVString word = text->GetText(KVRangeSpec(result.range), false, false);
    SetErrorWord(word);
    SetChangeTo(word);
    // SpellCheck has already cleared the flag, so it is set again here. Otherwise the selection
    // made for the finding could be taken for the user's and reset the controls just filled.
    mChecking = true;
    SelectProblem(result.range);
    mChecking = false;
    // BuildGuesses reads the error word field, so it must come after SetErrorWord. A doubled word
    // has no guesses, and the old ones are cleared.
    if (result.code == KVSpellResult::kMisspelled) BuildGuesses(false);
    if (result.code == KVSpellResult::kCapitalization) BuildGuesses(true);
    if (result.code == KVSpellResult::kDoubled) ClearSuggestions();
    // Return now replaces.
    mReplace->setDefault(true);
    mStartSkip->setDefault(false);
}

// Returns the window to its state before a check: no word, no guesses, Start as the default
// button. BeginCheck comes last, so the next search belongs to a new walk.
void KMSpellCheckDialog::Reset() {
    mLearn->setEnabled(false);
    mStartSkip->setEnabled(true);
    SetErrorWord(KVString());
    SetChangeTo(KVString());
    ClearSuggestions();
    SetSpellingProblem(KVSpellResult::kNone);
    mStartSkip->setDefault(true);
    mReplace->setDefault(false);
    BeginCheck();
}

// For a capitalization finding the single guess is the word with its first UTF-16 unit in upper
// case, so "london" offers "London". For a misspelling the engine supplies the guesses. An empty
// word leaves the list empty.
void KMSpellCheckDialog::BuildGuesses(bool capitalised) {
    ClearSuggestions();
    const std::string word = mErrorWord->text().toStdString();
    if (word.empty()) return;
    if (capitalised) {
        KVString::UTF16String units = KVString(word).ToUTF16();
        if (!units.empty()) units[0] = KVString::ToUpperChar(units[0]);
        mGuesses->addItem(ToQt(KVString::FromUTF16(units)));
        return;
    }
    for (const std::string& guess : KVSpellCheckEngine::GetInstance().GetGuesses(word, 0))
        mGuesses->addItem(QString::fromStdString(guess));
}

// ---- Options --------------------------------------------------------------------------------

void KMSpellCheckDialog::ReadOptions() {
    // Setting the controls emits the same signals as a user's click. Without the flag, the first
    // box changed would run SaveOptions and write the old states of the boxes not yet read back to
    // the engine.
    mReadingOptions = true;
    KVSpellCheckEngine& engine = KVSpellCheckEngine::GetInstance();
    mCheckCap->setChecked(engine.GetCheckCapitalization());
    mCheckRepeat->setChecked(engine.GetCheckRepeatedWords());
    mAutoCheck->setChecked(engine.GetAutoCheck());
    const std::vector<std::string> languages = engine.GetAvailableLanguages();
    // The position in the list serves as the menu index because RebuildLanguageMenu adds one entry
    // per code in list order. If the engine's language is not in the list, the menu keeps its
    // selection.
    const auto at = std::find(languages.begin(), languages.end(), engine.GetSpellingLanguage());
    if (at != languages.end()) mLanguage->setCurrentIndex(static_cast<int>(at - languages.begin()));
    mReadingOptions = false;
}

// Writes all the options, whichever box was toggled, so the controls must match the engine
// beforehand; ReadOptions sees to that. With no language selected the engine keeps its own.
void KMSpellCheckDialog::SaveOptions() {
    KVSpellCheckEngine& engine = KVSpellCheckEngine::GetInstance();
    engine.SetCheckCapitalization(mCheckCap->isChecked());
    engine.SetCheckRepeatedWords(mCheckRepeat->isChecked());
    engine.SetAutoCheck(mAutoCheck->isChecked());
    const std::vector<std::string> languages = engine.GetAvailableLanguages();
    const int index = mLanguage->currentIndex();
    if (index >= 0 && index < static_cast<int>(languages.size()))
        engine.SetSpellingLanguage(languages[static_cast<std::size_t>(index)]);
}

// A combo box makes the first item added to it current. Without the flag, that would set the
// engine to the first language in the list while the menu is being filled.
void KMSpellCheckDialog::RebuildLanguageMenu() {
    mReadingOptions = true;
    mLanguage->clear();
    for (const std::string& code : KVSpellCheckEngine::GetInstance().GetAvailableLanguages())
        mLanguage->addItem(LanguageName(code), QString::fromStdString(code));
    mReadingOptions = false;
}

// An empty problem text hides the label, so it takes no space in the options tab.
void KMSpellCheckDialog::ShowDictionaryProblem() {
    const std::string problem = KVSpellCheckEngine::GetInstance().GetProblem();
    mDictionary->setText(QString::fromStdString(problem));
    mDictionary->setVisible(!problem.empty());
}

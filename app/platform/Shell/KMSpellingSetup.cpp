#include "app/platform/Shell/KMSpellingSetup.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <filesystem>
#include <memory>
#include <vector>

#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Spelling/KVSpellCheckEngine.h"
#include "Common/UI/KVDialogUtils.h"
#include "FolioText/Spelling/KVSpellingMenu.h"
#include "app/Shell/KVKorvelApp.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMScriptContextMenu.h"
#include "platform/Spelling/KMHunspellDictionary.h"

namespace KMSpellingSetup {

namespace {

// Once the dictionary is read (on its thread), a user's words file with lines that are not words,
// or one that cannot be read, is told once, naming the file; polled from the main loop, so that
// the launch never waits for the read.
void ReportUserWordsProblemOnceRead(const std::shared_ptr<KMHunspellDictionary>& dictionary) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return;
    auto* timer = new QTimer(application);
    timer->setInterval(100);
    QObject::connect(timer, &QTimer::timeout, timer,
                     [timer, weak = std::weak_ptr<KMHunspellDictionary>(dictionary)] {
                         const std::shared_ptr<KMHunspellDictionary> read = weak.lock();
                         if (read && !read->IsLoaded()) return;
                         timer->stop();
                         timer->deleteLater();
                         // A dictionary replaced meanwhile says nothing.
                         if (!read || KVSpellCheckEngineImp::GetShared() != read) return;
                         if (const std::string problem = read->GetUserWordsProblem(); !problem.empty())
                             KVDialogUtils::Alert(problem);
                     });
    timer->start();
}

// Starts a dictionary's read once a window has painted for the first time, from the event loop
// after that paint, so that the launch and the first page a writer sees do not wait for the
// machine to read the word lists; when nothing paints within a second (no window), then. A
// question that needs the words earlier reads them itself.
class FirstPaintReader : public QObject {
public:
    static constexpr int kLatestStartMs = 1000;

    explicit FirstPaintReader(const std::shared_ptr<KMHunspellDictionary>& dictionary)
        : QObject(QCoreApplication::instance()), mDictionary(dictionary) {
        QCoreApplication::instance()->installEventFilter(this);
        QTimer::singleShot(kLatestStartMs, this, [this] { Read(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !mPainted) {
            mPainted = true;
            QTimer::singleShot(0, this, [this] { Read(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Read() {
        if (mRead) return;
        mRead = true;
        QCoreApplication::instance()->removeEventFilter(this);
        if (const std::shared_ptr<KMHunspellDictionary> dictionary = mDictionary.lock())
            dictionary->StartReading();
        deleteLater();
    }

    std::weak_ptr<KMHunspellDictionary> mDictionary;
    bool mPainted = false;
    bool mRead = false;
};

void ReadAfterFirstPaint(const std::shared_ptr<KMHunspellDictionary>& dictionary) {
    if (!QCoreApplication::instance()) {
        dictionary->StartReading();
        return;
    }
    new FirstPaintReader(dictionary);
}

}  // namespace

std::string GetUserDictionaryPath(const std::string& language) {
    const std::string folder = KVKorvelApp::GetVersionFolder(KVKorvelApp::kMajorVersion);
    if (folder.empty()) return {};
    return (std::filesystem::path(folder) / language / KVKorvelApp::kUserDictionaryFileName).string();
}

bool Install(const std::string& folder, const std::string& userDictionaryPath) {
    // The spelling language's dictionary; the first installed one when that language has none.
    std::string code = "en";
    if (KVPreferencesFactory::TryGetInstance() != nullptr)
        KVPreferences().GetString(KVSpellCheckEngineImp::kSpellingLanguageKey, code);
    std::string file = KMHunspellDictionary::GetFileName(folder, code);
    if (file.empty()) file = kLanguage;
    // Hunspell reads its word list on a thread once the first window has painted.
    std::shared_ptr<KMHunspellDictionary> dictionary = KMHunspellDictionary::OpenDeferred(
        folder, file, userDictionaryPath, KVSpellCheckEngineImp::Options::kStored);
    if (!dictionary) {
        Uninstall();
        return false;
    }
    const bool ownFile = userDictionaryPath == GetUserDictionaryPath(file);
    if (ownFile)
        dictionary->SetUserWordsPath([](const std::string& name) { return GetUserDictionaryPath(name); });
    KVSpellCheckEngineImp::SetShared(dictionary);
    ReadAfterFirstPaint(dictionary);
    ReportUserWordsProblemOnceRead(dictionary);
    KMScriptContextMenu::SetSpellingItemSource(
        [](KMFolioTextPP& pane, KVTextInterface*) { return KVSpellingMenu::Build(pane); });
    return true;
}

bool InstallSystemDictionary() {
    const std::string folder = KMHunspellDictionary::GetFolder();
    std::string code = "en";
    if (KVPreferencesFactory::TryGetInstance() != nullptr)
        KVPreferences().GetString(KVSpellCheckEngineImp::kSpellingLanguageKey, code);
    std::string file = KMHunspellDictionary::GetFileName(folder, code);
    if (file.empty()) file = kLanguage;
    return Install(folder, GetUserDictionaryPath(file));
}

void Uninstall(Release release) {
    if (release == Release::kLeftToProcessEnd) {
        // Never destroyed before the process ends without its static objects' destructors; a
        // process that returns from main after all frees it with them.
        static std::vector<std::shared_ptr<KVSpellCheckEngineImp>> kept;
        if (std::shared_ptr<KVSpellCheckEngineImp> dictionary = KVSpellCheckEngineImp::GetShared())
            kept.push_back(std::move(dictionary));
    }
    KVSpellCheckEngineImp::SetShared(nullptr);
    KMScriptContextMenu::SetSpellingItemSource({});
}

}  // namespace KMSpellingSetup

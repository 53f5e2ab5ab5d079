// The settings file's writes: a batch of changes is one write whose result equals the changes
// written one by one, read through every settings object meanwhile; a damaged file is set aside
// and the run starts from no values; a file that cannot be written keeps the run going on values in
// memory, the writer told once.
#include "platform/Prefs/KMSettingsFile.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QSettings>
#include <QString>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Common/Prefs/KVPreferenceBatch.h"
#include "platform/Prefs/KMPreference.h"
#include "platform/Prefs/KMPreferencesFactory.h"
#include "tests/platform/KMTestUserHome.h"
#include "tests/support/KVTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Records what the writer is told in place of the alerts.
class ToldRecorder {
public:
    ToldRecorder() {
        mPrevious =
            KMSettingsFile::SetReporter([this](const std::string& message, const std::string& informative) {
                messages.push_back(message);
                informatives.push_back(informative);
            });
    }
    ~ToldRecorder() { KMSettingsFile::SetReporter(mPrevious); }
    ToldRecorder(const ToldRecorder&) = delete;
    ToldRecorder& operator=(const ToldRecorder&) = delete;

    std::vector<std::string> messages;
    std::vector<std::string> informatives;

private:
    KMSettingsFile::Reporter mPrevious;
};

std::unique_ptr<KMPreference> PreferenceOver(const std::string& file) {
    return std::make_unique<KMPreference>(KMPreferencesFactory::OpenSettings(file));
}

// Every key and value of the file, as a settings object of its own reads it.
std::map<std::string, std::string> FileContents(const std::string& file) {
    // A name this process has not read before: QSettings keeps what it read of each path.
    static int copies = 0;
    const std::string copy = file + ".copy" + std::to_string(++copies);
    fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
    QSettings settings(QString::fromStdString(copy), QSettings::IniFormat);
    std::map<std::string, std::string> contents;
    for (const QString& key : settings.allKeys())
        contents[key.toStdString()] = settings.value(key).toString().toStdString();
    fs::remove(copy);
    return contents;
}

class KMSettingsFileTest : public ::testing::Test {
protected:
    // What a test could not write stays kept for the rest of the run, and the next batch's end
    // would write it, making the folders again, into the home removed by then: the obstacles go
    // and what is kept is written now, inside the home, before it is removed.
    void TearDown() override {
        std::error_code error;
        for (auto entry = fs::recursive_directory_iterator(mHome.Path(), error);
             !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
            if (entry->is_directory())
                fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, error);
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(mHome.Path(), error))
            fs::remove_all(entry.path(), error);
        KMSettingsFile::WriteUnwritten();
    }

    kvtest::TempDir mHome;
    kvtest::ScopedUserHome mUserHome{mHome.Path()};
    ToldRecorder mTold;
};

// A quit removed each stale key with a write of the whole file of its own: a second per key on a
// large file, minutes for a hundred thousand.
TEST_F(KMSettingsFileTest, ABatchOfChangesIsOneWriteThatEqualsTheChangesWrittenOneByOne) {
    const std::string batched = mHome.File("batched.ini");
    const std::string single = mHome.File("single.ini");
    std::mt19937 random(20261231);
    // The same start in both files: 200 keys.
    for (const std::string& file : {batched, single}) {
        auto prefs = PreferenceOver(file);
        const KVPreferenceBatch batch;
        for (int i = 0; i < 200; ++i)
            prefs->SetString("Key" + std::to_string(i), "start " + std::to_string(i));
    }
    EXPECT_EQ(FileContents(batched), FileContents(single));

    // A seeded run of removals and changes of every kind.
    struct Step {
        int kind;
        std::string key;
        int value;
    };
    std::vector<Step> steps;
    for (int i = 0; i < 150; ++i)
        steps.push_back({static_cast<int>(random() % 4), "Key" + std::to_string(random() % 250),
                         static_cast<int>(random() % 1000)});
    const auto apply = [](KMPreference& prefs, const Step& step) {
        switch (step.kind) {
            case 0:
                prefs.RemoveValue(step.key);
                break;
            case 1:
                prefs.SetString(step.key, "text " + std::to_string(step.value));
                break;
            case 2:
                prefs.SetInt(step.key, step.value);
                break;
            default:
                prefs.SetBool(step.key, step.value % 2 == 0);
                break;
        }
    };
    auto one = PreferenceOver(single);
    for (const Step& step : steps) apply(*one, step);

    auto writer = PreferenceOver(batched);
    auto reader = PreferenceOver(batched);  // another settings object of the same file
    const std::uint64_t writesBefore = KMSettingsFile::GetWriteCount();
    {
        const KVPreferenceBatch batch;
        for (const Step& step : steps) {
            apply(*writer, step);
            // Every read sees the changes not yet written, through every object.
            EXPECT_EQ(reader->HasValue(step.key), step.kind != 0) << step.key;
        }
        {
            const KVPreferenceBatch nested;  // an inner batch's end writes nothing
            writer->RemoveValue("Key0");
        }
        EXPECT_EQ(KMSettingsFile::GetWriteCount(), writesBefore);
        std::vector<std::string> expected = one->GetKeysWithPrefix("Key");
        std::erase(expected, "Key0");
        EXPECT_EQ(reader->GetKeysWithPrefix("Key"), expected);
    }
    EXPECT_EQ(KMSettingsFile::GetWriteCount(), writesBefore + 1);
    one->RemoveValue("Key0");
    EXPECT_EQ(FileContents(batched), FileContents(single));
    for (int i = 0; i < 250; ++i) {
        const std::string key = "Key" + std::to_string(i);
        std::string afterBatch = "none", afterSingle = "none";
        std::int32_t intBatch = -1, intSingle = -1;
        reader->GetString(key, afterBatch);
        one->GetString(key, afterSingle);
        reader->GetInt(key, intBatch);
        one->GetInt(key, intSingle);
        EXPECT_EQ(afterBatch, afterSingle) << key;
        EXPECT_EQ(intBatch, intSingle) << key;
    }
}

// Every setter wrote the whole file, flushed to disk, also when the file held the value already:
// a launch and a quit that stored their unchanged values flushed the disk some fifty times.
TEST_F(KMSettingsFileTest, AChangeThatLeavesTheFileAsItIsWritesNothing) {
    const std::string file = mHome.File("unchanged.ini");
    auto prefs = PreferenceOver(file);
    prefs->SetString("Name", "first");
    prefs->SetInt("Count", 3);
    prefs->SetBool("Shown", true);
    const std::map<std::string, std::string> before = FileContents(file);
    struct Case {
        const char* name;
        std::function<void(KMPreference&)> change;
        bool writes;
    };
    const std::vector<Case> cases = {
        {"the same text", [](KMPreference& p) { p.SetString("Name", "first"); }, false},
        {"the same number", [](KMPreference& p) { p.SetInt("Count", 3); }, false},
        {"the same switch", [](KMPreference& p) { p.SetBool("Shown", true); }, false},
        {"a key that is not there removed", [](KMPreference& p) { p.RemoveValue("Missing"); }, false},
        {"a batch of the same values",
         [](KMPreference& p) {
             const KVPreferenceBatch batch;
             p.SetString("Name", "first");
             p.SetInt("Count", 3);
         },
         false},
        {"another text", [](KMPreference& p) { p.SetString("Name", "second"); }, true},
        {"the text set back", [](KMPreference& p) { p.SetString("Name", "first"); }, true},
    };
    for (const Case& test : cases) {
        const std::uint64_t writes = KMSettingsFile::GetWriteCount();
        test.change(*prefs);
        EXPECT_EQ(KMSettingsFile::GetWriteCount(), writes + (test.writes ? 1 : 0)) << test.name;
    }
    EXPECT_EQ(FileContents(file), before);
    auto reader = PreferenceOver(file);
    std::string name;
    reader->GetString("Name", name);
    EXPECT_EQ(name, "first");
}

// QSettings takes a file it has read as unchanged while its size and time in milliseconds stay
// the same: before, a number written over one of the same length within a millisecond (here, or
// on a file system that keeps coarse times) was not what the next settings object of the file read.
TEST_F(KMSettingsFileTest, EachValueWrittenIsWhatTheNextSettingsObjectReadsHoweverSoonAfter) {
    const std::string file = mHome.File("soon.ini");
    int stale = 0;
    for (int round = 0; round < 200; ++round) {
        const std::int32_t written = 1 + round % 2;
        PreferenceOver(file)->SetInt("Count", written);
        std::int32_t read = 0;
        PreferenceOver(file)->GetInt("Count", read);
        stale += read != written;
    }
    EXPECT_EQ(stale, 0);
}

// Each way a settings file can fail a start: before, the first preference the start set threw
// "The preferences could not be written…" out of the program at every start.
TEST_F(KMSettingsFileTest, AFileThatCannotBeReadOrWrittenLeavesTheRunGoingOnValuesInMemory) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& file)> make;
        bool damaged;       // set aside, then written anew
        bool needsNonRoot;  // permissions that root passes through
    };
    const Case cases[] = {
        {"20,000 random bytes",
         [](const fs::path& file) {
             fs::create_directories(file.parent_path());
             std::mt19937 random(7);
             std::ofstream out(file, std::ios::binary);
             for (int i = 0; i < 20000; ++i) out.put(static_cast<char>(random() & 0xff));
         },
         true, false},
        {"a folder in its place", [](const fs::path& file) { fs::create_directories(file / "inside"); },
         false, false},
        {"a file in place of its folder",
         [](const fs::path& file) { std::ofstream(file.parent_path()) << "not a folder"; }, false, false},
        {"a read-only folder",
         [](const fs::path& file) {
             fs::create_directories(file.parent_path());
             std::ofstream(file) << "[Bool]\nkept=true\n";
             fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
         },
         false, true},
    };
    int count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsNonRoot && ::geteuid() == 0) continue;  // root writes into read-only folders
        mTold.messages.clear();
        mTold.informatives.clear();
        const fs::path folder = mHome.Path() / ("case" + std::to_string(++count));
        fs::create_directories(folder);
        const fs::path file = folder / "settings" / "Korvel.ini";
        c.make(file);

        auto prefs = PreferenceOver(file.string());
        bool didFirstRun = false;
        prefs->GetBool("DidFirstRunIndex", didFirstRun);
        EXPECT_FALSE(didFirstRun);  // a damaged file's keys are none of the program's
        EXPECT_NO_THROW(prefs->SetBool("DidFirstRunIndex", true));
        EXPECT_NO_THROW(prefs->SetInt("Backup Maximum Files", 7));
        {
            const KVPreferenceBatch batch;
            EXPECT_NO_THROW(prefs->RemoveValue("Backup Maximum Files"));
        }
        EXPECT_NO_THROW(prefs->SetInt("Backup Maximum Files", 8));
        // What could not be written is read back from memory, through a new object too.
        auto later = PreferenceOver(file.string());
        std::int32_t maximum = 0;
        later->GetInt("Backup Maximum Files", maximum);
        later->GetBool("DidFirstRunIndex", didFirstRun);
        EXPECT_EQ(maximum, 8);
        EXPECT_TRUE(didFirstRun);
        // Told once, whatever the number of writes.
        ASSERT_EQ(mTold.messages.size(), 1u);
        if (c.damaged) {
            EXPECT_EQ(mTold.messages[0], "The preferences file " + file.string() + " was damaged.");
            const std::string aside =
                "Korvel.ini.damaged-" + QDate::currentDate().toString(Qt::ISODate).toStdString();
            EXPECT_EQ(mTold.informatives[0], "It has been set aside as \"" + aside +
                                                 "\", and Korvel starts with the standard preferences.");
            EXPECT_EQ(fs::file_size(file.parent_path() / aside), 20000u);
            EXPECT_EQ(FileContents(file.string()),
                      (std::map<std::string, std::string>{{"Bool/DidFirstRunIndex", "true"},
                                                          {"Int/Backup Maximum Files", "8"}}));
        } else {
            EXPECT_EQ(mTold.messages[0], "The preferences could not be written to " + file.string() + ".");
            EXPECT_EQ(mTold.informatives[0],
                      "Korvel goes on with the preferences it has; changes made now last until it quits.");
        }
        fs::permissions(file.parent_path(), fs::perms::owner_all);
    }
}

TEST_F(KMSettingsFileTest, ADamagedFileNeverReplacesOneSetAsideBefore) {
    const fs::path file = mHome.Path() / "Korvel.ini";
    const std::string date = QDate::currentDate().toString(Qt::ISODate).toStdString();
    const fs::path first = mHome.Path() / ("Korvel.ini.damaged-" + date);
    std::ofstream(first) << "set aside earlier";
    std::ofstream(file) << "[unclosed\n\x01\x02 [ = \n";
    auto prefs = PreferenceOver(file.string());
    ASSERT_EQ(mTold.informatives.size(), 1u);
    EXPECT_EQ(mTold.informatives[0], "It has been set aside as \"Korvel.ini.damaged-" + date +
                                         "-2\", and Korvel starts with the standard preferences.");
    std::ifstream earlier(first);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(earlier), {}), "set aside earlier");
    EXPECT_TRUE(fs::exists(mHome.Path() / ("Korvel.ini.damaged-" + date + "-2")));
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(KMSettingsFileTest, TheUsersDamagedSettingsFileIsSetAsideAtItsFirstOpen) {
    const fs::path file = mUserHome.ConfigFolder() / "Korvel" / "Korvel.ini";
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "[Bool]\nDidFirstRunIndex=true\n[unclosed\n";
    KMPreferencesFactory factory;
    const std::unique_ptr<KVPreferenceImp> prefs = factory.CreatePreference();
    bool didFirstRun = false;
    prefs->GetBool("DidFirstRunIndex", didFirstRun);
    EXPECT_FALSE(didFirstRun);
    EXPECT_EQ(mTold.messages,
              std::vector<std::string>{"The preferences file " + file.string() + " was damaged."});
    prefs->SetBool("DidFirstRunIndex", true);
    EXPECT_EQ(FileContents(file.string()),
              (std::map<std::string, std::string>{{"Bool/DidFirstRunIndex", "true"}}));
    EXPECT_EQ(mTold.messages.size(), 1u);
}

// Runs `body` in a child process whose files may not grow beyond `limit` bytes (SIGXFSZ ignored,
// so a write past the limit fails with EFBIG); answers the child's exit status.
int RunWithFileSizeLimit(rlim_t limit, const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit fileSize{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &fileSize) != 0) ::_exit(3);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST_F(KMSettingsFileTest, OnAFullDiskTheFileIsKeptAndTheValuesLastInMemory) {
    const std::string file = mHome.File("Korvel.ini");
    PreferenceOver(file)->SetString("kept", "before");
    const auto sizeBefore = fs::file_size(file);
    const int status = RunWithFileSizeLimit(sizeBefore + 100, [&] {
        auto prefs = PreferenceOver(file);
        prefs->SetString("big", std::string(5000, 'x'));
        prefs->SetString("big", std::string(6000, 'y'));
        std::string value;
        PreferenceOver(file)->GetString("big", value);
        if (value != std::string(6000, 'y')) return 2;
        return mTold.messages.size() == 1 ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << "told other than once, or the value was lost";
    EXPECT_EQ(FileContents(file), (std::map<std::string, std::string>{{"String/kept", "before"}}));
}

}  // namespace

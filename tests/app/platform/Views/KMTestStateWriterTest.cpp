// The state a script window writes for the tests that drive the real program from outside: what it
// writes, and that each rewrite replaces the old file without a moment in which the file is gone.
#include "app/platform/Views/KMTestStateWriter.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QMainWindow>
#include <QTest>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/platform/Views/KMFolioTextView.h"
#include "script/Document/KVSPDocument.h"
#include "tests/app/support/APShortScene.h"
#include "tests/app/support/APStandInShell.h"
#include "tests/support/KVTestSupport.h"

namespace {

constexpr int kWaitMs = 30000;

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The names the folder's watch saw removed, and those renamed into it, since the last call.
struct FolderEvents {
    std::vector<std::string> removed;
    std::vector<std::string> renamedIn;
};

class FolderWatch {
public:
    explicit FolderWatch(const std::filesystem::path& folder) : mFd(inotify_init1(IN_NONBLOCK)) {
        if (mFd >= 0) inotify_add_watch(mFd, folder.c_str(), IN_DELETE | IN_MOVED_TO);
    }
    ~FolderWatch() {
        if (mFd >= 0) close(mFd);
    }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool IsWatching() const { return mFd >= 0; }

    FolderEvents Take() const {
        FolderEvents events;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t size = read(mFd, buffer, sizeof buffer);
            if (size <= 0) break;
            for (ssize_t at = 0; at < size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                const std::string name = event->len ? event->name : "";
                if (event->mask & IN_DELETE) events.removed.push_back(name);
                if (event->mask & IN_MOVED_TO) events.renamedIn.push_back(name);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return events;
    }

private:
    int mFd;
};

TEST(KMTestStateWriterTest, RewritesTheStateInPlaceWithoutRemovingTheOldFile) {
    kvtest::TempDir folder;
    FolderWatch watch(folder.Path());
    ASSERT_TRUE(watch.IsWatching());
    apptest::StandInShell shell;
    shell.Show();
    KMTestStateWriter writer(
        QString::fromStdString(folder.Path().string()),
        {[&shell] { return &shell.GetView(); }, [&shell] { return shell.GetDocument().GetScript(); }});
    const std::filesystem::path state = folder.Path() / "state.txt";
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(state); }, kWaitMs));

    // Each change typed is written anew; before, the old file was removed before the new one was
    // renamed to its name, and a test polling the folder then and there found no state at all.
    apptest::TypeShortScene(shell.GetView());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return ReadText(state).find("\tHello.\n") != std::string::npos; }, kWaitMs));
    QTest::keyClicks(&shell.GetView(), QStringLiteral(" Goodbye."));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return ReadText(state).find("\tHello. Goodbye.\n") != std::string::npos; }, kWaitMs));

    const FolderEvents events = watch.Take();
    EXPECT_EQ(std::vector<std::string>{}, events.removed);
    // The two rewrites at least (the first file may be made under its name at once).
    int rewrites = 0;
    for (const std::string& name : events.renamedIn) rewrites += name == "state.txt";
    EXPECT_GE(rewrites, 2) << testing::PrintToString(events.renamedIn);
    const std::string written = ReadText(state);
    EXPECT_EQ(0u, written.find("active="));
    EXPECT_NE(std::string::npos, written.find("Scene Heading\tINT. HOUSE - DAY\n"));
    for (const char* name : {"window.ppm", "view.ppm", "pages.txt"})
        EXPECT_TRUE(std::filesystem::exists(folder.Path() / name)) << name;
    shell.GetWindow().close();
}

}  // namespace

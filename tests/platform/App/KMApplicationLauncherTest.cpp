// The Linux launcher with a recording opener: which links and files reach the desktop.
#include "platform/App/KMApplicationLauncher.h"

#include <gtest/gtest.h>

#include <QUrl>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Common/App/KVApplicationLauncher.h"
#include "platform/App/KMPlatform.h"
#include "tests/support/KVTestSupport.h"

namespace {

namespace fs = std::filesystem;
using Check = KMApplicationLauncher::FileCheck;

// The launcher is built on an opener that stores each URL in opened, so no test starts a desktop
// program. The opener reaches the list through this, and opened is declared before mLauncher so
// that it is built first and destroyed last.
class KMApplicationLauncherTest : public testing::Test {
protected:
    KMApplicationLauncherTest()
        : mLauncher([this](const QUrl& url) {
              // The answer true stands for a desktop that accepted the link. A URL the launcher
              // refuses never gets here, which is why the tests judge a refusal by the length of
              // this list.
              opened.push_back(url);
              return true;
          }) {}

    // A file in the temporary folder with the content and permissions.
    std::string MakeFile(const std::string& name, const std::string& content,
                         fs::perms perms = fs::perms::owner_read | fs::perms::owner_write) {
        const std::string path = mFolder.File(name);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the permissions change and before the launcher can look at the file.
        std::ofstream(path) << content;
        // This replaces the whole mode, so the umask plays no part: by default the file is 0600,
        // with no execute bit.
        fs::permissions(path, perms);
        return path;
    }

    // A symbolic link in the temporary folder to `target`.
    std::string MakeLink(const std::string& name, const std::string& target) {
        const std::string path = mFolder.File(name);
        fs::create_symlink(target, path);
        return path;
    }

    KMApplicationLauncher& Launcher() { return mLauncher; }
    const kvtest::TempDir& Folder() const { return mFolder; }

    std::vector<QUrl> opened;

private:
    kvtest::TempDir mFolder;
    KMApplicationLauncher mLauncher;
};

TEST_F(KMApplicationLauncherTest, OnlyValidLinksAreOpened) {
    Launcher().OpenURL("https://example.com/help?topic=tags");
    Launcher().OpenURL("mailto:support@example.com");
    Launcher().OpenURL("ftp://example.com");
    Launcher().OpenURL(" https://example.com");
    Launcher().OpenURL("http://");
    Launcher().OpenURL("file:///etc/passwd");
    // Two of the six links pass. The ftp scheme, the leading space, the http link without a host
    // and the file URL are refused. The check is an ASSERT because the next lines index the list.
    ASSERT_EQ(2u, opened.size());
    EXPECT_EQ(QUrl(QStringLiteral("https://example.com/help?topic=tags")), opened[0]);
    EXPECT_EQ(QStringLiteral("mailto"), opened[1].scheme());
}

// The blank in the file name shows that the path survives the trip into a file URL and back
// unchanged.
TEST_F(KMApplicationLauncherTest, PlainFileIsOpenedAsAFileURL) {
    const std::string path = MakeFile("draft notes.txt", "notes");
    Launcher().OpenFile(path);
    ASSERT_EQ(1u, opened.size());
    EXPECT_TRUE(opened[0].isLocalFile());
    EXPECT_EQ(QString::fromStdString(path), opened[0].toLocalFile());
}

TEST_F(KMApplicationLauncherTest, FilesThatCouldStartAProgramAreRefused) {
    const fs::perms executable = fs::perms::owner_all;
    // The literal is split after the escape because a hex escape takes every hex digit that
    // follows: unsplit, the E of ELF would be read as part of the number.
    const std::string program = MakeFile("tool",
                                         "\x7f"
                                         "ELF",
                                         executable);
    const std::string script =
        MakeFile("export.pdf", "#!/bin/sh\n", executable);  // executable, whatever its name
    // This file has no execute bit, so the refusal must come from what the file is, not from its
    // mode. The upper-case name below checks that the extension is matched in either case.
    const std::string entry = MakeFile("Korvel Help.desktop", "[Desktop Entry]\nExec=rm -rf ~\n");
    const std::string upperEntry = MakeFile("HELP.DESKTOP", "[Desktop Entry]\n");
    // Not executable and without an extension, yet refused. The folder and document test accepts
    // b.txt with the same opening characters, so the name counts as well.
    const std::string bareScript = MakeFile("run-me", "#!/bin/sh\necho hi\n");
    const std::string link = MakeLink("notes.txt", entry);  // a harmless name over a desktop entry
    for (const std::string& path : {program, script, entry, upperEntry, bareScript, link}) {
        EXPECT_EQ(Check::kProgram, KMApplicationLauncher::CheckFile(QString::fromStdString(path))) << path;
        Launcher().OpenFile(path);
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(KMApplicationLauncherTest, MissingFilesAreNotOpened) {
    Launcher().OpenFile(Folder().File("gone.pdf"));
    Launcher().OpenFile("");
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(Check::kMissing, KMApplicationLauncher::CheckFile(QString()));
}

TEST_F(KMApplicationLauncherTest, FoldersAndDocumentsAreOpenable) {
    EXPECT_EQ(Check::kOpenable,
              KMApplicationLauncher::CheckFile(QString::fromStdString(Folder().Path().string())));
    EXPECT_EQ(Check::kOpenable,
              KMApplicationLauncher::CheckFile(QString::fromStdString(MakeFile("a.pdf", "%PDF-1.4"))));
    EXPECT_EQ(Check::kOpenable,
              KMApplicationLauncher::CheckFile(QString::fromStdString(MakeFile("b.txt", "#!/bin/sh"))));
}

TEST(KMApplicationLauncherInstall, PlatformInstallsTheLinuxLauncher) {
    KMPlatform::InstallDesktop();
    // Dropping the present instance makes the next GetInstance build one through the creator just
    // installed. The second Reset keeps this launcher from reaching later tests.
    KVApplicationLauncher::Reset();
    EXPECT_NE(nullptr, dynamic_cast<KMApplicationLauncher*>(&KVApplicationLauncher::GetInstance()));
    KVApplicationLauncher::Reset();
}

}  // namespace

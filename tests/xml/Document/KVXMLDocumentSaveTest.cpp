// Saving a native file: a failed save keeps the old file whole and the document modified; only a
// complete write marks it saved; the native format and its lists.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Document/KVSaveAsFormat.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Strings/KVStringResourceFactory.h"
#include "Common/Strings/KVStringResourceImp.h"
#include "script/Document/KVRTDocument.h"
#include "script/Document/KVSPDocument.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/xml/Document/XMLDocumentFixture.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Document/KVFolioXMLFile.h"
#include "xml/Document/KVNativeFormats.h"
#include "xml/Document/KVSPXMLDocument.h"
#include "xml/Document/KVXMLDocumentFactory.h"
#include "xml/Document/KVXMLFormat.h"

namespace {

namespace fs = std::filesystem;

// A screenplay file whose serialisation fails.
class FailingScreenplayFile : public KVSPXMLDocument {
public:
    using KVSPXMLDocument::KVSPXMLDocument;
    // Both ways of producing the text throw, the whole string and the pieces, so the failure
    // occurs whichever of them the entry point under test uses.
    std::string GetXMLText() override { throw KVException("The serialiser stopped", 1); }
    void WriteXMLText(const KVXML::SharedPieceSink&) override {
        throw KVException("The serialiser stopped", 1);
    }
};

// A screenplay file whose serialisation fails after its first bytes went to the file.
class FailingAfterFirstPieceFile : public KVSPXMLDocument {
public:
    using KVSPXMLDocument::KVSPXMLDocument;
    std::string GetXMLText() override { throw KVException("The serialiser stopped", 1); }
    void WriteXMLText(const KVXML::SharedPieceSink& piece) override {
        // The piece stops in the middle of the root's start tag. Had it reached the target, the
        // old file would be replaced by XML that no parser accepts, which the byte comparison
        // would show.
        piece("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n<Korvel", nullptr);
        throw KVException("The serialiser stopped", 1);
    }
};

// A screenplay file whose content fails half-way through its streamed paragraphs.
class FailingContentFile : public KVSPXMLDocument {
public:
    using KVSPXMLDocument::KVSPXMLDocument;
    // The exception leaves from inside the callback, while "Content" and its paragraph are still
    // open, and has to travel out through WriteStreamedChild to the code that saves.
    void Write() override {
        GetXML()->WriteStreamedChild("Content", [](KVXML& content) {
            content.CreateChild("Paragraph");
            content.AddText("half a paragraph");
            throw KVException("The content writer stopped", 1);
        });
    }
};

// File must take in its constructor what CreateXML() returns, which the failing classes get by
// inheriting their base's constructors.
template <class File>
class FailingFactory : public KVXMLDocumentFactory {
public:
    // Creating the file succeeds and connects it to the document as usual; the failure comes
    // later, when the save asks for its content. The document stays the caller's.
    std::unique_ptr<KVXMLDocument> CreateForDocument(KVDocument* document) override {
        auto file = std::make_unique<File>(KVXMLFactory::GetInstance().CreateXML());
        file->SetDocument(document);
        return file;
    }
};

// Runs `body` in a child process whose files may not grow beyond `limit` bytes (SIGXFSZ ignored,
// so a write past the limit fails with EFBIG); answers the child's exit status.
int RunWithFileSizeLimit(rlim_t limit, const std::function<int()>& body) {
    // The limit cannot be raised again by an ordinary process, so it is set in a child and the
    // test process keeps its own. The child works on a copy of memory: what it does to the
    // document is invisible to the parent, and the exit status has to carry the result.
    const pid_t child = ::fork();
    if (child == 0) {
        // Without this the signal's default action would end the child before the write could
        // report an error.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit fileSize{limit, limit};
        // Status 3 tells a limit that could not be set from the results 0 to 2 of the body. _exit
        // leaves at once, without running the exit handlers and buffered output the child
        // inherited from the test process.
        if (::setrlimit(RLIMIT_FSIZE, &fileSize) != 0) ::_exit(3);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal answers 100 plus its number, so signal 11 gives 111 and cannot be
    // taken for one of the small statuses above.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

class KVXMLDocumentSaveTest : public xmltest::XMLDocumentFixture {
protected:
    // Tests here replace two factories that the whole process shares. They are put back even after
    // a failed check, so that the next test does not save through a failing file or see replaced
    // strings.
    void TearDown() override {
        KVXMLDocumentFactory::SetInstance(KVXMLDocumentFactory::Create());
        KVStringResourceFactory::Reset();
        XMLDocumentFixture::TearDown();
    }

    // A modified screenplay of the reference script's opening.
    KVSPDocument& EditedScreenplay(int paragraphs = 20) {
        KVSPDocument& document = MakeScreenplay();
        const auto& reference = ScriptTesting::ReferenceScriptParagraphs(3);
        // The smaller of the two counts is taken, so asking for more paragraphs than the reference
        // has gives them all instead of running past the end. The type is spelled out because an
        // int and a size_t do not deduce to one.
        ScriptTesting::FillParagraphs(
            *document.GetScript(),
            {reference.begin(), reference.begin() + std::min<std::size_t>(paragraphs, reference.size())});
        // Set last, so the state is certain whatever filling the text did to it. The tests rely on
        // starting from a modified document.
        document.SetModified(true);
        return document;
    }

    // The old file, its bytes and mode; a link to it beside it.
    struct OldFile {
        std::string path;
        std::string link;
        std::string bytes;
        // Kept to compare after the save, since a file newly created in place of the old one would
        // get its mode from the process's defaults.
        fs::perms mode;
    };
    OldFile MakeOldFile() {
        // Read and write for the owner and read for the group make 0640, which differs from the
        // common 0644 of a new file, so a mode that was not carried over is noticed.
        OldFile old{PathOf("Script.kvx"), PathOf("Link.kvx"), "old bytes that must survive\n",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read};
        WriteFile("Script.kvx", old.bytes);
        fs::permissions(old.path, old.mode);
        // The target is relative and resolves against the folder that holds the link, which is the
        // folder of the file itself.
        fs::create_symlink("Script.kvx", old.link);
        return old;
    }
    // Checks the file, its link and the folder around them. It expects exactly the two names of
    // MakeOldFile there, so a test that calls it must not save under another name in that folder.
    void ExpectWhole(const OldFile& old) {
        EXPECT_EQ(old.bytes, ReadFile(old.path));
        // status() follows links and also reports the file type; the mask leaves the permission
        // bits.
        EXPECT_EQ(old.mode, fs::status(old.path).permissions() & fs::perms::all);
        // is_symlink looks at the link itself. A save that renamed its result over the link would
        // leave a regular file here.
        EXPECT_TRUE(fs::is_symlink(old.link));
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(fs::path(old.path).parent_path()))
            names.push_back(entry.path().filename().string());
        // A directory is listed in no particular order, so the names are sorted before the
        // comparison.
        std::sort(names.begin(), names.end());
        EXPECT_EQ((std::vector<std::string>{"Link.kvx", "Script.kvx"}), names) << "a temporary was left";
    }
};

// Failed before: a serialisation that threw gave an empty text, which then replaced the file and
// marked the document saved.
TEST_F(KVXMLDocumentSaveTest, AFailedSerialisationLeavesTheFileWholeAndTheDocumentModified) {
    const OldFile old = MakeOldFile();
    KVSPDocument& document = EditedScreenplay();
    const struct {
        const char* name;
        // A function and not a ready factory, because installing one hands over its ownership; the
        // table can then be copied and walked freely.
        std::function<std::unique_ptr<KVXMLDocumentFactory>()> factory;
    } cases[] = {
        {"the serialiser", [] { return std::make_unique<FailingFactory<FailingScreenplayFile>>(); }},
        {"the streamed content", [] { return std::make_unique<FailingFactory<FailingContentFile>>(); }},
        {"the serialiser after its first bytes",
         [] { return std::make_unique<FailingFactory<FailingAfterFirstPieceFile>>(); }},
    };
    for (const auto& c : cases) {
        KVXMLDocumentFactory::SetInstance(c.factory());
        // Three failures on two targets make six rounds on the same old file and document, so harm
        // done in one round stays visible in those after it.
        for (const std::string& target : {old.path, old.link}) {
            SCOPED_TRACE(std::string(c.name) + " " + target);
            EXPECT_THROW(KVFolioXMLFile::WriteXMLFile(document, KVFileSpec(target)), KVException);
            EXPECT_THROW(KVXMLFormat().Save(document, KVFileSpec(target), false), KVException);
            // No file is involved here, but the caller must get the exception and not an empty or
            // half-finished text.
            EXPECT_THROW(KVFolioXMLFile::GetXMLString(document), KVException);
            // The exception comes out of the call itself, with no pending save to wait for: the
            // text is produced on the calling thread.
            EXPECT_THROW(KVFolioXMLFile::WriteXMLFileLater(document, KVFileSpec(target)), KVException);
            ExpectWhole(old);
            EXPECT_TRUE(document.IsModified());
        }
    }
}

TEST_F(KVXMLDocumentSaveTest, AFolderThatCannotBeWrittenLeavesTheFileWholeAndTheDocumentModified) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    const OldFile old = MakeOldFile();
    KVSPDocument& document = EditedScreenplay();
    const fs::path folder = fs::path(old.path).parent_path();
    // The file stays writable by its owner; what is taken away is creating and renaming in its
    // folder. A save that wrote over the old file in place would succeed, so the expected
    // exception shows that it does not.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(KVFolioXMLFile::WriteXMLFile(document, KVFileSpec(old.path)), KVException);
    // Given back before the checks, whether or not the expectation above held, so the folder can
    // be emptied again.
    fs::permissions(folder, fs::perms::owner_all);
    ExpectWhole(old);
    EXPECT_TRUE(document.IsModified());
}

TEST_F(KVXMLDocumentSaveTest, AWriteCutByTheFileSizeLimitLeavesTheFileWholeAndTheDocumentModified) {
    const OldFile old = MakeOldFile();
    KVSPDocument& document = EditedScreenplay(60);
    // The text must be well past the 4096 bytes allowed below, or the write would fit and nothing
    // would be cut.
    ASSERT_GT(KVFolioXMLFile::GetXMLString(document).size(), 8000u);
    const int status = RunWithFileSizeLimit(4096, [&] {
        try {
            KVFolioXMLFile::WriteXMLFile(document, KVFileSpec(old.link));
        } catch (const KVException&) {
            // The child has to ask its own copy of the document; the parent's copy was not part of
            // this save and would look modified in either case.
            return document.IsModified() ? 0 : 2;
        }
        return 1;
    });
    EXPECT_EQ(0, status) << "1: the cut write was reported as a success; 2: the document was marked saved";
    // The files on disk are shared with the child, so the parent can judge them directly.
    ExpectWhole(old);
}

TEST_F(KVXMLDocumentSaveTest, ACompleteSaveWritesTheFileAndMarksTheDocumentSaved) {
    const OldFile old = MakeOldFile();
    KVSPDocument& document = EditedScreenplay();
    // Taken before the save, to compare the streamed file with the text built as one string.
    const std::string text = KVFolioXMLFile::GetXMLString(document);
    KVFolioXMLFile::WriteXMLFile(document, KVFileSpec(old.link));
    EXPECT_FALSE(document.IsModified());
    // Saved through the link but read by the real path, which shows that the link was followed.
    EXPECT_EQ(text, ReadFile(old.path));
    EXPECT_TRUE(xmltest::PassesXmllint(text));
    EXPECT_TRUE(fs::is_symlink(old.link));
    EXPECT_EQ(old.mode, fs::status(old.path).permissions() & fs::perms::all);

    KVRTDocument& richText = MakeRichText();
    richText.SetModified(true);
    const std::string fresh = PathOf("New.kvx");
    // The last argument is false for a save that is no copy: the document takes the new file's
    // name as its title and counts as saved. There is no old file at this path.
    KVXMLFormat().Save(richText, KVFileSpec(fresh), false);
    EXPECT_TRUE(fs::exists(fresh));
    EXPECT_FALSE(richText.IsModified());
    EXPECT_EQ("New.kvx", PlatformOf(richText).title);
    // Scripts and texts share the extension "kvx", so the kind has to be told from the file's
    // content.
    EXPECT_TRUE(KVXMLDocumentFactory::GetInstance().IsTextFile(KVFile(KVFileSpec(fresh))));
}

// The save that leaves its flush and rename to the save thread writes the same bytes, through
// the link, keeps the mode, and leaves the modified state to its caller.
TEST_F(KVXMLDocumentSaveTest, ASaveFinishedOnTheSaveThreadWritesTheSameFile) {
    const OldFile old = MakeOldFile();
    KVSPDocument& document = EditedScreenplay(60);
    const std::string text = KVFolioXMLFile::GetXMLString(document);
    const std::shared_ptr<KVPendingSave> pending =
        KVFolioXMLFile::WriteXMLFileLater(document, KVFileSpec(old.link));
    EXPECT_TRUE(document.IsModified());
    // The file may be read only after this, since until then the rename may not have happened.
    pending->Wait();
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(text, ReadFile(old.path));
    EXPECT_TRUE(fs::is_symlink(old.link));
    EXPECT_EQ(old.mode, fs::status(old.path).permissions() & fs::perms::all);
}

// Failed before: a copy saved elsewhere (the dated copy) marked the document saved, so closing it
// no longer asked to save the edits into its own file.
TEST_F(KVXMLDocumentSaveTest, ASavedCopyLeavesTheDocumentModifiedAndItsTitle) {
    KVSPDocument& document = EditedScreenplay();
    PlatformOf(document).title = "Script.kvx";
    // The same call as an ordinary save, except for true as the last argument, which leaves both
    // title and modified state alone.
    KVXMLFormat().Save(document, KVFileSpec(PathOf("Script 20261229120000.kvx")), true);
    EXPECT_TRUE(fs::exists(PathOf("Script 20261229120000.kvx")));
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ("Script.kvx", PlatformOf(document).title);
}

TEST_F(KVXMLDocumentSaveTest, TheDatedCopyNameCutsTheTitleBeforeItsLastDot) {
    // The first title has two dots and loses just ".kvx"; the second has none and is kept whole;
    // the third begins with its only dot, leaving nothing before the space. The time is passed in,
    // so the results do not depend on the clock.
    const struct {
        const char* title;
        const char* expected;
    } cases[] = {{"My.Script.kvx", "My.Script 20261229120000"},
                 {"Script", "Script 20261229120000"},
                 {".kvx", " 20261229120000"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, KVFolioXMLFile::DatedCopyName(c.title, "20261229120000")) << c.title;
}

TEST_F(KVXMLDocumentSaveTest, TheNativeListsHoldTheNativeFormatAndFindItByDescription) {
    KVStringResourceFactory::SetInstance(std::make_unique<xmltest::NativeDescriptionFactory>());
    EXPECT_EQ(std::vector<std::string>{"kvx"}, GetScriptNativeFormatExtensions());
    EXPECT_EQ(std::vector<std::string>{"kvx"}, GetTextNativeFormatExtensions());
    EXPECT_EQ(std::vector<std::string>{"Korvel Script"}, GetScriptNativeFormatDescriptions());
    EXPECT_EQ(std::vector<std::string>{"Korvel Script"}, GetTextNativeFormatDescriptions());
    EXPECT_EQ("kvx", FindScriptNativeFormatByDescription("Korvel Script").GetExtension());
    EXPECT_EQ("kvx", FindTextNativeFormatByDescription("Korvel Script").GetExtension());
    const std::vector<KVSaveAsFormat> formats = GetScriptNativeFormats();
    // Comparing GetImp() shows that the search hands out the list's own format, sharing its
    // implementation, and not another with the same description.
    EXPECT_EQ(formats.front().GetImp(), FindFormatByDescription(formats, "Korvel Script").GetImp());
    // The comparison heeds case. A description that is not found gives a format with empty strings
    // instead of an exception, and so does a search in an empty list.
    EXPECT_EQ("", FindScriptNativeFormatByDescription("korvel script").GetExtension());
    EXPECT_EQ("", FindFormatByDescription({}, "Korvel Script").GetDescription());
}

}  // namespace

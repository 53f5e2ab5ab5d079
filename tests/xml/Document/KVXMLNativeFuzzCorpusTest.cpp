// Replays the native file fuzz target's seed corpus through the entry function the fuzzer runs,
// so that every seed (and every finding added once fixed) keeps being read or refused soundly;
// and checks that the seeds the program's own saves make read whole.

#include "tests/xml/support/XMLFuzzEntry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FolioText/Rich/KVRTText.h"
#include "script/Document/KVRTDocument.h"
#include "script/Document/KVSPDocument.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCFuzzProgram.h"
#include "tests/script/support/SCFuzzRoundTrip.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/support/KVTestSupport.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Document/KVFolioXMLFile.h"
#include "xml/KVXMLUserDataCollection.h"

#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"

namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

scfuzz::Verdict Replay(const std::string& bytes) {
    return xmlfuzz::ReadNativeFile(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

class KVXMLNativeFuzzCorpusTest : public ::testing::Test {
protected:
    void SetUp() override {
        mProgram = std::make_unique<scfuzz::SCFuzzProgram>();
        KVXMLUserDataCollection::Install();
    }
    void TearDown() override { mProgram.reset(); }

private:
    std::unique_ptr<scfuzz::SCFuzzProgram> mProgram;
};

TEST_F(KVXMLNativeFuzzCorpusTest, EverySeedIsReadOrRefusedWithoutAFault) {
    int seeds = 0;
    int read = 0;
    const std::filesystem::path folder =
        std::filesystem::path(KORVEL_TEST_DATA_DIR) / xmlfuzz::kNativeFileCorpus;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const scfuzz::Verdict verdict = Replay(ReadText(entry.path()));
        EXPECT_FALSE(scfuzz::IsFault(verdict)) << entry.path().filename() << ": " << scfuzz::NameOf(verdict);
        ++seeds;
        if (verdict == scfuzz::Verdict::kRead) ++read;
    }
    EXPECT_GT(seeds, 0);
    EXPECT_GT(read, 0) << "no seed reads whole";
}

// The program's own saves: new documents of both kinds, a few scenes of every common element,
// the opening of the reference screenplay, the stored reference file and a file with every
// feature element. They go to a scratch folder, or to KORVEL_FUZZ_SEED_FOLDER when it is set (to
// refresh the checked-in corpus: tests/xml/data). Each reads whole.
TEST_F(KVXMLNativeFuzzCorpusTest, TheProgramsOwnSavesReadWhole) {
    const kvtest::TempDir scratch;
    const char* wanted = std::getenv("KORVEL_FUZZ_SEED_FOLDER");
    const std::filesystem::path folder =
        (wanted ? std::filesystem::path(wanted) : scratch.Path()) / xmlfuzz::kNativeFileCorpus;
    std::filesystem::create_directories(folder);
    {
        KVSPDocument document(nullptr);
        WriteText(folder / "new-script.kvx", KVFolioXMLFile::GetXMLString(document));
        scfuzz::FillSeedScript(*document.GetScript());
        WriteText(folder / "scenes.kvx", KVFolioXMLFile::GetXMLString(document));
    }
    {
        KVSPDocument document(nullptr);
        ScriptTesting::FillParagraphs(*document.GetScript(), ScriptTesting::ReferenceScriptParagraphs(6));
        WriteText(folder / "reference-six-scenes.kvx", KVFolioXMLFile::GetXMLString(document));
    }
    {
        KVRTDocument document(nullptr);
        WriteText(folder / "new-text.kvx", KVFolioXMLFile::GetXMLString(document));
        document.GetText()->InsertTextAt(KVString("A letter.\rSecond paragraph.\r"), KVRangeSpec(0));
        WriteText(folder / "text.kvx", KVFolioXMLFile::GetXMLString(document));
    }
    WriteText(folder / "reference-opening.kvx", ReadText(KORVEL_TEST_DATA_DIR "/reference-opening.kvx"));
    const std::string features = xmltest::EveryFeatureChildren();
    ASSERT_FALSE(features.empty());
    const std::optional<std::string> everyFeature = xmlfuzz::OpenAndSave(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Korvel Version=\"4\" DocumentType=\"Script\" "
        "Template=\"No\">" +
        features + "</Korvel>\n");
    ASSERT_TRUE(everyFeature.has_value());
    WriteText(folder / "every-feature.kvx", *everyFeature);
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string bytes = ReadText(entry.path());
        EXPECT_LE(bytes.size(), xmlfuzz::kMaxInput) << entry.path().filename();
        EXPECT_EQ(scfuzz::Verdict::kRead, Replay(bytes)) << entry.path().filename();
        ++seeds;
    }
    EXPECT_EQ(7, seeds);
}

}  // namespace

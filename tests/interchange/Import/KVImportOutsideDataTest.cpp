// Outside data through every importer: seeded random bytes, cut and damaged fixtures never crash
// an importer, and each one either reads its file to the end or stops short of it.
#include <gtest/gtest.h>

#include <random>

#include "Common/Text/KVRangeSpec.h"
#include "interchange/Import/KVFileConverterImportObject.h"
#include "interchange/Import/KVTextCleaner.h"
#include "interchange/Import/KVTextImportObject.h"
#include "tests/interchange/support/ICFixture.h"

namespace {

using InterchangeTesting::ICFixture;

class KVImportOutsideDataTest : public ICFixture {
protected:
    template <typename Importer>
    void Run(const std::string& bytes) {
        mText->SetText(KVString(""), KVRangeSpec(0, mText->GetTextLength()));
        KVMemObject block = BlockOf(bytes);
        KVIStream stream(block);
        Importer importer(mText, &stream, "Outside.txt");
        importer.RunImport();
        // The text importers read every file to its end; the converter may refuse one.
        if (!std::is_same_v<Importer, KVFileConverterImportObject>) {
            EXPECT_TRUE(importer.IsComplete());
        }
    }
};

TEST_F(KVImportOutsideDataTest, SeededRandomAndCutInputsNeverCrashAnImporter) {
    std::mt19937 random(20270102);
    static const char kFixture[] =
        "FCF2\0\0\0\x01\0\0\0\0\0\0\0\0\0\0\0\0FTXT\0\0\0\x08\0\0\0\x05Hi.\rFTXT\0\0\0\x07\0\0\0\x03"
        "BOB12 INT. HOUSE - DAY 12\r\n\r\nANNA\r\n(beat)\r\nHello.\r\n";
    const std::string fixture(kFixture, sizeof kFixture - 1);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        std::string bytes = fixture.substr(0, random() % (fixture.size() + 1));
        const int changes = static_cast<int>(random() % 8);
        for (int k = 0; k < changes && !bytes.empty(); ++k)
            bytes[random() % bytes.size()] = static_cast<char>(random());
        const std::size_t noise = random() % 3000;
        for (std::size_t k = 0; k < noise; ++k)
            bytes += static_cast<char>(random() % 4 ? random() % 128 : random());
        Run<KVFileConverterImportObject>(bytes);
        Run<KVTextImportObject>(bytes);
        Run<KVTextCleaner>(bytes);
    }
}

}  // namespace

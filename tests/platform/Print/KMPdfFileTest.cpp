/*
 * Checks that a PDF comes out byte for byte the same however many workers deflate its streams,
 * that a failed or abandoned file leaves nothing wrong on disk, and that the deflater queue keeps
 * its order. Files are generated from a seed, so two runs with one seed make the same calls in the
 * same order and can be compared directly. The worker count is a static setting of KMPdfFile, so a
 * scope object sets it before a file is opened.
 */
#include "platform/Print/Pdf/KMPdfFile.h"

#include <libdeflate.h>

#include <QFile>

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/Print/Pdf/KMPdfDeflaters.h"
#include "tests/support/KVTestSupport.h"

namespace {

// A file that can't be opened reads as an empty string, the same as an empty file. A caller
// comparing two results has to rule out empty first, or two failed reads would count as equal.
std::string ReadAll(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

// The deflate workers for the files opened while it lives; the default is put back after.
class DeflateWorkersScope {
public:
    explicit DeflateWorkersScope(int workers) { KMPdfFile::SetDeflateWorkers(workers); }
    // Puts back -1, not the count that was set before. Nested scopes would therefore lose the
    // outer count when the inner one ends.
    ~DeflateWorkersScope() { KMPdfFile::SetDeflateWorkers(-1); }
    DeflateWorkersScope(const DeflateWorkersScope&) = delete;
    DeflateWorkersScope& operator=(const DeflateWorkersScope&) = delete;
};

// Text like a page's content: operators and numbers, repeated with variations, some streams
// empty and some far larger than a page.
std::string ContentOf(std::mt19937& random) {
    // Kind 0 gives an empty stream, kind 9 gives 40000 lines, and the other eight give 0 to 399
    // lines.
    const int kind = static_cast<int>(random() % 10);
    if (kind == 0) return {};
    const int lines = kind == 9 ? 40000 : static_cast<int>(random() % 400);
    std::string text;
    for (int i = 0; i < lines; ++i) {
        const unsigned x = random() % 612;  // drawn one by one: argument order is the compiler's
        text += std::to_string(x) + " " + std::to_string(random() % 792) + " Td [(";
        // Every byte value can occur here, zero and unbalanced parentheses included, so the text
        // has to be carried by its length.
        for (unsigned n = random() % 30; n > 0; --n) text.push_back(static_cast<char>(random() % 256));
        text += ")]TJ\n";
    }
    return text;
}

// Writes a file of the seed's objects: streams deflated and plain, objects between them, some
// written before the objects reserved earlier; false when Finish failed.
bool WriteSeededFile(const std::string& path, unsigned seed) {
    // The standard fixes the number sequence of mt19937 for a seed, and the draws are reduced with
    // % rather than a library distribution, whose results may differ between libraries.
    std::mt19937 random(seed);
    KMPdfFile file(QString::fromStdString(path));
    if (!file.Open()) return false;
    const int catalog = file.Reserve();
    const int info = file.Reserve();
    std::vector<int> later;
    const int objects = 20 + static_cast<int>(random() % 60);
    for (int i = 0; i < objects; ++i) {
        const int number = file.Reserve();
        // The content is drawn from the same generator as the choice of case, so one extra draw
        // anywhere changes every object after it.
        switch (random() % 4) {
            case 0:
                file.WriteObject(number, "<</Type/Page/N " + std::to_string(i) + ">>");
                break;
            case 1:
                file.WriteStream(number, "/Subtype/Plain", ContentOf(random), KMPdfFile::Compression::kNone);
                break;
            case 2:
                // The number is taken now but written after the loop. If 5 lands here and 6 is
                // written at once, object 6 is written before object 5.
                later.push_back(number);
                break;
            default:
                file.WriteStream(number, "", ContentOf(random), KMPdfFile::Compression::kFlate);
                break;
        }
    }
    for (const int number : later)
        file.WriteStream(number, "", ContentOf(random), KMPdfFile::Compression::kFlate);
    // Reserved first and written last. With these two, every reserved number has been written
    // exactly once before Finish.
    file.WriteObject(catalog, "<</Type/Catalog>>");
    file.WriteObject(info, "<<>>");
    return file.Finish(catalog, info);
}

TEST(KMPdfFile, TheBytesAreTheSameWhateverTheDeflateWorkers) {
    kvtest::TempDir temp;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::string alone;
        {
            const DeflateWorkersScope workers(0);
            ASSERT_TRUE(WriteSeededFile(temp.File("alone.pdf"), seed)) << "seed " << seed;
            alone = ReadAll(temp.File("alone.pdf"));
        }
        // Stops here if the reference could not be read; otherwise the comparisons below could
        // match empty against empty.
        ASSERT_FALSE(alone.empty());
        for (const int count : {1, 2, 3, 7}) {
            const DeflateWorkersScope workers(count);
            const std::string path = temp.File("workers.pdf");
            ASSERT_TRUE(WriteSeededFile(path, seed)) << "seed " << seed << ", " << count << " workers";
            EXPECT_EQ(alone, ReadAll(path)) << "seed " << seed << ", " << count << " workers";
        }
    }
}

TEST(KMPdfFile, AFileAbandonedWhileStreamsAreDeflatedLeavesTheOneThereWhole) {
    kvtest::TempDir temp;
    const std::string path = temp.File("kept.pdf");
    ASSERT_TRUE(WriteSeededFile(path, 5));
    const std::string good = ReadAll(path);
    // Set only after the good file is written, so the two workers serve the file that is abandoned
    // below.
    const DeflateWorkersScope workers(2);
    {
        KMPdfFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.Open());
        std::mt19937 random(9);
        // Finish is not called: the file object is destroyed at the closing brace, when some of
        // the thirty streams may still be waiting.
        for (int i = 0; i < 30; ++i)
            file.WriteStream(file.Reserve(), "", ContentOf(random), KMPdfFile::Compression::kFlate);
    }
    EXPECT_EQ(good, ReadAll(path));
    // The one entry is the kept file; a temporary file left behind by the abandoned write would
    // make it two.
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(temp.Path()), {}));
}

TEST(KMPdfFile, AnObjectWrittenTwiceBehindDeflatedStreamsFailsTheFile) {
    kvtest::TempDir temp;
    const std::string path = temp.File("twice.pdf");
    for (const int count : {0, 2}) {
        const DeflateWorkersScope workers(count);
        KMPdfFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.Open());
        const int catalog = file.Reserve();
        const int info = file.Reserve();
        const int page = file.Reserve();
        file.WriteStream(page, "", std::string(5000, 'x'), KMPdfFile::Compression::kFlate);
        // The second write of the same number is the only mistake in this file, since the catalog
        // and info objects are written properly. The failure is looked for in Finish, not at this
        // call.
        file.WriteObject(page, "<<>>");
        file.WriteObject(catalog, "<</Type/Catalog>>");
        file.WriteObject(info, "<<>>");
        EXPECT_FALSE(file.Finish(catalog, info)) << count << " workers";
        // Both rounds use the same path, so the first must leave no file for the second check to
        // mean anything.
        EXPECT_FALSE(std::filesystem::exists(path)) << count << " workers";
    }
}

TEST(KMPdfDeflaters, StreamsComeBackInTheOrderTheyWentIn) {
    KMPdfDeflaters deflaters(3, 1);
    std::mt19937 random(3);
    std::vector<std::string> given;
    for (int i = 0; i < 50; ++i) {
        given.push_back(ContentOf(random));
        // All fifty go in before one is taken out. Their sizes differ widely, so a short stream
        // may be done before a long one submitted earlier.
        deflaters.Submit(given.back());
    }
    const std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> compressor(
        libdeflate_alloc_compressor(1), libdeflate_free_compressor);
    for (const std::string& data : given) {
        std::string taken;
        std::string expected;
        ASSERT_TRUE(deflaters.TakeOldest(&taken));
        // The expected bytes come from deflating the same data here at level 1, so a swapped pair
        // or a different level would show up as a mismatch.
        ASSERT_TRUE(KMPdfDeflaters::Deflate(compressor.get(), data, &expected));
        EXPECT_EQ(expected, taken);
    }
    EXPECT_EQ(0u, deflaters.GetPending());
    std::string none;
    // With the queue empty, TakeOldest has to return false instead of waiting for a stream that
    // will not come.
    EXPECT_FALSE(deflaters.TakeOldest(&none));
}

}  // namespace

/*
 * Saves an engine document into a memory block and loads it into a second document, which must
 * then hold the same text. A block with other content is refused with an error code, and the
 * document keeps its text. Each test makes its own block and disposes of it at the end.
 */
#include "FolioText/Utils/KVEngineDocumentMemory.h"

#include "FolioText/Utils/KVTextEngineStart.h"
#include "tests/FolioText/support/FTUtilsFixture.h"

#include <string>

namespace {

using FolioTesting::FTUtilsFixture;

class KVEngineDocumentMemoryTest : public FTUtilsFixture {
protected:
    // Passes the length explicitly, so a zero byte within the string does not end the data.
    TextEngine::MemoryRef NewBytes(const std::string& bytes) {
        return TextEngine::NewMemoryFromBytes(KVFolioUtils::TextEngineMemory(), bytes.data(), 1,
                                              static_cast<std::int64_t>(bytes.size()));
    }
};

TEST_F(KVEngineDocumentMemoryTest, SavedDocumentLoadsIntoAnother) {
    SetText(Doc(), u"INT. HOUSE - DAY\rShe waits.");
    TextEngine::MemoryRef block = NewBytes("");
    ASSERT_EQ(KVFolioUtils::SaveDocumentToMemory(Doc(), block), 0);
    // The first 12 characters are copied into a string while the block is locked, and the lock is
    // given back before the load.
    EXPECT_EQ(std::string(static_cast<const char*>(TextEngine::LockMemory(block)), 12), "FFFF00000006");
    TextEngine::UnlockMemory(block);

    TextEngine::MemoryRef copy = NewDoc();
    ASSERT_EQ(KVFolioUtils::LoadDocumentFromMemory(copy, block), 0);
    EXPECT_EQ(TextOf(copy), u"INT. HOUSE - DAY\rShe waits.");
    TextEngine::DisposeMemory(block);
}

// Loading a block that held no engine stream used to fail only after mangling the text.
TEST_F(KVEngineDocumentMemoryTest, ABlockThatIsNoDocumentFailsAndKeepsTheText) {
    SetText(Doc(), u"kept");
    TextEngine::MemoryRef block = NewBytes("not an engine document at all");
    EXPECT_EQ(KVFolioUtils::LoadDocumentFromMemory(Doc(), block), 769);
    EXPECT_EQ(TextOf(Doc()), u"kept");
    TextEngine::DisposeMemory(block);
}

}  // namespace

// The data-file signatures come from the application object, asked once.
#include <gtest/gtest.h>

#include <memory>

#include "Common/App/KVApp.h"
#include "Common/Streams/KVIDataStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVODataStream.h"
#include "tests/Common/Streams/KVStreamTestSupport.h"

namespace {

// An application that counts how often it is asked for the signatures.
class SignatureApp : public KVApp {
public:
    std::string GetDefaultFontName() override { return {}; }
    std::string GetVersion() override { return "11"; }
    bool UsesStaticMenuTitles() override { return false; }
    std::uint32_t GetStreamMagic() override {
        ++asked;
        return 0xA7A7A7A7u;
    }
    std::uint32_t GetLegacyStreamMagic() override {
        ++asked;
        return 0xA7999999u;
    }
    bool IsCommandDisabled(std::int32_t) override { return false; }
    std::shared_ptr<KVDocument> GetActiveDocument() override { return nullptr; }
    KVDocument* GetActiveDocumentPtr() override { return nullptr; }
    bool OpenFileSpec(const KVFileSpec&) override { return false; }

    int asked = 0;
};

}  // namespace

TEST(DataStreamSignature, AskedOfTheApplicationOnceAndKept) {
    SignatureApp app;
    KVApp::SetApp(&app);
    KVMemObject block;
    {
        KVODataStream out(block);
        out.Clear();
    }
    KVIDataStream in(block);
    EXPECT_TRUE(in.HasLegacySignature());
    EXPECT_EQ(2, app.asked);
    KVApp::SetApp(nullptr);
    EXPECT_EQ(0xA7999999u, KVODataStream::GetLegacySignature());
}

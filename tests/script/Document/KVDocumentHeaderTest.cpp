// Tests of the header record every kind of native document stream begins with.
#include "script/Document/KVDocumentHeader.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "script/Document/KVRTDocumentHeader.h"
#include "script/Document/KVSPDocumentHeader.h"
#include "tests/script/support/SCDocumentHeaders.h"
#include "tests/support/KVStreamBytes.h"
#include "tests/support/KVTestSupport.h"

namespace {

struct HeaderCase {
    const char* name;
    std::function<std::unique_ptr<KVDocumentHeader>(bool isTemplate)> make;
    const char* productLine;
    std::int32_t kind;
    std::int32_t version;  // the format and the oldest reader version
};

const HeaderCase kCases[] = {
    {"base", [](bool t) { return std::make_unique<KVDocumentHeader>(t); }, "", 0, 0},
    {"screenplay", [](bool t) { return std::make_unique<KVSPDocumentHeader>(t); }, "Korvel", 1, 500},
    {"rich text", [](bool t) { return std::make_unique<KVRTDocumentHeader>(t); }, "Korvel", 2, 500},
};

// The values a header writes, read back into a plain header.
struct Written {
    std::string company, product;
    bool isTemplate;
    std::int32_t kind, version, oldest;
};

Written WrittenBy(KVDocumentHeader& header) {
    KVDocumentHeader back;
    kvtest::ReadFields(kvtest::FieldsOf(header), back);
    return {back.GetCompanyLine(), back.GetProductLine(),   back.IsTemplate(),
            back.GetKind(),        back.GetFormatVersion(), back.GetOldestReaderVersion()};
}

// Whatever a header holds, it writes the values of its class and its template flag.
TEST(KVDocumentHeaderTest, WritingGivesTheValuesOfTheClassAndTheTemplateFlag) {
    for (const HeaderCase& c : kCases) {
        for (const bool isTemplate : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (isTemplate ? ", template" : ""));
            std::unique_ptr<KVDocumentHeader> header = c.make(isTemplate);
            Written written = WrittenBy(*header);
            EXPECT_EQ(written.company, KVDocumentHeader::kCompanyLine);
            EXPECT_EQ(written.product, c.productLine);
            EXPECT_EQ(written.isTemplate, isTemplate);
            EXPECT_EQ(written.kind, c.kind);
            EXPECT_EQ(written.version, c.version);
            EXPECT_EQ(written.oldest, c.version);

            // Another kind's values read into it, and a template flag of false.
            ScriptTesting::ForeignHeader foreign(7, 900, 800);
            kvtest::ReadFields(kvtest::FieldsOf(foreign), *header);
            ASSERT_EQ(header->GetKind(), 7);
            written = WrittenBy(*header);
            EXPECT_EQ(written.product, c.productLine);
            EXPECT_FALSE(written.isTemplate);
            EXPECT_EQ(written.kind, c.kind);
            EXPECT_EQ(written.version, c.version);
        }
    }
}

}  // namespace

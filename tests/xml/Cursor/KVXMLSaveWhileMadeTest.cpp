// A document saved while it is made: the bytes handed (the first streamed element's while it is
// printed) are those of the whole document saved afterwards, whatever changed on the way, and a
// large element's bytes go before the document is whole.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Cursor/detail/KVTreeXML.h"

namespace {

// What a maker notes while it makes the document: how many bytes the output held then.
struct Output {
    std::string bytes;
    int restarts = 0;
    std::size_t heldAfterStreamed = 0;
};

using Make = std::function<void(KVXML&, Output&)>;

// A streamed element of about `paragraphs` × 90 bytes (many steps of the early hand-off when
// large); `failAt` paragraphs in, it throws.
void WriteContent(KVXML& document, int paragraphs, int failAt = -1) {
    document.WriteStreamedChild("Content", [&](KVXML& content) {
        for (int i = 0; i < paragraphs; ++i) {
            if (i == failAt) throw std::runtime_error("the element failed");
            content.CreateChild("Paragraph");
            content.SetAttribute("Type", i % 3 == 0 ? "Action" : "Dialogue");
            content.CreateChild("Text");
            content.AddText("Line " + std::to_string(i) + " & a text < long enough to count");
            content.MoveToParent();
            content.MoveToParent();
        }
    });
}

void WriteHeader(KVXML& document) {
    document.CreateDocument("Korvel");
    document.SetIntAttribute("Version", 4);
    document.CreateChild("Before");
    document.AddText("text");
    document.MoveToParent();
}

void WriteAfter(KVXML& document) {
    document.CreateChild("After");
    document.SetAttribute("Name", "x");
    document.MoveToParent();
}

// Bytes a kept block repeats (large enough to go by reference), kept below one element and
// appended below two.
void AppendKeptTwice(KVXML& content) {
    std::unique_ptr<KVXMLKeptChildren> kept;
    for (int i = 0; i < 2; ++i) {
        content.CreateChild("Arc");
        if (!kept)
            kept = content.KeepChildren([](KVXML& into) {
                for (int j = 0; j < 500; ++j) into.AddPlainTextChild("Beat", "a kept beat's text, repeated");
            });
        ASSERT_TRUE(kept && content.AppendKept(*kept));
        content.MoveToParent();
    }
}

struct MadeCase {
    const char* name;
    Make make;
    // Whether the document changed before its streamed element's bytes once they were handed.
    bool restarts;
    // Whether element bytes went before the make ended.
    bool early;
};

const MadeCase kCases[] = {
    {"large element between siblings",
     [](KVXML& x, Output& out) {
         WriteHeader(x);
         WriteContent(x, 12000);
         out.heldAfterStreamed = out.bytes.size();
         WriteAfter(x);
     },
     false, true},
    {"small element",
     [](KVXML& x, Output& out) {
         WriteHeader(x);
         WriteContent(x, 3);
         out.heldAfterStreamed = out.bytes.size();
         WriteAfter(x);
     },
     false, false},
    {"element with kept blocks by reference",
     [](KVXML& x, Output& out) {
         WriteHeader(x);
         x.WriteStreamedChild("Content", [](KVXML& content) {
             for (int i = 0; i < 40; ++i) AppendKeptTwice(content);
         });
         out.heldAfterStreamed = out.bytes.size();
         WriteAfter(x);
     },
     false, true},
    {"element deeper down, a second streamed element after it",
     [](KVXML& x, Output& out) {
         WriteHeader(x);
         x.CreateChild("Folder");
         x.SetAttribute("Kind", "deep");
         WriteContent(x, 6000);
         out.heldAfterStreamed = out.bytes.size();
         x.WriteStreamedChild("Second", [](KVXML& second) { second.AddPlainTextChild("Item", "one"); });
         x.MoveToParent();
         WriteAfter(x);
     },
     false, true},
    {"root attribute set after the element",
     [](KVXML& x, Output& out) {
         WriteHeader(x);
         WriteContent(x, 6000);
         out.heldAfterStreamed = out.bytes.size();
         x.SetCurrentNode(x.GetRootNode());
         x.SetAttribute("Late", "yes");
         WriteAfter(x);
     },
     true, true},
    {"sibling before changed after the element",
     [](KVXML& x, Output& out) {
         WriteHeader(x);
         WriteContent(x, 6000);
         out.heldAfterStreamed = out.bytes.size();
         x.SetCurrentNode(x.GetRootNode());
         ASSERT_TRUE(x.MoveToChild("Before"));
         x.CreateChild("Inside");
         x.SetCurrentNode(x.GetRootNode());
         WriteAfter(x);
     },
     true, true},
    {"failed element the maker went past",
     [](KVXML& x, Output& out) {
         WriteHeader(x);
         try {
             WriteContent(x, 6000, 5000);
         } catch (const std::runtime_error&) {
         }
         out.heldAfterStreamed = out.bytes.size();
         WriteContent(x, 10);
         WriteAfter(x);
     },
     true, true},
};

class SaveWhileMadeTest : public ::testing::TestWithParam<MadeCase> {};

TEST_P(SaveWhileMadeTest, HandsTheWholeDocumentsBytes) {
    const MadeCase& c = GetParam();
    KVXMLFactory::GetInstance().CleanText("");
    Output fresh;
    KVTreeXML afterwards;
    c.make(afterwards, fresh);
    const std::string expected = afterwards.SaveToString();

    Output out;
    KVTreeXML tree;
    tree.SaveWhileMade([&] { c.make(tree, out); },
                       [&tree](const KVXML::PieceSink& piece) { tree.SaveInPieces(piece); },
                       [&out](std::string_view bytes) { out.bytes += bytes; },
                       [&out] {
                           out.bytes.clear();
                           ++out.restarts;
                       });
    EXPECT_EQ(out.bytes, expected);
    EXPECT_EQ(out.restarts, c.restarts ? 1 : 0);
    // Only the bytes before the element went before the element began (the declaration and
    // more); a large element's own went while it was printed.
    const std::size_t before = expected.find("<Content");
    ASSERT_NE(before, std::string::npos);
    if (c.early) {
        EXPECT_GT(out.heldAfterStreamed, before + 200000);
    } else {
        EXPECT_LE(out.heldAfterStreamed, before);
    }
    // The saved document is the one made: saving it again gives the same bytes.
    EXPECT_EQ(tree.SaveToString(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveWhileMadeTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MadeCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// A failure inside the make goes to the caller, after the bytes handed by then; a failing output
// stops the make.
TEST(SaveWhileMadeFailureTest, FailuresReachTheCaller) {
    KVTreeXML tree;
    std::string bytes;
    const auto save = [](KVXML& document) {
        return [&document](const KVXML::PieceSink& piece) { document.SaveInPieces(piece); };
    };
    EXPECT_THROW(tree.SaveWhileMade(
                     [&] {
                         WriteHeader(tree);
                         WriteContent(tree, 6000, 5000);
                     },
                     save(tree), [&bytes](std::string_view piece) { bytes += piece; }, [] {}),
                 std::runtime_error);
    EXPECT_GT(bytes.size(), 200000u);

    KVTreeXML other;
    int handed = 0;
    EXPECT_THROW(other.SaveWhileMade(
                     [&] {
                         WriteHeader(other);
                         WriteContent(other, 12000);
                         ADD_FAILURE() << "the make went on after its output failed";
                     },
                     save(other),
                     [&handed](std::string_view) {
                         if (++handed == 3) throw std::runtime_error("the disk is full");
                     },
                     [] {}),
                 std::runtime_error);
    // The document is as the make left it: saved again, it hands its own bytes.
    std::string later;
    other.SaveInPieces([&later](std::string_view piece) { later += piece; });
    EXPECT_EQ(later, other.SaveToString());
}

// A document that streams nothing of its own (the default) makes, then saves in pieces.
TEST(SaveWhileMadeFailureTest, DocumentsOfTheFactorySaveTheSameBytes) {
    std::unique_ptr<KVXML> document = KVXMLFactory::GetInstance().CreateXML();
    std::string bytes;
    Output ignored;
    document->SaveWhileMade([&] { kCases[0].make(*document, ignored); },
                            [&document](const KVXML::PieceSink& piece) { document->SaveInPieces(piece); },
                            [&bytes](std::string_view piece) { bytes += piece; }, [] {});
    EXPECT_EQ(bytes, document->SaveToString());
}

}  // namespace

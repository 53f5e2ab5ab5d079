// A streamed element against the same element built in the tree: the same building calls give
// the same bytes, whether made one by one, appended as kept children or copied from a tree, and
// a streamed element that fails leaves the tree as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Common/Core/KVException.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Cursor/detail/KVTreeXML.h"

namespace {

using Build = std::function<void(KVXML&)>;

// How Written makes and prints the element.
enum class Made { kInTree, kStreamed, kStreamedInPieces, kStreamedInSharedPieces };

// A piece handed with its keeper (null when it had none): a copy of its bytes as handed, and where
// they lie (to be read only while the keeper is held).
struct SharedPiece {
    std::string copy;
    std::string_view bytes;
    std::shared_ptr<const void> keeper;
};

// The document with the element built by `build` under its root, after a sibling before it and
// with one after it, in the tree or streamed, printed whole or in pieces (joined here); `pieces`
// (may be null) gets the pieces, `shared` (may be null) the shared pieces as handed.
std::string Written(const Build& build, Made made, std::vector<std::string>* pieces = nullptr,
                    std::vector<SharedPiece>* shared = nullptr) {
    const bool streamed = made != Made::kInTree;
    KVXMLFactory::GetInstance().CleanText("");
    KVTreeXML tree;
    tree.CreateDocument("Korvel");
    tree.SetAttribute("Version", "4");
    tree.CreateChild("Before");
    tree.AddText("text");
    tree.MoveToParent();
    if (streamed) {
        tree.WriteStreamedChild("Content", build);
    } else {
        tree.CreateChild("Content");
        build(tree);
        // Elements the build left open end with it.
        tree.SetCurrentNode(tree.GetRootNode());
    }
    tree.CreateChild("After");
    tree.MoveToParent();
    std::string joined;
    if (made == Made::kStreamedInSharedPieces) {
        tree.SaveInSharedPieces([&](std::string_view piece, const std::shared_ptr<const void>& keeper) {
            joined += piece;
            if (shared) shared->push_back({std::string(piece), piece, keeper});
        });
        return joined;
    }
    if (made != Made::kStreamedInPieces) return tree.SaveToString();
    tree.SaveInPieces([&](std::string_view piece) {
        joined += piece;
        if (pieces) pieces->emplace_back(piece);
    });
    return joined;
}

std::string Written(const Build& build, bool streamed) {
    return Written(build, streamed ? Made::kStreamed : Made::kInTree);
}

struct StreamCase {
    const char* name;
    Build build;
};

// What a paragraph writes below an arc beat, kept and appended twice where the document keeps
// children, else written twice.
void AppendArcTwice(KVXML& x) {
    const Build arc = [](KVXML& into) {
        into.CreateChild("Paragraph");
        into.SetAttribute("Alignment", "Left");
        into.CreateChild("Text");
        into.SetAttribute("Font", "Arial");
        into.MoveToParent();
        into.MoveToParent();
        into.CreateChild("Paragraph");
        into.MoveToParent();
    };
    std::unique_ptr<KVXMLKeptChildren> kept = x.KeepChildren(arc);
    for (int i = 0; i < 2; ++i) {
        x.CreateChild("CharacterArcBeat");
        x.SetAttribute("Name", "ANNA");
        if (kept && x.AppendKept(*kept)) {
            x.MoveToParent();
            continue;
        }
        // Not kept at this depth (or by a tree): a tree's copy, as the arc beats were written.
        std::unique_ptr<KVXML> copy = KVXMLFactory::GetInstance().CreateXML();
        copy->CreateDocument("root");
        arc(*copy);
        copy->MoveToFirstChild();
        do {
            if (copy->GetNodeType() == KVXML::kElementNode) x.AppendCopyOf(*copy);
        } while (copy->MoveToNextSibling());
        x.MoveToParent();
    }
}

const StreamCase kStreamCases[] = {
    {"an empty element", [](KVXML&) {}},
    {"attributes set out of order and again",
     [](KVXML& x) {
         x.SetAttribute("Zeta", "1");
         x.SetAttribute("Alpha", "2");
         x.SetIntAttribute("Alpha", 3);
         x.SetAttribute("Beta", "quote \" amp & lt < tab \t lf \n cr \r");
         x.RemoveAttribute("Zeta");
     }},
    {"numbers, negative and long, and texts set over numbers and numbers over texts",
     [](KVXML& x) {
         x.SetIntAttribute("Left", -2147483647 - 1);
         x.SetLongAttribute("Size", 9223372036854775807L);
         x.SetIntAttribute("Quote", 1);
         x.SetAttribute("Quote", "\"&<\t");
         x.SetAttribute("Count", "a & b");
         x.SetIntAttribute("Count", 0);
         x.SetPlainAttribute("Id", "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0");
         x.SetPlainAttribute("Zoom", "1.250");
         x.SetAttribute("Zoom", "a < b");
         x.CreateChild("Item");
         x.SetPlainAttribute("Origin", "-3,40");
         x.SetIntAttribute("Top", 5);
         x.MoveToParent();
     }},
    {"paragraphs with runs, empty runs and texts",
     [](KVXML& x) {
         for (int i = 0; i < 3; ++i) {
             x.CreateChild("Paragraph");
             x.SetAttribute("Type", "Action");
             x.CreateChild("Text");
             x.SetAttribute("Font", "Arial");
             if (i != 1) x.AddText("amp & lt < gt > quote \" end");
             x.MoveToParent();
             x.CreateChild("Text");
             x.MoveToParent();
             x.MoveToParent();
         }
     }},
    {"mixed content, empty texts and texts of white space",
     [](KVXML& x) {
         x.AddText("lead ");
         x.CreateChild("B");
         x.AddText("bold");
         x.MoveToParent();
         x.AddText("");
         x.AddText("\n    ");
         x.CreateChild("After");
         x.AddText("  ");
         x.MoveToParent();
         x.AddText("\n  \n");
         x.CreateChild("Last");
         x.AddText("\n");
         x.MoveToParent();
         x.AddText("tail");
     }},
    {"characters outside ASCII and some XML does not allow",
     [](KVXML& x) {
         x.SetAttribute("Value", "caf\xC3\xA9 \xF0\x9F\x98\x80 form\ffeed");
         x.CreateChild("T");
         x.AddText("na\xC3\xAFve\x01 \xE2\x80\x94 dash");
     }},
    {"a copy of a tree's node and of a tree document",
     [](KVXML& x) {
         KVTreeXML source;
         source.CreateDocument("Item");
         source.SetAttribute("Kind", "kept");
         source.CreateChild("Paragraph");
         source.AddText("beat");
         x.AppendCopyOf(source);
         source.SetCurrentNode(source.GetRootNode());
         source.MoveToParent();
         x.CreateChild("Inner");
         x.AppendCopyOf(source);
     }},
    {"kept children appended twice", AppendArcTwice},
    {"kept children inside a deeper element",
     [](KVXML& x) {
         x.CreateChild("Paragraph");
         x.CreateChild("SceneProperties");
         x.CreateChild("SceneArcBeats");
         AppendArcTwice(x);
     }},
    {"flat elements of plain attributes only, with all their values, fewer or none, among others and after "
     "texts",
     [](KVXML& x) {
         static const std::string item = "Item", id = "Id", left = "Left", top = "Top";
         const KVXMLFlatElement::Attribute values[] = {
             {&id, "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0", true}, {&left, "-12", true}, {&top, "40", true}};
         x.SetIntAttribute("Count", 4);
         x.AddFlatChild({item, values});
         x.AddFlatChild({item, std::span(values, 1)});
         x.AddText("\n    ");
         x.AddFlatChild({item, {}});
         x.CreateChild("Board");
         x.SetAttribute("Type", "Beat");
         x.AddFlatChild({item, values});
         x.AddText("tail");
         x.MoveToParent();
         x.AddFlatChild({item, std::span(values, 2)});
     }},
    {"flat elements in kept children, kept twice",
     [](KVXML& x) {
         static const std::string item = "Item", idName = "Id";
         const KVXMLFlatElement::Attribute id[] = {{&idName, "7", true}};
         const Build cards = [&id](KVXML& into) {
             into.AddFlatChild({item, id});
             into.AddFlatChild({item, id});
         };
         for (int i = 0; i < 2; ++i) {
             std::unique_ptr<KVXMLKeptChildren> kept = x.KeepChildren(cards);
             x.CreateChild("Board");
             if (!kept || !x.AppendKept(*kept)) {
                 // Not kept (by a tree): the same as a tree's copy of each.
                 KVTreeXML copy;
                 copy.CreateDocument("root");
                 cards(copy);
                 copy.MoveToFirstChild();
                 do {
                     x.AppendCopyOf(copy);
                 } while (copy.MoveToNextSibling());
             }
             x.MoveToParent();
         }
     }},
    {"elements of one plain text, first, after texts and elements, empty, and kept",
     [](KVXML& x) {
         x.AddPlainTextChild("DefId", "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0");
         x.CreateChild("Tag");
         x.SetIntAttribute("Number", 7);
         x.AddPlainTextChild("DefId", "12");
         x.AddPlainTextChild("DefId", "");
         x.MoveToParent();
         x.AddText("\n    ");
         x.AddPlainTextChild("LinkedTo", "a-b");
         x.AddText("tail");
         x.AddPlainTextChild("LinkedTo", "+1.5");
         std::unique_ptr<KVXMLKeptChildren> kept =
             x.KeepChildren([](KVXML& into) { into.AddPlainTextChild("DefId", "kept"); });
         x.CreateChild("Tag");
         if (kept && x.AppendKept(*kept)) return;
         x.AddText("");
         x.AddPlainTextChild("DefId", "kept");
         x.AddText("");
     }},
    {"flat elements: plain and escaped values, characters to clean, with children, without, kept",
     [](KVXML& x) {
         static const std::string tag = "Tag", number = "Number", label = "Label", defId = "DefId";
         const std::string_view ids[] = {"0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0", "", "12"};
         const KVXMLFlatElement::Attribute attributes[] = {
             {&number, "7", true},
             {&label, "quote \" amp & lt < tab \t lf \n form\ffeed caf\xC3\xA9", false}};
         x.AddFlatChild({tag, attributes, &defId, ids});
         x.AddFlatChild({tag, std::span(attributes, 1), nullptr, {}});
         x.AddText("\n    ");
         x.AddFlatChild({tag, {}, &defId, {}});
         x.CreateChild("Inner");
         x.AddFlatChild({tag, std::span(attributes + 1, 1), &defId, std::span(ids, 1)});
         x.MoveToParent();
         x.AddText("tail");
         std::unique_ptr<KVXMLKeptChildren> kept = x.KeepChildren([&](KVXML& into) {
             into.AddFlatChild({tag, attributes, &defId, ids});
             into.AddFlatChild({tag, attributes, &defId, ids});
         });
         x.CreateChild("Kept");
         if (kept && x.AppendKept(*kept)) return;
         x.AddText("");
         x.AddFlatChild({tag, attributes, &defId, ids});
         x.AddText("");
         x.AddText("");
         x.AddFlatChild({tag, attributes, &defId, ids});
         x.AddText("");
     }},
    {"elements left open at the end",
     [](KVXML& x) {
         for (int i = 0; i < 5; ++i) {
             x.CreateChild("Level");
             x.SetIntAttribute("Depth", i);
             if (i % 2 == 0) x.AddText("t");
         }
     }},
};

class KVStreamXMLTest : public testing::TestWithParam<StreamCase> {};

TEST_P(KVStreamXMLTest, TheSameCallsGiveTheBytesOfTheTree) {
    EXPECT_EQ(Written(GetParam().build, false), Written(GetParam().build, true));
    EXPECT_EQ(Written(GetParam().build, false), Written(GetParam().build, Made::kStreamedInPieces));
    EXPECT_EQ(Written(GetParam().build, false), Written(GetParam().build, Made::kStreamedInSharedPieces));
}

// Printed in pieces, the streamed element's bytes are one piece of their own, between the bytes
// before and after it.
TEST(KVStreamXMLPiecesTest, AStreamedElementIsHandedOverAsItsOwnPiece) {
    const Build paragraph = [](KVXML& x) {
        x.CreateChild("Paragraph");
        x.AddText("words");
        x.MoveToParent();
    };
    std::vector<std::string> pieces;
    const std::string whole = Written(paragraph, Made::kStreamedInPieces, &pieces);
    ASSERT_EQ(3u, pieces.size()) << whole;
    EXPECT_EQ("<Content>\n    <Paragraph>words</Paragraph>\n  </Content>", pieces[1]);
    EXPECT_EQ(Written(paragraph, false), whole);
}

// Large kept children (a card's whole element) go to the output as pieces of their own, each time
// they are appended, kept inside kept children too; small ones are copied. The bytes are the
// tree's either way.
TEST(KVStreamXMLPiecesTest, LargeKeptChildrenAreHandedOverAsPiecesOfTheirOwn) {
    const std::string words(17 * 1024, 'w');
    const Build card = [&words](KVXML& into) {
        into.CreateChild("Card");
        into.SetAttribute("Id", "1");
        into.AddPlainTextChild("Title", words);
        into.MoveToParent();
    };
    const Build small = [](KVXML& into) { into.AddPlainTextChild("Small", "s"); };
    const Build build = [&](KVXML& x) {
        std::unique_ptr<KVXMLKeptChildren> kept = x.KeepChildren(card);
        std::unique_ptr<KVXMLKeptChildren> few = x.KeepChildren(small);
        if (!kept || !few) {
            // The tree keeps nothing: the same calls, written twice.
            for (int i = 0; i < 2; ++i) card(x), small(x);
            x.CreateChild("Board");
            card(x);
            x.MoveToParent();
            return;
        }
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(x.AppendKept(*kept));
            EXPECT_TRUE(x.AppendKept(*few));
        }
        // Kept children holding kept children.
        x.CreateChild("Board");
        std::unique_ptr<KVXMLKeptChildren> inner = x.KeepChildren(card);
        std::unique_ptr<KVXMLKeptChildren> outer =
            x.KeepChildren([&inner](KVXML& into) { EXPECT_TRUE(into.AppendKept(*inner)); });
        EXPECT_TRUE(x.AppendKept(*outer));
        x.MoveToParent();
    };
    std::vector<std::string> pieces;
    const std::string whole = Written(build, Made::kStreamedInPieces, &pieces);
    EXPECT_EQ(Written(build, false), whole);
    const auto isCard = [&words](const std::string& piece) {
        return piece.find(words) != std::string::npos && piece.find("<Small>") == std::string::npos &&
               piece.find("</Card>") + 7 == piece.size();
    };
    EXPECT_EQ(3, std::count_if(pieces.begin(), pieces.end(), isCard)) << whole;
    for (const std::string& piece : pieces) EXPECT_FALSE(piece.empty());
}

// Handed with their keepers, the streamed element's pieces and those of the large kept children
// in it stay as they were while their keepers are held: after the document, the kept children
// and the builder are gone and other documents were written in their place. Only the small
// texts between the streamed elements come without a keeper.
TEST(KVStreamXMLPiecesTest, KeptPiecesOutliveTheirDocumentUnchanged) {
    const std::string words(20 * 1024, 'w');
    std::unique_ptr<KVXMLKeptChildren> kept;
    const Build build = [&words, &kept](KVXML& x) {
        const Build card = [&words](KVXML& into) {
            into.CreateChild("Card");
            into.AddPlainTextChild("Title", words);
            into.MoveToParent();
        };
        // A tree keeps nothing: it writes the card itself.
        std::unique_ptr<KVXMLKeptChildren> made = x.KeepChildren(card);
        x.CreateChild("Fresh");
        x.AddText("printed in this save");
        x.MoveToParent();
        if (!made || !x.AppendKept(*made)) card(x);
        kept = std::move(made);
    };
    std::vector<SharedPiece> pieces;
    const std::string whole = Written(build, Made::kStreamedInSharedPieces, nullptr, &pieces);
    ASSERT_NE(nullptr, kept);
    std::string keptBytes;
    for (const SharedPiece& piece : pieces)
        if (piece.keeper) keptBytes += piece.copy;
    EXPECT_NE(std::string::npos, keptBytes.find(words));
    EXPECT_NE(std::string::npos, keptBytes.find("printed in this save"));
    EXPECT_EQ(std::string::npos, keptBytes.find("<Before>")) << "the tree's own bytes have no keeper";
    kept.reset();
    for (int again = 0; again < 4; ++again) Written(build, Made::kStreamed);
    EXPECT_EQ(Written(build, false), whole);
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i].keeper) {
            EXPECT_EQ(pieces[i].copy, pieces[i].bytes) << "piece " << i;
        }
}

INSTANTIATE_TEST_SUITE_P(Cases, KVStreamXMLTest, testing::ValuesIn(kStreamCases),
                         [](const testing::TestParamInfo<StreamCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

// Seeded random building calls (every attribute before an element's first child, as a streamed
// document takes them), in the tree and streamed.
TEST(KVStreamXMLRandomTest, RandomlyBuiltElementsGiveTheBytesOfTheTree) {
    static const char* const kNames[] = {"A", "B", "Name", "Zeta", "alpha", "Value", "x"};
    static const char* const kTexts[] = {"", " ", "\n  ", "plain", "a&b<c>d\"e'f", "\t\r\n", "caf\xC3\xA9"};
    for (unsigned seed = 1; seed <= 200; ++seed) {
        std::mt19937 random(seed);
        const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        std::vector<Build> steps;
        // Whether the element the calls stand on has a child yet, innermost last.
        std::vector<bool> hasChild{false};
        for (int i = 0; i < 80; ++i) {
            const char* name = kNames[pick(7)];
            const char* text = kTexts[pick(7)];
            switch (pick(5)) {
                case 0:
                    hasChild.back() = true;
                    hasChild.push_back(false);
                    steps.push_back([=](KVXML& x) { x.CreateChild(name); });
                    break;
                case 1:
                    hasChild.back() = true;
                    steps.push_back([=](KVXML& x) { x.AddText(text); });
                    break;
                case 2:
                    if (hasChild.back()) break;
                    steps.push_back([=](KVXML& x) { x.SetAttribute(name, text); });
                    break;
                case 3:
                    if (hasChild.back()) break;
                    steps.push_back([=](KVXML& x) { x.RemoveAttribute(name); });
                    break;
                default:
                    if (hasChild.size() == 1) break;
                    hasChild.pop_back();
                    steps.push_back([](KVXML& x) { x.MoveToParent(); });
                    break;
            }
        }
        const Build build = [&steps](KVXML& x) {
            for (const Build& step : steps) step(x);
        };
        ASSERT_EQ(Written(build, false), Written(build, true)) << "seed " << seed;
        ASSERT_EQ(Written(build, false), Written(build, Made::kStreamedInPieces)) << "seed " << seed;
        ASSERT_EQ(Written(build, false), Written(build, Made::kStreamedInSharedPieces)) << "seed " << seed;
    }
}

// A flat element's names are checked as CreateChild and SetAttribute check theirs, also after
// the same element was appended with good names.
TEST(KVStreamXMLNamesTest, AFlatElementWithANameThatIsNoXMLNameIsRefused) {
    static const std::string item = "Item", id = "Id", twoWords = "two words", first = "1st";
    const KVXMLFlatElement::Attribute good[] = {{&id, "1", true}};
    const KVXMLFlatElement::Attribute bad[] = {{&id, "1", true}, {&first, "2", true}};
    for (const bool streamed : {false, true}) {
        KVTreeXML tree;
        tree.CreateDocument("Korvel");
        const Build build = [&](KVXML& x) {
            x.AddFlatChild({item, good});
            EXPECT_THROW(x.AddFlatChild({twoWords, good}), KVException);
            EXPECT_THROW(x.AddFlatChild({item, bad}), KVException);
            EXPECT_NO_THROW(x.AddFlatChild({item, good}));
        };
        if (streamed) {
            tree.WriteStreamedChild("Content", build);
        } else {
            build(tree);
        }
    }
}

// Each place of a streamed start tag remembers the names it checked: a name that is no XML name is
// still refused there.
TEST(KVStreamXMLNamesTest, ABadAttributeNameIsRefusedWhereGoodOnesWereSetBefore) {
    KVTreeXML tree;
    tree.CreateDocument("Korvel");
    const Build build = [](KVXML& x) {
        for (int i = 0; i < 3; ++i) {
            x.CreateChild("A");
            x.SetAttribute("Name", "1");
            x.SetAttribute("Value", "2");
            x.MoveToParent();
            x.CreateChild("B");
            x.SetAttribute("Kind", "k");
            x.MoveToParent();
        }
        x.CreateChild("C");
        x.SetAttribute("Name", "1");
        x.SetAttribute("two words", "2");
    };
    EXPECT_THROW(tree.WriteStreamedChild("Content", build), KVException);
}

// Printed tags cannot change: an attribute after an element's first child is refused, and the
// tree keeps no part of the element that failed.
TEST(KVStreamXMLRandomTest, AnAttributeAfterAChildFailsAndTheTreeKeepsNoPartOfTheElement) {
    KVXMLFactory::GetInstance().CleanText("");
    KVTreeXML tree;
    tree.CreateDocument("Korvel");
    const std::string before = tree.SaveToString();
    EXPECT_THROW(tree.WriteStreamedChild("Content",
                                         [](KVXML& x) {
                                             x.CreateChild("Paragraph");
                                             x.MoveToParent();
                                             x.SetAttribute("Late", "1");
                                         }),
                 KVAssert);
    EXPECT_EQ(before, tree.SaveToString());
    EXPECT_FALSE(tree.MoveToChild("Content"));
}

// The streamed element stands in the tree as one element of its name, with its bytes.
TEST(KVStreamXMLRandomTest, AStreamedElementIsAnElementOfItsNameAndCopiesWithItsBytes) {
    KVXMLFactory::GetInstance().CleanText("");
    KVTreeXML tree;
    tree.CreateDocument("Korvel");
    tree.WriteStreamedChild("Content", [](KVXML& x) {
        EXPECT_EQ("Content", x.GetNodeName());
        x.CreateChild("Paragraph");
        x.AddText("words");
    });
    ASSERT_TRUE(tree.MoveToChild("Content"));
    EXPECT_EQ(KVXML::kElementNode, tree.GetNodeType());
    EXPECT_EQ("Content", tree.GetNodeName());
    const std::unique_ptr<KVXML> copy = tree.CopyCurrentNode();
    EXPECT_TRUE(copy->IsSameTree(*copy));
    EXPECT_NE(std::string::npos, copy->SaveToString().find("<Content>\n    <Paragraph>words</Paragraph>"));
}

}  // namespace

namespace {

// Children kept while one element is streamed are appended in a later document (the next save's)
// with the bytes written there afresh; at another depth they are refused and nothing is appended.
TEST(KVStreamXMLKeptTest, ChildrenKeptInOneDocumentAreAppendedInALaterOneAtTheSameDepth) {
    const Build body = [](KVXML& into) {
        into.CreateChild("Paragraph");
        into.SetAttribute("Alignment", "Left & right");
        into.CreateChild("Text");
        into.AddText("words <here>");
        into.MoveToParent();
        into.MoveToParent();
        into.CreateChild("Paragraph");
        into.MoveToParent();
    };
    const Build fresh = [&body](KVXML& x) {
        x.CreateChild("Item");
        body(x);
        x.MoveToParent();
    };
    std::unique_ptr<KVXMLKeptChildren> kept;
    Written(
        [&](KVXML& x) {
            x.CreateChild("Item");
            kept = x.KeepChildren(body);
            x.MoveToParent();
        },
        true);
    ASSERT_NE(nullptr, kept);
    const std::string appended = Written(
        [&](KVXML& x) {
            x.CreateChild("Item");
            EXPECT_TRUE(x.AppendKept(*kept));
            x.MoveToParent();
        },
        true);
    EXPECT_EQ(Written(fresh, true), appended);
    EXPECT_EQ(Written(fresh, false), appended);
    const Build deeper = [&kept](KVXML& x) {
        x.CreateChild("Item");
        x.CreateChild("Deeper");
        EXPECT_FALSE(x.AppendKept(*kept));
    };
    EXPECT_EQ(Written(deeper, false), Written(deeper, true));
}

}  // namespace

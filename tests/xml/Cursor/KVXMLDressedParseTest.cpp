// The one-pass parse of the program's open against the library's DOM over documents dressed as
// writers dress scripts: paragraphs of tagged runs with every format attribute, notes, scene data,
// list items and tag definitions, with references, sections, long values and white space in
// values; some damaged at a random place. Each gets the DOM's verdict, and when read the DOM's
// nodes and every attribute, listed in one pass as asked by name.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Common/Streams/KVMemObject.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Cursor/detail/KVXercesXML.h"

namespace {

// Gives the same text to KVXercesXML and, as a block, to the factory's OpenXML, and expects both
// to read it or both to refuse it. When both read it, Walk writes each document out as one string
// and the strings must be equal. For the opened document Walk also compares the attributes
// VisitAttributes reports with those asked for by name. DressMaker builds and sometimes damages
// the text from a seed alone, so the seed in a failure's trace is enough to make that document
// again in the same build.
KVMemObject Block(const std::string& text) {
    KVMemObject block(static_cast<int>(text.size()));
    block.Write(text.data(), static_cast<int>(text.size()));
    return block;
}

// Every attribute name the dressed documents use.
const std::vector<std::string> kNames = {
    "Type",      "Number", "Alignment", "Spacing", "SpaceBefore", "LeftIndent", "StartsNewPage",
    "Font",      "Size",   "Style",     "Color",   "Background",  "RevisionID", "AdornmentStyle",
    "TagNumber", "Id",     "Title",     "Name",    "Label",       "CatId",      "DateTime",
};

// Every node in document order with its attributes by name. For an opened document each
// element's one-pass listing must give what asking by name gives.
std::string Walk(KVXML& document, bool listed) {
    std::ostringstream out;
    // The cursor is put one step above the root, so that the first MoveToNextNode of the loop
    // lands on the topmost node and does not step past the root.
    document.SetCurrentNode(document.GetRootNode());
    document.MoveToParent();
    while (document.MoveToNextNode()) {
        out << document.GetNodeType() << ' ' << document.GetNodeName() << " [" << document.GetValue() << "] {"
            << document.GetText() << "}";
        // Only elements go on to the attribute checks; the line of any other node ends here.
        if (document.GetNodeType() != KVXML::kElementNode) {
            out << '\n';
            continue;
        }
        // Attributes are joined in the order of kNames, not of the document, so the order in which
        // a cursor keeps them cannot make two walks differ.
        std::string byName;
        for (const std::string& name : kNames)
            if (document.HasAttribute(name)) byName += ' ' + name + "=[" + document.GetAttribute(name) + ']';
        out << byName << '\n';
        if (!listed) continue;
        std::vector<std::pair<std::string, std::string>> visited;
        // The pair's strings copy both views, so the comparison below does not depend on how long
        // the views stay valid after the callback.
        EXPECT_TRUE(document.VisitAttributes([&visited](std::string_view name, std::string_view value) {
            visited.emplace_back(name, value);
        }));
        // Rebuilt in the order of kNames to match byName. An attribute listed twice would appear
        // twice here and fail the comparison. A name absent from kNames is passed over on both
        // sides, so an attribute added to DressMaker must be added there too.
        std::string fromListing;
        for (const std::string& name : kNames)
            for (const auto& [visitedName, value] : visited)
                if (visitedName == name) fromListing += ' ' + name + "=[" + value + ']';
        EXPECT_EQ(byName, fromListing);
    }
    return out.str();
}

// Seeded dressed documents. Each draw is a statement of its own, so that a seed makes the same
// document whichever compiler built the test.
class DressMaker {
public:
    explicit DressMaker(unsigned seed) : mRandom(seed) {}

    std::string Make() {
        std::string text =
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n<Document Type=\"Script\">\n";
        text += "  <Content>\n";
        // At least one paragraph, so Content has a child element in each undamaged document. The
        // counts of items and tags below start at 0, which leaves ListItems or TagDefinitions
        // holding white space alone.
        const int paragraphs = Count(1, 30);
        for (int i = 0; i < paragraphs; ++i) Paragraph(text, "    ", true);
        text += "  </Content>\n  <ListItems>\n";
        const int items = Count(0, 6);
        for (int i = 0; i < items; ++i) {
            text += "    <ListItem Id=\"" + Id() + "\" Title=\"" + Value() + "\" Type=\"Beat\" Color=\"" +
                    Color() + "\">\n      <Content>\n";
            // Passing false gives a paragraph without Type, note or scene data, but with the
            // alignment and spacing attributes.
            Paragraph(text, "        ", false);
            text += "      </Content>\n    </ListItem>\n";
        }
        text += "  </ListItems>\n  <TagData>\n    <TagDefinitions>\n";
        const int tags = Count(0, 8);
        for (int i = 0; i < tags; ++i)
            text += "      <TagDefinition Id=\"" + Id() + "\" CatId=\"" + Id() + "\" Number=\"" +
                    std::to_string(i + 1) + "\" Label=\"" + Value() + "\"/>\n";
        text += "    </TagDefinitions>\n  </TagData>\n</Document>\n";
        // Damage comes last, on the finished text, so it can hit the declaration, the markup or a
        // value alike. The result may still be well formed, for example when a space lands between
        // words, so the test takes the verdict from the DOM and not from this draw.
        if (Chance(30)) Damage(text);
        return text;
    }

private:
    // The draw runs from 0 to 99, so Chance(30) is true for 0 to 29, thirty values of a hundred.
    bool Chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(mRandom) < percent; }
    // Both ends are included: Count(1, 3) can give 1, 2 or 3.
    int Count(int least, int most) { return std::uniform_int_distribution<int>(least, most)(mRandom); }
    // N comes from the array itself, so a pool can gain entries without a count to keep in step.
    // The last index is N - 1 because the distribution includes its upper end.
    template <std::size_t N>
    const char* Pick(const char* const (&from)[N]) {
        return from[std::uniform_int_distribution<std::size_t>(0, N - 1)(mRandom)];
    }

    std::string Id() {
        static constexpr char kHex[] = "0123456789abcdef";
        std::string id;
        for (int i = 0; i < 36; ++i) {
            // A digit is drawn even where a dash goes, so each id makes 36 calls of Count. The
            // dashes at 8, 13, 18 and 23 split it into groups of 8, 4, 4, 4 and 12.
            const int digit = Count(0, 15);
            id += (i == 8 || i == 13 || i == 18 || i == 23) ? '-' : kHex[digit];
        }
        return id;
    }
    std::string Color() {
        static constexpr const char* kColors[] = {"#000000000000", "#FFFFFFFFFFFF", "#7676D6D6FFFF",
                                                  "#RRRRGGGGBBBB"};
        return Pick(kColors);
    }
    // A value's text: words, references, white space the parse turns into spaces, characters
    // past ASCII, now and then a long one.
    std::string Value() {
        // Values are written between double quotes, so a double quote, "<" and "&" occur only as
        // references, while a bare apostrophe is allowed. A piece that broke this would spoil
        // documents that are meant to be well formed.
        static constexpr const char* kPieces[] = {
            "IRIS",   " ",           "Courier Korvel", "&amp;",    "&lt;", "&gt;",
            "&quot;", "&apos;",      "&#65;",          "&#x263A;", "\t",   "\n",
            "\r\n",   "caf\xC3\xA9", "\xE2\x80\x94",   "12",       "'",    "Bold+Italic",
        };
        std::string value;
        // About three values in a hundred get 200 to 900 pieces; the others get 0 to 5, where 0
        // gives an empty value.
        const int pieces = Chance(3) ? Count(200, 900) : Count(0, 5);
        for (int i = 0; i < pieces; ++i) value += Pick(kPieces);
        return value;
    }
    std::string Words() {
        // No piece contains "]", so pieces cannot join into "]]>", which XML does not allow in
        // plain text. A bare ">" is allowed.
        static constexpr const char* kPieces[] = {
            "Slowly window an a behind bright", " ", "&amp;", "&#10;", "caf\xC3\xA9", "\r\n", ">", "&quot;",
        };
        std::string words;
        const int pieces = Chance(3) ? Count(300, 1200) : Count(0, 6);
        for (int i = 0; i < pieces; ++i) words += Pick(kPieces);
        // Inside the section "<b>" and "&" are plain characters, so a parse that took them for
        // markup would give other nodes than the DOM.
        if (Chance(10)) words += "<![CDATA[a <b> & c]]>";
        return words;
    }
    std::string RunAttributes() {
        static constexpr const char* kStyles[] = {"", "AllCaps", "Bold+Italic", "Underline"};
        std::string attributes;
        // These seven attributes come together or not at all. TagNumber is drawn apart from them,
        // so a run may carry both, either or neither.
        if (Chance(50)) {
            attributes += " Font=\"Courier Korvel\" Size=\"" + std::to_string(Count(8, 14)) + "\" Style=\"" +
                          Pick(kStyles) + "\" Color=\"" + Color() + "\" Background=\"" + Color() +
                          "\" RevisionID=\"" + std::to_string(Count(0, 3)) + "\" AdornmentStyle=\"0\"";
        }
        if (Chance(40)) attributes += " TagNumber=\"" + std::to_string(Count(1, 5000)) + "\"";
        return attributes;
    }
    // Writes one paragraph and, inside a note, calls itself with inScript false. Since only a
    // paragraph with inScript true can hold a note, the nesting ends after one level.
    void Paragraph(std::string& text, const std::string& indent, bool inScript) {
        static constexpr const char* kTypes[] = {"Scene Heading", "Action", "Character", "Dialogue",
                                                 "Parenthetical"};
        text += indent + "<Paragraph";
        if (inScript) text += std::string(" Type=\"") + Pick(kTypes) + "\"";
        if (Chance(30)) text += " Number=\"" + std::to_string(Count(1, 200)) + "\"";
        if (!inScript || Chance(20))
            text +=
                " Alignment=\"Left\" Spacing=\"1\" SpaceBefore=\"0\" LeftIndent=\"0.00\" "
                "StartsNewPage=\"No\"";
        text += ">\n";
        if (inScript && Chance(10)) {
            text += indent + "  <ScriptNote Color=\"" + Color() + "\" Name=\"" + Value() +
                    "\" DateTime=\"20270103T185949\">\n";
            Paragraph(text, indent + "    ", false);
            text += indent + "  </ScriptNote>\n";
        }
        if (inScript && Chance(10))
            text += indent + "  <SceneProperties Title=\"" + Value() + "\" Color=\"" + Color() + "\"/>\n";
        const int runs = Count(1, 3);
        for (int i = 0; i < runs; ++i)
            text += indent + "  <Text" + RunAttributes() + ">" + Words() + "</Text>\n";
        if (Chance(30)) text += indent + "  <Text/>\n";
        text += indent + "</Paragraph>\n";
    }
    // A fault at a random place: a byte changed, removed or put in, or the rest cut off.
    void Damage(std::string& text) {
        static constexpr const char* kFaults[] = {"<",    "&",    "\"",  "'", ">", "&bogus;",
                                                  "\x01", "\xC3", "]]>", "=", " "};
        // The place is a byte index, so it can fall inside a two- or three-byte character, a
        // reference or a "\r\n" pair. The text always holds at least the declaration, so the upper
        // bound is never negative.
        const auto at = static_cast<std::size_t>(Count(0, static_cast<int>(text.size()) - 1));
        switch (Count(0, 3)) {
            case 0:
                text.insert(at, Pick(kFaults));
                break;
            case 1:
                text.erase(at, 1);
                break;
            case 2:
                // Only the first byte of the fault is written: "&bogus;" puts in "&" and "]]>"
                // puts in "]".
                text[at] = Pick(kFaults)[0];
                break;
            default:
                // Keeps the bytes before the place; 0 leaves an empty document.
                text.resize(at);
                break;
        }
    }

    // Every draw takes from this one generator in turn, so adding or removing a draw changes what
    // the same seed gives from there on.
    std::mt19937 mRandom;
};

TEST(KVXMLDressedParseTest, DressedDocumentsGetTheDOMsVerdictNodesAndAttributes) {
    // The result is not used. The call reaches the factory before the loop makes a KVXercesXML
    // directly, without going through it.
    KVXMLFactory::GetInstance().CleanText("");
    int read = 0;
    int refused = 0;
    for (unsigned seed = 1; seed <= 600; ++seed) {
        const std::string text = DressMaker(seed).Make();
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        KVXercesXML dom;
        const bool taken = dom.LoadText(text);
        const std::unique_ptr<KVXML> opened = KVXMLFactory::GetInstance().OpenXML(Block(text));
        // Stops the test at the first difference in verdict, so opened is not null once the code
        // below walks it.
        ASSERT_EQ(taken, opened != nullptr);
        if (!taken) {
            ++refused;
            continue;
        }
        ++read;
        ASSERT_EQ(Walk(dom, false), Walk(*opened, true));
    }
    // Guards against a test that passes because nearly everything was read or nearly everything
    // refused. Of 600 documents about 180 are damaged, and some of those still read, so both
    // bounds leave room.
    EXPECT_GT(read, 350);
    EXPECT_GT(refused, 60);
}

}  // namespace

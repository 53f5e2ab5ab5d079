// The version-4 record classes: their packed items, round trips, repeats, short and damaged
// records, and fields cut to their buffers.
#include "interchange/Legacy/K4PackObject.h"

#include <gtest/gtest.h>

#include <functional>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Utils/KVOwnedEngineBlock.h"
#include "FolioText/Wrapper/KVFolioWrapper.h"
#include "engine/core/TEGlobals.h"
#include "interchange/Legacy/K4PackObjects.h"
#include "script/Pages/KVPageRun.h"
#include "tests/interchange/support/ICFixture.h"
#include "tests/interchange/support/ICFourFileWriter.h"

namespace {

using InterchangeTesting::ICFixture;
using InterchangeTesting::PackedBytes;
using KVFolioUtils::KVOwnedEngineBlock;

// Copies the bytes into engine memory as items of size 1, with the count taken from size(). Zero
// bytes inside a record are therefore kept, which matters because every block item begins with
// one. The owner object holds the handle, and callers lend it out with Get().
KVOwnedEngineBlock EngineBlockOf(const std::string& bytes) {
    return KVOwnedEngineBlock(TextEngine::NewMemoryFromBytes(KVFolioWrapper::GetEngineGlobals()->memory,
                                                             bytes.data(), 1,
                                                             static_cast<std::int64_t>(bytes.size())));
}

// The block is a local, so it lives just as long as the unpacking. The object is passed by
// reference and belongs to the caller, which lets the tests for records with engine text in them
// read into an object they declared themselves.
void UnpackInto(K4PackObject& object, const std::string& bytes) {
    const KVOwnedEngineBlock block = EngineBlockOf(bytes);
    K4PackObject::UnpackFromMemory(object, block.Get());
}

// Starts from a default-made T, so a field the record does not supply shows its default in the
// checks. T has to be default-constructible and returnable by value.
template <class T>
T Unpacked(const std::string& bytes) {
    T object;
    UnpackInto(object, bytes);
    return object;
}

// Packs the object and reads the bytes into a new one. Nothing carries over except through the
// bytes, so a test value equal to the field's default would prove little; that is why most fields
// below get values other than zero.
template <class T>
T RoundTrip(const T& object) {
    return Unpacked<T>(PackedBytes(object));
}

// Builds a block item by hand: a zero byte, the length in upper-case hex, a comma, then the bytes.
// Digits are put in front as n is divided by 16, so 31 bytes give F, then 1F. The loop makes no
// digit for an empty block, hence the separate "0". The zero byte comes from the count constructor
// because a "\0" literal would convert to an empty string.
std::string Block(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string length;
    for (std::size_t n = bytes.size(); n > 0; n /= 16) length.insert(length.begin(), digits[n % 16]);
    return std::string(1, '\0') + (length.empty() ? "0" : length) + "," + bytes;
}

// A text item is a block whose first byte is the text's own length, so "12" becomes a block of 3
// bytes and an empty text a block of 1. The length must fit one byte: 300 characters would be
// stored as 44.
std::string Pascal(const std::string& text) {
    return Block(std::string(1, static_cast<char>(text.size())) + text);
}

// The byte that ends a record. Added to a std::string it appends one character, but added to a
// bare literal it would move the pointer, so the expressions that use it start from a std::string.
constexpr char kEnd = 3;

// A font for the records that contain one. Each call builds an equal object, so results can be
// compared with a second call.
K4FontPackObject Font() {
    K4FontPackObject font;
    font.fontName = "Courier";
    font.pointSize = 12;
    font.style = 5;
    font.color = KVColor(0x1234, 0xFFFF, 0);
    font.alignment = 2;
    return font;
}

class K4PackObjectTest : public ICFixture {};

// Fixes the exact bytes, which a round trip cannot do: a writer and reader that changed together
// would still agree with each other.
TEST_F(K4PackObjectTest, ItemsAreTheEngineFormNumbersInHexBlocksWithLengthAndEndByte) {
    K4ParDataObject data;
    data.start = 10;
    data.end = -26;
    data.sceneNumber = "12";
    data.value = 10;
    // Traced: start 10 is \x02 and A, end -26 is \x02 and -1A, then come the three texts, two of
    // them empty but still written. The value 10 is written in full again because the long before
    // it was -26. The literals are split after \x02 since "\x02A" would be read as the single
    // character 0x2A.
    EXPECT_EQ(std::string("\x02"
                          "A"
                          "\x02"
                          "-1A") +
                  Pascal("12") + Pascal("") + Pascal("") +
                  "\x02"
                  "A" +
                  kEnd,
              PackedBytes(data));
}

// Sets the fields of each class, packs it and compares what comes back. Fields of one type are
// compared together as a vector in a fixed order, so two swapped fields show up wherever their
// values differ. A field added to a class needs a value here and a place in its vector.
TEST_F(K4PackObjectTest, EveryClassReadsBackWhatItWrote) {
    K4NameObject name;
    name.SetName("ANNA");
    EXPECT_EQ("ANNA", RoundTrip(name).GetName());

    K4ParDataObject data;
    data.start = 5;
    // 70000 does not fit in 16 bits, so this fails if the position is ever packed or read as a
    // short. The -3 below does the same for the sign.
    data.end = 70000;
    data.sceneNumber = "12A";
    data.label = "label";
    data.bookmark = "mark";
    data.value = -3;
    const K4ParDataObject dataBack = RoundTrip(data);
    EXPECT_EQ((std::vector<std::string>{"12A", "label", "mark"}),
              (std::vector<std::string>{dataBack.sceneNumber, dataBack.label, dataBack.bookmark}));
    EXPECT_EQ((std::vector<int>{5, 70000, -3}),
              (std::vector<int>{dataBack.start, dataBack.end, dataBack.value}));

    const K4FontPackObject fontBack = RoundTrip(Font());
    EXPECT_EQ("Courier", fontBack.fontName);
    EXPECT_EQ(12, fontBack.pointSize);
    EXPECT_EQ(5, fontBack.style);
    EXPECT_EQ(Font().color, fontBack.color);
    EXPECT_EQ(2, fontBack.alignment);

    K4Element element;
    element.SetName("Dialogue");
    element.font = Font();
    element.returnKey = "Character";
    element.styleID = 3;
    element.paragraphStyleID = 4;
    element.leftIndent = 180;
    element.rightIndent = 432;
    element.spaceBefore = 12;
    element.shortcutKey = 0x4604;
    element.newPage = 1;
    element.spacing = 2;
    element.paginateAs = 6;
    const K4Element elementBack = RoundTrip(element);
    EXPECT_EQ("Dialogue", elementBack.GetName());
    EXPECT_EQ("Character", elementBack.returnKey);
    EXPECT_EQ("Courier", elementBack.font.fontName);
    // The 0 before the last number is reserved, which is not set above. It still has its place
    // among the ten shorts, and dropping it from the record would shift paginateAs.
    EXPECT_EQ((std::vector<int>{3, 4, 180, 432, 12, 0x4604, 1, 2, 0, 6}),
              (std::vector<int>{elementBack.styleID, elementBack.paragraphStyleID, elementBack.leftIndent,
                                elementBack.rightIndent, elementBack.spaceBefore, elementBack.shortcutKey,
                                elementBack.newPage, elementBack.spacing, elementBack.reserved,
                                elementBack.paginateAs}));

    K4MacroName macro;
    macro.SetName("m");
    macro.text = "text";
    macro.element = "Paren";
    macro.transition = "CUT TO:";
    macro.activateIn = "Action";
    macro.shortcut = "0111";
    macro.aliasText = "alias";
    macro.spare = "spare";
    macro.aliasOptions = 9;
    const K4MacroName macroBack = RoundTrip(macro);
    EXPECT_EQ((std::vector<std::string>{"m", "text", "Paren", "CUT TO:", "Action", "0111", "alias", "spare"}),
              (std::vector<std::string>{macroBack.GetName(), macroBack.text, macroBack.element,
                                        macroBack.transition, macroBack.activateIn, macroBack.shortcut,
                                        macroBack.aliasText, macroBack.spare}));
    EXPECT_EQ(9, macroBack.aliasOptions);

    K4NoteMarker marker;
    marker.SetName("Note");
    marker.marker = '*';
    marker.definitionID = 7;
    marker.firstDefinition = 1;
    const K4NoteMarker markerBack = RoundTrip(marker);
    EXPECT_EQ("Note", markerBack.GetName());
    EXPECT_EQ((std::vector<int>{'*', 7, 1}),
              (std::vector<int>{markerBack.marker, markerBack.definitionID, markerBack.firstDefinition}));

    K4LockedDataObject locked;
    locked.position = 900;
    locked.levelIndex = 2;
    locked.lockLevel = 1;
    const K4LockedDataObject lockedBack = RoundTrip(locked);
    EXPECT_EQ((std::vector<int>{900, 2, 1}),
              (std::vector<int>{lockedBack.position, lockedBack.levelIndex, lockedBack.lockLevel}));

    K4DeletionDataObject deletion;
    deletion.position = 44;
    deletion.revisionID = 3;
    EXPECT_EQ(44, RoundTrip(deletion).position);
    EXPECT_EQ(3, RoundTrip(deletion).revisionID);

    K4DualDialogObject dual;
    dual.position = 1234;
    EXPECT_EQ(1234, RoundTrip(dual).position);

    K4MoreContinued more;
    more.font = Font();
    more.switches = {1, 0, 1, 1};
    more.markers = {"(MORE)", "(CONT'D)", "(CONTINUED)", "CONTINUED:"};
    more.continuedNumber = 1;
    const K4MoreContinued moreBack = RoundTrip(more);
    EXPECT_EQ(more.switches, moreBack.switches);
    EXPECT_EQ(more.markers, moreBack.markers);
    EXPECT_EQ(1, moreBack.continuedNumber);
    EXPECT_EQ("Courier", moreBack.font.fontName);

    K4PageLayout layout;
    layout.font = Font();
    layout.headerOnFirstPage = 1;
    layout.headerVisible = 1;
    layout.startingPage = 2;
    layout.showLeft = 1;
    layout.leftLocation = 50;
    layout.rightLocation = 560;
    layout.topMargin = 72;
    layout.bottomMargin = 60;
    layout.revisionMarkLocation = 550;
    layout.leading = -1;
    // At least one of the two margins has to be other than zero here, because a pair of zeros
    // reads back as 36 and 36.
    layout.headerMargin = 30;
    layout.footerMargin = 20;
    const K4PageLayout layoutBack = RoundTrip(layout);
    EXPECT_EQ((std::vector<int>{1, 1, 2, 1, 0, 50, 560, 72, 60, 550, 0, -1, 30, 20}),
              (std::vector<int>{layoutBack.headerOnFirstPage, layoutBack.headerVisible,
                                layoutBack.startingPage, layoutBack.showLeft, layoutBack.showRight,
                                layoutBack.leftLocation, layoutBack.rightLocation, layoutBack.topMargin,
                                layoutBack.bottomMargin, layoutBack.revisionMarkLocation, layoutBack.reserved,
                                layoutBack.leading, layoutBack.headerMargin, layoutBack.footerMargin}));

    K4RevisionObject revision;
    revision.SetName("Blue");
    revision.color = KVColor(0, 0, 0xFFFF);
    revision.firstSet = 1;
    revision.revisionID = 2;
    revision.style = 3;
    const K4RevisionObject revisionBack = RoundTrip(revision);
    EXPECT_EQ("Blue", revisionBack.GetName());
    EXPECT_EQ(revision.color, revisionBack.color);
    EXPECT_EQ((std::vector<int>{1, 2, 3}),
              (std::vector<int>{revisionBack.firstSet, revisionBack.revisionID, revisionBack.style}));

    K4TitlePageObject title;
    title.font = Font();
    title.text = "THE TITLE";
    title.box = {10, 20, 300, 40};
    const K4TitlePageObject titleBack = RoundTrip(title);
    EXPECT_EQ("THE TITLE", titleBack.text);
    EXPECT_EQ(title.box, titleBack.box);

    // The test does not set kind, so the value checked below is the one the class supplies itself.
    K4HeaderEmbeddedRef field;
    field.fieldName = "Page #";
    const K4HeaderEmbeddedRef fieldBack = RoundTrip(field);
    EXPECT_EQ(K4EmbeddedRef::kHeaderFieldKind, fieldBack.kind);
    EXPECT_EQ("Page #", fieldBack.fieldName);

    K4KorvelData general;
    general.foreground = KVColor(0xFFFF, 0, 0);
    general.background = KVColor(0, 0xFFFF, 0);
    general.rect = {1, 2, 3, 4};
    general.shortValue = 5;
    general.longValue = 6;
    const K4KorvelData generalBack = RoundTrip(general);
    EXPECT_EQ(general.foreground, generalBack.foreground);
    EXPECT_EQ(general.background, generalBack.background);
    EXPECT_EQ(general.rect, generalBack.rect);
    EXPECT_EQ(5, generalBack.shortValue);
    EXPECT_EQ(6, generalBack.longValue);
}

// Here the text lives in an engine document inside the record object rather than in a string. Each
// sample has 7 characters, and the number and frame fields of the note show that reading goes on
// at the right place after the text.
TEST_F(K4PackObjectTest, TextsInRecordsReadBackThroughTheirEngineDocuments) {
    K4HeaderText header;
    header.GetText().SetText(KVString(std::string("Page 1.")), KVRangeSpec(0, 0));
    K4HeaderText headerBack;
    UnpackInto(headerBack, PackedBytes(header));
    EXPECT_EQ(7, headerBack.GetText().GetTextSize());

    K4ScriptNoteEmbeddedRef note;
    note.GetNoteText().SetText(KVString(std::string("A note.")), KVRangeSpec(0, 0));
    note.flag = 1;
    note.noteDefinitionID = 4;
    note.frame = {5, 6, 70, 80};
    K4ScriptNoteEmbeddedRef noteBack;
    UnpackInto(noteBack, PackedBytes(note));
    EXPECT_EQ(7, noteBack.GetNoteText().GetTextSize());
    EXPECT_EQ(1, noteBack.flag);
    EXPECT_EQ(4, noteBack.noteDefinitionID);
    EXPECT_EQ(note.frame, noteBack.frame);
}

// With no text the note's record has a length but no text after it. A reader that still expected
// text there would take the following items for it, and flag 3 and definition 9 would be lost.
TEST_F(K4PackObjectTest, AScriptNoteWithoutTextReadsItsFollowingItemsRightAfterTheLength) {
    K4ScriptNoteEmbeddedRef note;
    note.flag = 3;
    note.noteDefinitionID = 9;
    K4ScriptNoteEmbeddedRef back;
    UnpackInto(back, PackedBytes(note));
    EXPECT_EQ(0, back.GetNoteText().GetTextSize());
    EXPECT_EQ(3, back.flag);
    EXPECT_EQ(9, back.noteDefinitionID);
}

// The count is the first item of an array. Zero, a negative count and a missing count all give an
// empty array, while a count of 2 with a single block gives two elements, the second with default
// values.
TEST_F(K4PackObjectTest, ArraysOfNoneOrANegativeCountAreEmptyAndMissingBlocksReadAsDefaults) {
    struct Case {
        std::string record;
        std::size_t count;
    };
    const std::vector<Case> cases{
        {std::string("\x01"
                     "0") +
             kEnd,
         0},
        {std::string("\x01"
                     "-3") +
             kEnd,
         0},
        {std::string("\x01"
                     "2") +
             Block(PackedBytes(K4DualDialogObject{})) + kEnd,
         2},
        {std::string(1, kEnd), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        K4PackObjectArray array;
        const KVOwnedEngineBlock block = EngineBlockOf(c.record);
        // The second argument is an object of the element class. The record itself does not name a
        // class, so the caller has to know which one it holds.
        array.Unpack(block.Get(), K4DualDialogObject());
        EXPECT_EQ(c.count, array.GetCount());
    }
}

// Before, a count of 16,972 with no blocks behind it made as many default locked pages out of
// 28 bytes, and their conversion ran for minutes.
TEST_F(K4PackObjectTest, ACountTheRecordCannotHoldIsCutToWhatItCould) {
    // The count 424C is 16,972, but no zero byte follows it, so there is not one block in the
    // record. What follows is short items, a long and stray text.
    const std::string record = std::string(
                                   "\x01"
                                   "424C\x01"
                                   "0") +
                               static_cast<char>(0x81) + static_cast<char>(0x81) +
                               "\x02"
                               "1\x01"
                               "Script Destroy" +
                               static_cast<char>(0x97) + kEnd;
    K4PackObjectArray array;
    const KVOwnedEngineBlock block = EngineBlockOf(record);
    array.Unpack(block.Get(), K4LockedDataObject());
    // Even an empty block takes three bytes: the zero byte, one digit and the comma. A record of
    // 28 bytes could thus hold at most 9, and with one to spare the limit is 10. The next check
    // keeps the cut from going down to nothing.
    EXPECT_GE(record.size() / 3 + 1, array.GetCount());
    EXPECT_LT(0u, array.GetCount());
}

// Four equal elements followed by a different one: a reader that lost count among the equal ones
// would put the 9 in the wrong place or return a different number of elements.
TEST_F(K4PackObjectTest, AnArrayRoundTripKeepsItsElementsInOrder) {
    K4PackObjectArray array;
    for (const int position : {5, 5, 5, 5, 9}) {
        auto dual = std::make_unique<K4DualDialogObject>();
        dual->position = position;
        array.Add(std::move(dual));
    }
    // Pack hands over a new engine block, which the owner object takes; Get() then only lends it
    // to the reader.
    const KVOwnedEngineBlock packed(array.Pack());
    K4PackObjectArray back;
    back.Unpack(packed.Get(), K4DualDialogObject());
    std::vector<int> positions;
    for (std::size_t i = 0; i < back.GetCount(); ++i)
        positions.push_back(back.Get<K4DualDialogObject>(i)->position);
    EXPECT_EQ((std::vector<int>{5, 5, 5, 5, 9}), positions);
}

// The record goes from the label straight to a long, with no bookmark block between. The reader
// must leave the bookmark empty without using up the number, so that 7 still lands in value. The
// 40-character scene number is cut to 32.
TEST_F(K4PackObjectTest, ParagraphDataWithoutABookmarkStillReadsItsValueAndTextsAreCutTo32) {
    const std::string forty(40, 'x');
    const std::string record = std::string(
                                   "\x02"
                                   "1"
                                   "\x02"
                                   "9") +
                               Pascal(forty) + Pascal("lab") +
                               "\x02"
                               "7" +
                               kEnd;
    const K4ParDataObject data = Unpacked<K4ParDataObject>(record);
    EXPECT_EQ(std::string(32, 'x'), data.sceneNumber);
    EXPECT_EQ("lab", data.label);
    EXPECT_EQ("", data.bookmark);
    EXPECT_EQ(7, data.value);
}

// The 36 stands in only when both margins are zero. A single zero is a real setting and stays, as
// in the pairs 0 and 10, and 20 and 0.
TEST_F(K4PackObjectTest, PageLayoutMarginsBothZeroReadAs36AndOtherwiseStay) {
    struct Case {
        std::int16_t header, footer, headerRead, footerRead;
    };
    for (const Case& c : std::vector<Case>{{0, 0, 36, 36}, {0, 10, 0, 10}, {20, 0, 20, 0}}) {
        K4PageLayout layout;
        layout.headerMargin = c.header;
        layout.footerMargin = c.footer;
        const K4PageLayout back = RoundTrip(layout);
        EXPECT_EQ(c.headerRead, back.headerMargin);
        EXPECT_EQ(c.footerRead, back.footerMargin);
    }
}

// A number equal to the one before it is not written out again: 0x81 repeats the last short once,
// and 0xC1 with a count byte repeats it that many times.
TEST_F(K4PackObjectTest, EqualNumbersAreStoredAsRepeatsAndRunsAndReadBack) {
    K4Element element;
    element.styleID = 7;
    element.paragraphStyleID = 7;
    element.leftIndent = 7;
    element.rightIndent = 7;
    element.spaceBefore = 7;
    const std::string bytes = PackedBytes(element);
    // The five 7s begin with one short written in full, and the run code must follow it directly.
    // The count byte after the code is not checked here; the reading below shows that it was
    // right.
    EXPECT_NE(std::string::npos, bytes.find(std::string("\x01"
                                                        "7") +
                                            static_cast<char>(0xC1)));
    const K4Element back = Unpacked<K4Element>(bytes);
    EXPECT_EQ((std::vector<int>{7, 7, 7, 7, 7, 0, 0, 0, 0, 0}),
              (std::vector<int>{back.styleID, back.paragraphStyleID, back.leftIndent, back.rightIndent,
                                back.spaceBefore, back.shortcutKey, back.newPage, back.spacing, back.reserved,
                                back.paginateAs}));
    // Ten zero shorts in a record of their own.
    std::string zeros = std::string(
                            "\x01"
                            "0") +
                        static_cast<char>(0xC1) + static_cast<char>(9) + kEnd;
    // The element's items in reading order: the font as a complete record inside a block, two
    // texts of which the first is the name, then the ten shorts. The run's count leaves out the
    // number it repeats, so 0 and a run of 9 make ten.
    const K4Element fromZeros =
        Unpacked<K4Element>(Block(PackedBytes(K4FontPackObject{})) + Pascal("A") + Pascal("B") + zeros);
    EXPECT_EQ("A", fromZeros.GetName());
    EXPECT_EQ(0, fromZeros.paginateAs);
}

// Each limit is tried twice: by a round trip, where the writer may already have cut the text, and
// by a record built by hand, where only the reader can. The limits are 255 characters for a name,
// 31 for a marker and 32 for a field name.
TEST_F(K4PackObjectTest, BlocksLongerThanTheirBufferAreCutAndNamesAreWrittenCutTo255) {
    K4NameObject name;
    name.SetName(std::string(300, 'n'));
    EXPECT_EQ(std::string(255, 'n'), RoundTrip(name).GetName());

    // A block that claims more bytes than a field holds.
    const std::string longBlock = Block(std::string(1, '\xFF') + std::string(400, 'q'));
    EXPECT_EQ(std::string(255, 'q'), Unpacked<K4NameObject>(longBlock + kEnd).GetName());

    K4MoreContinued more;
    for (std::string& marker : more.markers) marker = std::string(40, 'm');
    // The loop may run over a member of the temporary because binding to a data member keeps the
    // whole object alive. A reference returned by a getter would dangle here before C++23.
    for (const std::string& marker : RoundTrip(more).markers) EXPECT_EQ(std::string(31, 'm'), marker);
    // The 0 and its run of 3 give four shorts, one for each of the switches, so that the long text
    // arrives at the first marker. The record stops there and leaves the other items out.
    const std::string markerRecord = Block(PackedBytes(K4FontPackObject{})) +
                                     "\x01"
                                     "0" +
                                     static_cast<char>(0xC1) + static_cast<char>(3) +
                                     Pascal(std::string(200, 'z')) + kEnd;
    EXPECT_EQ(std::string(31, 'z'), Unpacked<K4MoreContinued>(markerRecord).markers[0]);

    K4HeaderEmbeddedRef field;
    field.fieldName = std::string(40, 'f');
    EXPECT_EQ(std::string(32, 'f'), RoundTrip(field).fieldName);
    const std::string fieldRecord = std::string(
                                        "\x01"
                                        "2") +
                                    Pascal(std::string(120, 'g')) + kEnd;
    EXPECT_EQ(std::string(32, 'g'), Unpacked<K4HeaderEmbeddedRef>(fieldRecord).fieldName);
}

// Each record goes through two classes that expect different items, so one that partly suits the
// first is wrong from its first item for the other: an element begins with a font block, not a
// number. Reading has to stop or pass over what does not fit and leave the checked field at 0.
TEST_F(K4PackObjectTest, ShortAndDamagedRecordsLeaveTheMissingFieldsAtTheirDefaults) {
    const std::vector<std::string> records{"",
                                           std::string(1, kEnd),
                                           "\x02"
                                           "12",
                                           "\x02"
                                           "1G",
                                           "\x00"
                                           "FFFF,ab",
                                           std::string("\x02"
                                                       "5") +
                                               Pascal("ok")};
    for (const std::string& record : records) {
        SCOPED_TRACE(record);
        const K4LockedDataObject locked = Unpacked<K4LockedDataObject>(record);
        EXPECT_EQ(0, locked.lockLevel);
        const K4Element element = Unpacked<K4Element>(record);
        EXPECT_EQ(0, element.paginateAs);
    }
}

// The manager keeps an extra run at the end of its list, here the one at -555, which must not
// become a page: three runs give two pages.
TEST_F(K4PackObjectTest, TheLockedPageWriterStoresTheRunsWithoutTheirEndRun) {
    K4LockedPageMgr manager;
    manager.locked = 1;
    manager.runs = {KVPageRun(0, 0, 1, ""), KVPageRun(500, 1, 1, ""), KVPageRun(-555, -1, -1, "")};
    const std::string bytes = PackedBytes(manager);
    K4PackObjectArray pages;
    const KVOwnedEngineBlock block = EngineBlockOf(bytes);
    // The manager's bytes can be read as a plain array because the page count is their first item.
    // If the locked flag came first, its 1 would be taken for the count.
    pages.Unpack(block.Get(), K4LockedDataObject());
    ASSERT_EQ(2u, pages.GetCount());
    EXPECT_EQ(500, pages.Get<K4LockedDataObject>(1)->position);
    K4LockedPageMgr unlocked;
    // Without runs the record is two zero shorts and the end byte, the second zero stored as the
    // repeat code 0x81.
    EXPECT_EQ(std::string("\x01"
                          "0") +
                  static_cast<char>(0x81) + kEnd,
              PackedBytes(unlocked));
}

}  // namespace

#pragma once
// The classes of the version-4 custom records: one small record class per kind of object the old
// format kept beside its text (elements, macros, notes, revisions, page settings...). Each lists
// its items once, in stored order, for both packing and unpacking. The fields are plain data:
// the conversions read them into the current model.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVGeometry.h"
#include "interchange/Legacy/K4PackObject.h"

class KVFolioText;
class KVPageRun;

// Makes NewInstance for a class with a default constructor.
template <class Derived>
class K4PackObjectOf : public K4PackObject {
public:
    std::unique_ptr<K4PackObject> NewInstance() const override { return std::make_unique<Derived>(); }
};

// A record whose items are listed once, in stored order, by one function that both packing and
// unpacking walk (in the .cpp, one instantiation per record class).
template <class Derived>
class K4ItemRecord : public K4PackObjectOf<Derived> {
public:
    void Pack(TextEngine::ItemStream* stream) const override;
    void Unpack(TextEngine::ItemStream* stream) override;
};

class K4NameObject : public K4ItemRecord<K4NameObject> {
public:
};

// Per-paragraph data: the range, three texts of at most 32 characters and a value.
class K4ParDataObject : public K4ItemRecord<K4ParDataObject> {
public:
    static constexpr std::size_t kMaxTextLength = 32;
    void Unpack(TextEngine::ItemStream* stream) override;

    std::int32_t start = 0;
    std::int32_t end = 0;
    std::string sceneNumber;
    std::string label;
    std::string bookmark;
    std::int32_t value = 0;
};

class K4FontPackObject : public K4ItemRecord<K4FontPackObject> {
public:
    std::string fontName;
    std::int16_t pointSize = 0;
    std::int32_t style = 0;
    KVColor color;
    std::int16_t alignment = 0;
};

// An element definition. The ten numbers after the names are read in order into the shorts.
class K4Element : public K4ItemRecord<K4Element> {
public:
    K4FontPackObject font;
    std::string returnKey;
    std::int16_t styleID = 0;
    std::int16_t paragraphStyleID = 0;
    std::int16_t leftIndent = 0;
    std::int16_t rightIndent = 0;
    std::int16_t spaceBefore = 0;
    std::int16_t shortcutKey = 0;
    std::int16_t newPage = 0;
    std::int16_t spacing = 0;  // 1 single, 2 double, 3 triple
    std::int16_t reserved = 0;
    std::int16_t paginateAs = 0;  // position of another element of the array; 0 none
};

class K4MacroName : public K4ItemRecord<K4MacroName> {
public:
    std::string text;
    std::string element;
    std::string transition;
    std::string activateIn;
    std::string shortcut;
    std::string aliasText;
    std::string spare;
    std::int32_t aliasOptions = 0;
};

class K4NoteMarker : public K4ItemRecord<K4NoteMarker> {
public:
    std::int16_t marker = 0;
    std::int16_t firstDefinition = 0;
    std::int32_t definitionID = 0;
};

class K4LockedDataObject : public K4ItemRecord<K4LockedDataObject> {
public:
    std::int32_t position = 0;
    std::int16_t lockLevel = 0;
    std::int16_t levelIndex = 0;
};

// Writes the locked-page array from the page runs, which end with the end run when locked.
class K4LockedPageMgr : public K4PackObjectOf<K4LockedPageMgr> {
public:
    K4LockedPageMgr();
    ~K4LockedPageMgr() override;
    void Pack(TextEngine::ItemStream* stream) const override;

    std::int16_t locked = 0;
    std::vector<KVPageRun> runs;
};

class K4DeletionDataObject : public K4ItemRecord<K4DeletionDataObject> {
public:
    std::int32_t position = 0;
    std::int16_t revisionID = 0;
};

class K4DualDialogObject : public K4ItemRecord<K4DualDialogObject> {
public:
    std::int32_t position = 0;
};

// MORE and CONTINUED: four switches and four marker texts of at most 31 characters.
class K4MoreContinued : public K4ItemRecord<K4MoreContinued> {
public:
    static constexpr std::size_t kMarkerCapacity = 32;

    K4FontPackObject font;
    std::array<std::int16_t, 4> switches{};
    std::array<std::string, 4> markers;
    std::int16_t continuedNumber = 0;
};

class K4PageLayout : public K4ItemRecord<K4PageLayout> {
public:
    // Both margins 0 stand for the old default.
    static constexpr std::int16_t kDefaultHeaderFooterMargin = 36;
    void Unpack(TextEngine::ItemStream* stream) override;

    K4FontPackObject font;
    std::int16_t headerOnFirstPage = 0;
    std::int16_t headerVisible = 0;
    std::int16_t startingPage = 0;
    std::int16_t showLeft = 0;
    std::int16_t showRight = 0;
    std::int16_t leftLocation = 0;
    std::int16_t rightLocation = 0;
    std::int16_t topMargin = 0;
    std::int16_t bottomMargin = 0;
    std::int16_t revisionMarkLocation = 0;
    std::int16_t reserved = 0;
    std::int16_t leading = 0;  // -1 very tight, 0 tight, 1 normal, 2 loose
    std::int16_t headerMargin = 0;
    std::int16_t footerMargin = 0;
};

class K4RevisionObject : public K4ItemRecord<K4RevisionObject> {
public:
    KVColor color;
    std::int16_t firstSet = 0;
    std::int16_t revisionID = 0;
    std::int32_t style = 0;
};

class K4TitlePageObject : public K4ItemRecord<K4TitlePageObject> {
public:
    K4FontPackObject font;
    std::string text;
    KVGenericRect<int> box;
};

// The common start of an object embedded in a version-4 text.
class K4EmbeddedRef : public K4ItemRecord<K4EmbeddedRef> {
public:
    static constexpr std::int16_t kScriptNoteKind = 1;
    static constexpr std::int16_t kHeaderFieldKind = 2;
    static constexpr std::int64_t kReservedBytes = 44;

    std::int16_t kind = 0;
};

// A header or footer field; its name holds at most 32 characters.
class K4HeaderEmbeddedRef : public K4EmbeddedRef {
public:
    static constexpr std::size_t kFieldCapacity = 33;
    K4HeaderEmbeddedRef() { kind = kHeaderFieldKind; }
    std::unique_ptr<K4PackObject> NewInstance() const override {
        return std::make_unique<K4HeaderEmbeddedRef>();
    }
    void Pack(TextEngine::ItemStream* stream) const override;
    void Unpack(TextEngine::ItemStream* stream) override;

    std::string fieldName;
};

// A script-note anchor with its note text (an engine document of its own).
class K4ScriptNoteEmbeddedRef : public K4EmbeddedRef {
public:
    K4ScriptNoteEmbeddedRef();
    ~K4ScriptNoteEmbeddedRef() override;
    std::unique_ptr<K4PackObject> NewInstance() const override {
        return std::make_unique<K4ScriptNoteEmbeddedRef>();
    }
    void Pack(TextEngine::ItemStream* stream) const override;
    void Unpack(TextEngine::ItemStream* stream) override;
    KVFolioText& GetNoteText() const { return *noteText; }

    std::unique_ptr<KVFolioText> noteText;
    std::int16_t flag = 0;
    std::int32_t noteDefinitionID = 0;
    std::int32_t reserved = 0;
    KVGenericRect<int> frame;
};

class K4HeaderText : public K4PackObjectOf<K4HeaderText> {
public:
    K4HeaderText();
    ~K4HeaderText() override;
    void Pack(TextEngine::ItemStream* stream) const override;
    void Unpack(TextEngine::ItemStream* stream) override;
    KVFolioText& GetText() const { return *text; }

    std::unique_ptr<KVFolioText> text;
};

class K4KorvelData : public K4ItemRecord<K4KorvelData> {
public:
    KVColor foreground;
    KVColor background;
    KVGenericRect<int> rect;
    std::int16_t shortValue = 0;
    std::int32_t longValue = 0;
};

// Read only: none of its values is used.
class K4NavigatorPrefPack : public K4PackObjectOf<K4NavigatorPrefPack> {
public:
    void Unpack(TextEngine::ItemStream* stream) override;

    K4FontPackObject font;
    std::array<std::int16_t, 3> values{};
    KVGenericRect<int> rect;
    std::int32_t last = 0;
};

// Read only: eleven preferences, the navigator's, one more.
class K4DocumentPref : public K4PackObjectOf<K4DocumentPref> {
public:
    static constexpr int kNotesHidden = 2;
    static constexpr int kShowAllMarks = 3;
    static constexpr int kRevisionMode = 4;
    static constexpr int kSmartQuotes = 8;
    static constexpr int kBreakAtSentences = 10;
    void Unpack(TextEngine::ItemStream* stream) override;

    std::array<std::int16_t, 11> prefs{};
    K4NavigatorPrefPack navigator;
    std::int16_t last = 0;
};

#pragma once
// KVXMLKeptContent: the bytes a save printed for each paragraph of a screenplay, kept for the next
// save of the same text.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/Core/KVKeptForm.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Strings/KVAttributedString.h"
#include "engine/select/TEParagraphExtents.h"
#include "script/Elements/KVElement.h"
#include "script/Paragraphs/KVCastMemberList.h"
#include "script/Paragraphs/KVSubordinateTo.h"
#include "script/Text/KVSPTextEdits.h"

class KVFolioText;
class KVSPText;
class KVSPXMLText;
class KVXMLKeptChildren;

// Most of a screenplay is saved unchanged from one save to the next: a writer types in one place.
// A save through a document that prints as it goes keeps the bytes it printed for each stretch of
// paragraphs whose bytes come from the paragraphs' own characters, formats and elements alone
// (the paragraph writer says which): the paragraphs between two scene headings, at most
// kMostKeptTogether at a time. Each scene heading is kept alone, with what its scene properties
// were written from: the page label and length written, which stand while the script's scene
// list reads the same from the layout (it keeps its readings and reads again only where the
// layout changed), and the data of its run (title, colour, summary, cast, link, number,
// bookmark, label) or, without a run, the scene's speakers. The next save appends them again
// for every stretch the edits since did not reach, and every heading whose scene reads as it
// did. The rest (paragraphs with alternates, run texts, user data or embedded objects,
// headings whose cast is to be gathered again, and whatever the edits came near) is written
// afresh. A paragraph whose run holds notes and nothing else is kept with the paragraphs beside
// it and the ids of its notes, and stands while its run lists the same notes and each reads as
// the save's kept notes (KVXMLKeptNotes) wrote it. The saved bytes are those a fresh write gives.
//
// What a paragraph's bytes come from moves in three ways, all followed here: its characters and
// formats, in the text's engine; its element's definition; the parts of its run. The edits of
// the characters are told one by one (each with the unit before and after it marked as
// changed); the engine's writes of its change count tell whether anything else changed the text
// in between (every change of the engine's document writes it: an edit told in the same
// operation as one write of its own is followed, anything more throws everything kept away). The
// elements are compared with those of the last save; a run's parts are looked at for each
// paragraph appended.
class KVXMLKeptContent final : public KVKeptForm, private KVSPTextEditSubscriber {
public:
    // Follows the text's edits from now on; keeps nothing yet.
    explicit KVXMLKeptContent(const std::shared_ptr<KVSPText>& text);
    ~KVXMLKeptContent() override;

    // Whether this follows the text.
    bool IsFor(const KVSPText& text) const;

    // Writes every paragraph of the codec's text below its document's current element, as
    // KVXMLText::WriteParagraphs does, with the kept bytes of every paragraph still as it was
    // saved, and keeps what this write printed for the next.
    void WriteParagraphs(KVSPXMLText& codec);

    // What the last write did: paragraphs appended from kept bytes, and written afresh.
    std::size_t GetAppendedCount() const { return mAppended; }
    std::size_t GetWrittenCount() const { return mWritten; }
    // Of those appended, the scene headings.
    std::size_t GetAppendedHeadingCount() const { return mAppendedHeadings; }
    // Of those appended, the paragraphs kept with their notes.
    std::size_t GetAppendedNotedCount() const { return mAppendedNoted; }

    // The most paragraphs kept as one stretch: an edit has the stretch it reaches written again.
    static constexpr std::size_t kMostKeptTogether = 32;
    // Scenes written afresh read their own layout alone while at most one in this many is.
    static constexpr std::size_t kScenesReadAlone = 8;
    // About the bytes of a paragraph's element beside its characters.
    static constexpr std::size_t kFreshParagraphBytes = 160;
    // The room reserved over the estimate of the content's bytes, as a part of it (1/32).
    static constexpr std::size_t kReserveSlack = 32;

    // A paragraph kept with the notes of its run: where it starts from the start of the
    // paragraphs kept with it, and the notes' ids in order.
    struct NotedParagraph {
        int offset;
        std::vector<int> ids;
    };

private:
    // What a scene heading's bytes were written from beside its own text.
    struct HeadingKey {
        std::string page;
        std::string length;
        std::string title;
        std::string number;
        std::string bookmark;
        std::string label;
        KVColor color;
        KVAttributedString summary;
        KVCastMemberList cast;
        KVSubordinateTo link;
        // Without a run of its own: the scene's speakers, which its cast is written from.
        bool ownRun = true;
        std::vector<std::string> speakers;
        // The ids of the heading's notes, written with it by the kept notes.
        std::vector<int> notes;
        bool operator==(const HeadingKey& other) const;
    };
    class Headings;
    // Paragraphs kept together as the last save found them: where the first started, their units
    // with their breaks, how many, and the bytes they printed; a scene heading, kept alone, with
    // what its scene properties were written from.
    struct Entry {
        int start;
        int length;
        std::size_t paragraphs;
        std::unique_ptr<KVXMLKeptChildren> bytes;
        // Held apart, so that the entries move cheaply as the kept list is remade at each save.
        std::unique_ptr<HeadingKey> heading;
        // The paragraphs among them kept with the notes of their runs, which they wrote, in order.
        std::vector<NotedParagraph> noted;
    };
    // A stretch of the text the edits since the save did not reach: [start, end) now, which
    // stood from `savedStart` then.
    struct Unchanged {
        int start;
        int end;
        int savedStart;
    };

    void TextEdited(const KVSPTextEdit& edit) override;
    // The engine's paragraph ranges of the text as it is, from those of the last save: each
    // paragraph that lies, with the unit before it, inside one stretch the edits did not reach is
    // moved with it; the rest are read from the engine (the last paragraph always).
    static std::vector<TextEngine::ParagraphExtent> ExtentsNow(
        KVFolioText& text, const std::vector<TextEngine::ParagraphExtent>& saved,
        const std::vector<Unchanged>& unchanged);
    // Forgets everything kept: the next write writes every paragraph.
    void Forget();
    std::uint64_t ChangeWrites() const;

    std::weak_ptr<KVSPText> mText;
    const KVSPText* mTextObject;
    std::vector<Entry> mEntries;                        // by start
    std::vector<Unchanged> mUnchanged;                  // by start
    std::vector<TextEngine::ParagraphExtent> mExtents;  // the paragraph ranges the last save wrote
    std::vector<KVElement> mElements;                   // the script's elements as the last save wrote them
    std::uint64_t mWrites = 0;
    // Whether the entries and stretches describe the text as it is.
    bool mStands = false;
    std::size_t mAppended = 0;
    std::size_t mWritten = 0;
    std::size_t mAppendedHeadings = 0;
    std::size_t mAppendedNoted = 0;
};

#pragma once
// KVTabDelimitedExportObject: a script's dialogue as a table of tab-separated rows.

#include <string>

#include "interchange/Export/KVDocumentExportObject.h"

class KVSPDocument;

// One row for every character cue and one for every further dialogue paragraph of the same
// speech, each with seven fields: the document's title, its file's modification date
// ("MM-dd-yyyy", empty without a file), the scene number, the speaker, the parenthetical, the
// dialogue paragraph's number and the dialogue text. Other elements write nothing. UTF-8 without a
// byte-order mark; fields end at a tab, rows are separated by CR LF and no CR LF follows the last.
// A paragraph's text is as shown (case styles applied), without line feeds, and trimmed of blanks,
// tabs and carriage returns at both ends. A parenthetical inside a speech goes into the next
// dialogue row only, never into a later speech's. A dialogue before the first cue has a row of its
// own with an empty speaker, and a parenthetical before it waits for that row. Made for one
// export; stream failures are thrown on. Dual dialogues are read flat.
class KVTabDelimitedExportObject : public KVDocumentExportObject {
public:
    // The type identifier the export factory knows it by.
    static constexpr const char* kType = "com.korvel.tabdelimited.txt";
    static constexpr int kFileKind = 20;

    // The document (not owned) outlives the export; a document without a screenplay text writes
    // nothing.
    KVTabDelimitedExportObject(KVSPDocument& document, std::unique_ptr<KVOStream> stream,
                               const std::string& name);

    // The text length in UTF-16 units.
    std::int32_t GetStepCount() override;
    // Handles up to kParagraphsPerStep paragraphs from the one that starts at the position and
    // moves it past them; false at the end of the text.
    bool DoStep(std::int32_t& position) override;

    // A step per paragraph would spend more on reporting progress than on the paragraph.
    static constexpr int kParagraphsPerStep = 64;

private:
    // Handles the paragraph that starts at the position, its row's bytes into the step's, and
    // moves the position to the next one.
    void WriteParagraph(std::int32_t& position);
    // A paragraph's text as shown without its line feeds and the blanks around it.
    static std::string Cleaned(std::string shown);
    // Ends the row before and starts one with the title, the file date and the scene number.
    void StartRow();

    KVSPText* mText;
    std::string mTitle;
    std::string mFileDate;
    std::string mPendingParenthetical;
    bool mFirstRow = true;
    // The start of the last Scene Heading paragraph the walk has passed; -1 before the first.
    int mSceneHeading = -1;
    std::string mLastCharacter;
    // The cue of the speech the walk is in, without its extension: the last Character with only
    // dialogue and parentheticals after it; empty once another element came.
    std::string mSpeaker;
    // The bytes of the step being written.
    std::string mOut;
    bool mDialogueSeen = false;
    ParagraphCutter mParagraphs{*this, Quotes::kAsShown};
    ElementWalk mElements{*this};
};

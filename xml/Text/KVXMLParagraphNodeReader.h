#pragma once
// KVXMLParagraphNodeReader: base of the readers of "Paragraph" elements.

#include <optional>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVGenericRange.h"
#include "Common/Text/KVParagraphDesc.h"
#include "xml/Text/KVXMLNodeReader.h"

class KVAbstractParagraphRun;
class KVFolioText;
class KVUserDataCollection;

// Starts a paragraph at the end of the text, gives it the paragraph format read from the
// attributes, and after its children takes its "UserParagraphData" elements into the paragraph's
// run. Every paragraph is appended at the end of the text, so the current paragraph is the last.
class KVXMLParagraphNodeReader : public KVXMLNodeReader {
public:
    using KVXMLNodeReader::KVXMLNodeReader;

    // The base walk, then the paragraph's user data.
    void Read() override;

protected:
    void ReadAttributes() override;
    void ReadContent() override {}
    // Begins the paragraph, applies its format and clears the tab stops the break carried over.
    void ApplyContent() override;

    // Appends a paragraph break unless this is the first paragraph of an empty text; the break
    // takes the format of the previous paragraph's break run, else of its last run.
    virtual void BeginParagraph();
    // Gives the break BeginParagraph appended its format, once the paragraph's own is in.
    void FormatBreak();
    virtual void ApplyParagraphFormat();
    virtual KVFolioText& GetText() const = 0;
    // Makes a new default run at the start of the current paragraph.
    virtual void CreateParagraphRun() = 0;
    // The run at the start of the current paragraph; null when none or no paragraph data is kept.
    KVAbstractParagraphRun* GetParagraphRun() const;
    KVAbstractParagraphRun* GetOrCreateParagraphRun();
    // The user data of the run (made when missing); null when no paragraph data is kept.
    virtual KVUserDataCollection* GetOrCreateUserData() = 0;
    // Reads every "UserParagraphData" child into the run's user data.
    virtual void ReadUserParagraphData();

    // The current (last) paragraph without its break.
    KVGenericRange<int> GetCurrentParagraph() const;
    KVParagraphDesc& GetParagraphDesc() { return mParagraphDesc; }

private:
    void ClearTabStops();

    KVParagraphDesc mParagraphDesc;
    // Whether the break already has the format of the unit before it, which it takes.
    bool BreakHasPreviousFormat() const;

    // The break BeginParagraph appended, and the formats it takes: its own, or (read when it is
    // given) that of the unit before it.
    std::optional<KVGenericRange<int>> mBreak;
    std::vector<KVFontDesc> mBreakFormat;
    bool mBreakTakesPrevious = false;
};

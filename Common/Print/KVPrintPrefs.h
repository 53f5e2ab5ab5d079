#pragma once
// KVPrintPrefs: the print options the user chose last (pages, order, revisions, title page,
// character sides, the format check before printing).

#include <string>

// One process-wide record, loaded from the preferences on first use and saved when the print
// panel is accepted. A plain value: a copy saves every field and assigning it back restores them
// (the PDF export empties the options for its run that way). Main thread only.
//
// The stored fields travel together as one binary record under the group key "PrnT" of the
// preferences data store; the revision set name and the name-at-top switch live only in memory.
// The two format-assistant switches are single preferences of their own.
class KVPrintPrefs {
public:
    static constexpr const char* kRecordKey = "PrnT";
    static constexpr const char* kRunFormatAssistant = "Print Run Format Assistant";
    static constexpr const char* kRunFormatAssistantAsk = "Print Run Format Assistant Ask";

    enum WhichPages { kAllPages = 0, kOddPages = 1, kEvenPages = 2 };
    enum RevisionSet { kEntireScript = 0, kOneRevisionSet = 1, kAllRevisedPages = 2, kUnrevisedPages = 3 };

    // The process-wide record, loaded on first use.
    static KVPrintPrefs& GetInstance();

    bool GetPrintBackwards() const { return mPrintBackwards; }
    void SetPrintBackwards(bool on) { mPrintBackwards = on; }
    bool GetPrintColoredRevisions() const { return mPrintColoredRevisions; }
    void SetPrintColoredRevisions(bool on) { mPrintColoredRevisions = on; }
    bool GetPrintColoredText() const { return mPrintColoredText; }
    void SetPrintColoredText(bool on) { mPrintColoredText = on; }
    int GetPrintWhichPages() const { return mPrintWhichPages; }
    void SetPrintWhichPages(int which) { mPrintWhichPages = which; }
    int GetPrintRevisionSet() const { return mPrintRevisionSet; }
    void SetPrintRevisionSet(int set) { mPrintRevisionSet = set; }
    // The revision set chosen for kOneRevisionSet; kept in memory only.
    const std::string& GetRevisionSetName() const { return mRevisionSetName; }
    void SetRevisionSetName(const std::string& name) { mRevisionSetName = name; }
    bool GetPrintTitlePage() const { return mPrintTitlePage; }
    void SetPrintTitlePage(bool on) { mPrintTitlePage = on; }
    // The character whose pages print; empty for every page.
    const std::string& GetPrintCharacterSides() const { return mPrintCharacterSides; }
    void SetPrintCharacterSides(const std::string& name) { mPrintCharacterSides = name; }
    // Whether the character's name is printed at the top of each page; kept in memory only.
    bool GetCharacterNameAtTop() const { return mCharacterNameAtTop; }
    void SetCharacterNameAtTop(bool on) { mCharacterNameAtTop = on; }

    // "Print Run Format Assistant" and "Print Run Format Assistant Ask" (default true), read and
    // written straight through the preferences; without an installed preferences factory the
    // getters answer true and the setters store nothing.
    static bool GetRunFormatAssistant();
    static void SetRunFormatAssistant(bool on);
    static bool GetRunFormatAssistantAsk();
    static void SetRunFormatAssistantAsk(bool on);

    // Reads the stored fields from the "PrnT" record. Nothing stored, or no data store installed:
    // the fields stay as they are; a shorter record sets the fields it holds. A damaged record
    // changes nothing, and a page choice or revision choice outside its list reads as the first.
    void Load();
    // Writes the stored fields as the "PrnT" record at once; nothing without a data store. Throws
    // KVException when the store cannot be written.
    void Save() const;
    // Every field false, 0 or empty: all pages, front to back, no title page, no character sides.
    void Reset();

    friend bool operator==(const KVPrintPrefs&, const KVPrintPrefs&) = default;

private:
    // The stream form of the stored fields (one table walked to read and to write).
    class Record;

    bool mPrintBackwards = false;
    bool mPrintColoredRevisions = false;
    bool mPrintColoredText = false;
    int mPrintWhichPages = kAllPages;
    int mPrintRevisionSet = kEntireScript;
    std::string mRevisionSetName;
    bool mPrintTitlePage = false;
    std::string mPrintCharacterSides;
    bool mCharacterNameAtTop = false;
};

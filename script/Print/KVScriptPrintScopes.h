#pragma once
// The scopes that set a screenplay text up for printing and put it back, whatever happens in
// between (a page that throws included): the text's print flags, its colour theme, and the
// display switches a print job turns off.

#include <string>

class KVSPText;

// Sets the text's printing flag and its file-output flag (the output goes to a file or a
// preview) for the scope; both are false again at its end.
class StTextPrintFlags {
public:
    StTextPrintFlags(KVSPText& text, bool toFile);
    ~StTextPrintFlags();
    StTextPrintFlags(const StTextPrintFlags&) = delete;
    StTextPrintFlags& operator=(const StTextPrintFlags&) = delete;

private:
    KVSPText& mText;
};

// Makes the named colour theme the text's for the scope and the previous one again at its end.
class StTextTheme {
public:
    StTextTheme(KVSPText& text, const std::string& theme);
    ~StTextTheme();
    StTextTheme(const StTextTheme&) = delete;
    StTextTheme& operator=(const StTextTheme&) = delete;

private:
    KVSPText& mText;
    std::string mPrevious;
};

// For a print job's pages: hides the script notes and the omitted scenes on the text's note
// manager and turns the "Alts Shown" preference off, then lays the whole text out again and
// redraws it. The end puts the three back as they were, in the same order, and lays the text
// out again without a redraw. Without a preference store the alternates switch is left alone.
// When all three were off already nothing on the pages changes: the text is only laid out to
// its end, at the start and at the end, and not redrawn. The preference is written only when it
// was on (its store saves a file on each write).
class StScriptPrintSwitches {
public:
    explicit StScriptPrintSwitches(KVSPText& text);
    ~StScriptPrintSwitches();
    StScriptPrintSwitches(const StScriptPrintSwitches&) = delete;
    StScriptPrintSwitches& operator=(const StScriptPrintSwitches&) = delete;

private:
    KVSPText& mText;
    bool mNotesHidden = false;
    bool mOmittedScenesHidden = false;
    bool mAltsShown = false;
    bool mHasPreferences = false;
    bool mSwitched = false;  // a switch was on: the pages' lines change
};

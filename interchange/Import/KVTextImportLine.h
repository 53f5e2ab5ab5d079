#pragma once
// KVTextImportLine: what the plain-text importer reads from one line of a screenplay kept as text.

#include <array>
#include <string>
#include <string_view>

#include "script/Elements/KVElementTypeID.h"

// A line's indentation, word count, case and punctuation: what an analysis finds besides the
// line's strings.
struct KVTextImportLineShape {
    int indent = 0;
    int wordCount = 0;
    bool upperCase = true;
    bool hasOpenParen = false;
    bool startsWithParen = false;
    bool hasCloseParen = false;
    bool endsWithParen = false;
    bool endsSentence = false;
    bool letterToUpper = false;
    bool endsUpper = false;
};

// The line's text (trimmed, without a leading scene number that was taken), its shape and the
// element decided for it. Letters, digits, case and printing are ICU's character properties.
struct KVTextImportLine : KVTextImportLineShape {
    std::string text;
    bool startsWithDigit = false;
    bool numberRepeated = false;
    std::string sceneNumber;
    int blankLinesBefore = 0;
    KVElementTypeID elementType = 0;
    // The text in UTF-16 units, kept with it: the classification reads them several times.
    std::u16string units;

    // The characters that separate words (only those up to U+00FF can be separators).
    using Separators = std::array<bool, 256>;
    static const Separators& GetSeparators();
    static bool IsSeparator(char16_t c);

    // Fills the record from the line as read (UTF-8) and the blank lines before it.
    void Analyse(std::string_view line, int blankLines);
    // The same by the road every line can take (an ASCII line without a leading number takes a
    // shorter one in Analyse, with the same result).
    void AnalyseAnyText(std::string_view line, int blankLines);

    // What the analysis of an ASCII line without a leading number found besides its strings
    // (those are a stretch of the line and its units): kept with the line, it gives the record
    // again without a second walk.
    struct Facts {
        int first = 0;  // where the text starts in the line
        int count = 0;  // its length
        KVTextImportLineShape shape;
    };
    // Analyse, and for a line of that kind its facts; false (facts untouched) for another line.
    bool AnalyseKeepingFacts(std::string_view line, int blankLines, Facts& facts);
    // The record Analyse gives the line, from the facts kept of it.
    void Restore(std::string_view line, int blankLines, const Facts& facts);
    // Whether the token (the digits before a scene heading) is an ordinal such as 1ST.
    bool IsOrdinalToken(const std::u16string& token) const;

    // The text in UTF-16 units (as Analyse left it).
    const std::u16string& Units() const { return units; }
    int Length() const { return static_cast<int>(units.size()); }
    bool HasParentheticalShape() const { return startsWithParen && (!hasCloseParen || endsWithParen); }

private:
    void Clear(int blankLines);
    // The facts of an ASCII line without a leading number, in one walk; false (nothing changed)
    // for another line.
    bool AnalyseASCII(std::string_view line, Facts* facts = nullptr);
    void AnalyseText(std::string_view line);
};

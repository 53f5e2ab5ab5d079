#pragma once
// KVSmartTypeListRebuilder: the SmartType lists counted afresh from a script's paragraphs.

#include <string>
#include <vector>

#include "aids/smarttype/KVSmartTypeNumbers.h"
#include "script/Elements/KVElementTypeID.h"

class KVSmartTypeLists;
class KVSPText;

// Reads the paragraphs of the element that feeds a list (Character for characters and extensions,
// Scene Heading for intros, locations and times of day, Transition for transitions) in one walk
// of the text, takes each paragraph's value with the element parsers, and replaces the list by
// the values most frequent first (ties in order of first appearance). The characters list also
// takes the script's cast members who never speak, after those who do, in scene order.
class KVSmartTypeListRebuilder {
public:
    KVSmartTypeListRebuilder(KVSPText& text, KVSmartTypeLists& lists) : mText(text), mLists(lists) {}

    // One list (1 to 6), or all six in order for kAll.
    void Rebuild(KVSmartTypeListNumber list);
    // The names the list would be replaced by.
    std::vector<std::string> CountedNames(KVSmartTypeListNumber list);

    // The element type whose paragraphs feed the list.
    static KVElementTypeID SourceElementType(KVSmartTypeListNumber list);
    // The value a paragraph's text gives for the list (empty for none).
    static std::string ValueOf(KVSmartTypeListNumber list, const std::string& paragraph,
                               const std::string& introSeparator, const std::string& timeSeparator);

private:
    KVSPText& mText;
    KVSmartTypeLists& mLists;
};

#pragma once
// KVSmartTypeGuess: who is due to speak in a new, empty cue.

#include <functional>
#include <string>

#include "script/Elements/KVElementTypeID.h"

class KVSmartTypeLists;
class KVSPText;

namespace KVSmartTypeGuess {

struct Paragraph {
    KVElementTypeID type = KVElementTypes::kInvalid;
    std::string text;
};

// The speaker of the second-last cue before the paragraph at the index (counting it), when no
// Scene Heading lies between that cue and the index and the name is in the Characters list: in an
// exchange between two characters, the one whose turn it is. Empty when there is none. The
// paragraphs are read backwards from the index, only as far as the guess needs.
std::string GuessNextSpeaker(int last, const std::function<Paragraph(int)>& paragraphAt,
                             KVSmartTypeLists& lists);

// The guess for an empty cue at the caret offset (UTF-16) of the text: read from the paragraph
// before the caret's.
std::string GuessNextSpeaker(KVSPText& text, int caret, KVSmartTypeLists& lists);

}  // namespace KVSmartTypeGuess

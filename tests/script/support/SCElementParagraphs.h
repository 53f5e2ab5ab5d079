#pragma once
// Test helpers of element application: a script text filled with typed paragraphs, and what its
// paragraphs hold afterwards.

#include <string>
#include <vector>

#include "script/Elements/KVElementTypeID.h"

class KVScript;
class KVSPText;

namespace ScriptTesting {

// One paragraph: its text (without the carriage return) and the type of its element.
struct SCParagraph {
    std::string text;
    KVElementTypeID type;
};

// Replaces the script text's content by the paragraphs, each given the list's first element of
// its type without fix-ups. The characters go in while the script has no elements, so that the
// text's own change events do not type the last paragraph first.
void FillParagraphs(KVScript& script, const std::vector<SCParagraph>& paragraphs);
// The paragraph starts of such a content.
std::vector<int> ParagraphStarts(const std::vector<SCParagraph>& paragraphs);
// The whole text as stored.
std::string ContentOf(KVSPText& text);
// The sentence repeated count times, one space between: a paragraph of a known length.
std::string RepeatedSentence(const std::string& sentence, int count);
// Each paragraph's text and element type, in order.
std::vector<SCParagraph> ParagraphsOf(KVScript& script);
// Scenes of a heading, a three-sentence action and MARA's speech of `speechSentences` sentences:
// a script of several lines a paragraph for the window's pictures.
std::vector<SCParagraph> RoomScenes(int scenes, int speechSentences);

// One-letter names of the element types, for tables of paragraphs and page lines.
namespace ElementShorthands {
inline constexpr KVElementTypeID G = KVElementTypes::kGeneral;
inline constexpr KVElementTypeID SH = KVElementTypes::kSceneHeading;
inline constexpr KVElementTypeID A = KVElementTypes::kAction;
inline constexpr KVElementTypeID C = KVElementTypes::kCharacter;
inline constexpr KVElementTypeID P = KVElementTypes::kParenthetical;
inline constexpr KVElementTypeID D = KVElementTypes::kDialogue;
inline constexpr KVElementTypeID T = KVElementTypes::kTransition;
}  // namespace ElementShorthands

bool operator==(const SCParagraph& a, const SCParagraph& b);
// For readable failures.
void PrintTo(const SCParagraph& paragraph, std::ostream* out);

}  // namespace ScriptTesting

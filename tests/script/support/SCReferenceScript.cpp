/*
 * Turns the benchmark's generated screenplay into typed paragraphs and derives a variant with
 * longer parentheticals. The plain paragraphs are cached per scene count for the whole run, and
 * the variant is built anew from that cache at every call.
 */
#include "tests/script/support/SCReferenceScript.h"

#include <map>
#include <string>

#include "bench/BenchScript.h"
#include "script/Elements/KVElementTypeID.h"

namespace ScriptTesting {
namespace {

KVElementTypeID TypeNamed(const std::string& name) {
    namespace Types = KVElementTypes;
    static const std::map<std::string, KVElementTypeID> kTypes = {
        {"Scene Heading", Types::kSceneHeading}, {"Action", Types::kAction},
        {"Character", Types::kCharacter},        {"Parenthetical", Types::kParenthetical},
        {"Dialogue", Types::kDialogue},          {"Transition", Types::kTransition}};
    const auto found = kTypes.find(name);
    // A name missing from the table is typed as general instead of failing.
    return found == kTypes.end() ? Types::kGeneral : found->second;
}

}  // namespace

const std::vector<SCParagraph>& ReferenceScriptParagraphs(int scenes) {
    static std::map<int, std::vector<SCParagraph>> made;
    const auto found = made.find(scenes);
    if (found != made.end()) return found->second;
    // Map elements keep their address when others are inserted, so references returned for earlier
    // counts stay valid.
    std::vector<SCParagraph>& paragraphs = made[scenes];
    for (const KorvelBench::ScriptParagraph& paragraph : KorvelBench::ReferenceScript(scenes))
        paragraphs.push_back({paragraph.text, TypeNamed(paragraph.element)});
    return paragraphs;
}

std::vector<SCParagraph> ReferenceScriptWithLongParentheticals(int scenes) {
    std::vector<SCParagraph> made;
    int leads = 0;
    for (const SCParagraph& paragraph : ReferenceScriptParagraphs(scenes)) {
        // The paragraph before is looked up in the output, so only a parenthetical directly after
        // a cue counts. The size test keeps the substr length below from wrapping under zero.
        const bool underCue = paragraph.type == KVElementTypes::kParenthetical && !made.empty() &&
                              made.back().type == KVElementTypes::kCharacter && paragraph.text.size() >= 2;
        if (!underCue) {
            made.push_back(paragraph);
            continue;
        }
        // Only parentheticals under a cue advance the counter, so they take the three forms in
        // strict turn.
        switch (leads++ % 3) {
            case 0:
                // The first and last characters are dropped and brackets put back around the
                // longer text: "(quietly)" becomes "(quietly, then with absolute conviction)".
                made.push_back({"(" + paragraph.text.substr(1, paragraph.text.size() - 2) +
                                    ", then with absolute conviction)",
                                KVElementTypes::kParenthetical});
                break;
            case 1:
                made.push_back(paragraph);
                made.push_back({"(with absolute conviction)", KVElementTypes::kParenthetical});
                break;
            default:
                made.push_back(paragraph);
                break;
        }
    }
    return made;
}

}  // namespace ScriptTesting

#pragma once
// KVSPStatusCaptions: the line of help a script window's status area shows for the caret.

#include <cstdint>
#include <string>

#include "script/Document/KVSmartTypeState.h"

class KVElement;
class KVSPDocument;
class KVSPText;

// Builds the three captions of the status area from the document's script: the element
// shortcuts (while Command is held), the macro shortcuts (while Option is held) and what Tab and
// Return will do at the caret. Remembers only where, in which state of the text, the caret last
// stood without a hint. Main thread only.
class KVSPStatusCaptions {
public:
    // Lists of the "Additional Strings".
    static constexpr const char* kStringList = "Additional Strings";
    static constexpr int kDefaultCaption = 115;
    static constexpr int kRevisionModeCaption = 116;
    static constexpr int kTagModeCaption = 117;
    static constexpr int kTabLabel = 118;
    static constexpr int kReturnLabel = 119;
    static constexpr int kReturnOpensHint = 120;

    explicit KVSPStatusCaptions(KVSPDocument& document);

    // "[shortcut] name " for every element, in list order.
    std::string BuildElementShortcutCaption() const;
    // "[key] name " for every macro whose shortcut flags match: the first equals shift, the
    // second equals second unless ignored, the third is set exactly when the second is ignored.
    enum class SecondFlag { kCompare, kIgnore };
    std::string BuildMacroShortcutCaption(bool shift, bool second, SecondFlag secondFlag) const;
    // The tag-mode, revision-mode or default caption, or the Tab and Return hints when the caret
    // stands at the end of its paragraph (or in an empty parenthesis pair).
    std::string BuildStatusCaption() const;

    std::string DescribeTabKey(const KVElement& element) const;
    std::string DescribeReturnKey(const KVElement& element) const;
    static std::string DescribeCueTab(const KVSmartTypeState& smartType, bool empty);
    static std::string DescribeCueReturn(const KVSmartTypeState& smartType, bool empty);
    static std::string DescribeHeadingTab(const KVSmartTypeState& smartType, bool empty);
    std::string DescribeHeadingReturn(const KVSmartTypeState& smartType, bool empty,
                                      const KVElement& element) const;

private:
    // A caret place in one state of one text (the engine's change mark names both) and whether
    // the Tab and Return hints may apply there.
    struct HintPlace {
        std::uint64_t mark = 0;
        int offset = -1;
        bool hints = true;
    };
    enum class Key { kTab, kReturn };
    // The hint of the smart-typing session or of the cue and heading lists; false when none applies.
    bool DescribeSmartTyping(Key key, const KVElement& element, bool empty, std::string& hint) const;
    std::string ReturnElementName(const KVElement& element) const;
    bool IsCaretParagraphEmpty() const;
    KVSPText& Text() const;

    KVSPDocument& mDocument;
};

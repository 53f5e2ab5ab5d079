#pragma once
// KVXMLDisplayBoardsNode: the "DisplayBoards" element, the state of a script's boards.

#include <string>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "Common/Graphics/KVGeometry.h"
#include "xml/Async/KVXMLScriptAsyncNode.h"
#include "xml/Readers/KVXMLLeftOut.h"

class KVDisplayBoard;

// One "DisplayBoard" per board list of the script that has a board, in board-type order: "Type"
// ("Beat", "StoryMap"), "Height" and "Width" of the display area, "ScrollOrigin" ("x,y", the
// board's stored scroll position) and "ZoomLevel" (three decimals), then one "Item" per card in
// stacking order, front to back; beat board items carry their rectangle when they have one, the
// story map writes beats and structure points by "Id" alone. Numbers are written and read the same
// whatever the process's locale. Reading applies each board's values that make sense and skips
// the others one by one; a "Navigator" or unknown board, an unknown item and a bad rectangle are
// passed over. The node reads no view: the story map stores its views' position before a save.
class KVXMLDisplayBoardsNode : public KVXMLScriptAsyncNode<KVXMLDisplayBoardsNode> {
public:
    static constexpr const char* kElementName = "DisplayBoards";
    // Names the data in the warning told after a read that passed over damaged values.
    static constexpr const char* kBoardDataWords = "board data";

    KVXMLDisplayBoardsNode(KVXML& document, KVScript& script) : KVXMLScriptAsyncNode(document, script) {}
    ~KVXMLDisplayBoardsNode() override { WaitForWriteAsync(); }

    std::string GetName() const override { return kElementName; }
    // Writes the element under the document's cursor straight into its text where the document
    // can (KVXML::WriteStreamedChild): the bytes of the tree, without a tree of every card.
    void Write() override;
    // Writes the "DisplayBoard" elements under the cursor's element ("DisplayBoards").
    void WriteContent() override;
    // Reads the cursor element's child "DisplayBoards", when there is one.
    void Read() override;
    void WriteContentInto(KVXML& document) override;

    // The native file's hook: the whole element under the root, and its reading.
    static void WriteScript(KVXML& document, KVScript& script);
    static void ReadScript(KVXML& document, KVScript& script);

    // "Beat" 0, "StoryMap" 2, "Navigator" 1, exactly; -1 for any other text.
    static int TypeFromText(const std::string& text);
    // The written name of a board type; "" for any other than 0 and 2.
    static std::string TypeToText(int type);
    // "%.3f" in the C locale.
    static std::string FormatZoom(double zoom);
    // The number's leading decimal read in single precision, rounded half up to three decimals;
    // 0 when the text does not start with a number.
    static double ParseZoom(const std::string& text);
    // "x,y".
    static std::string PointToString(const KVGenericPoint<int>& point);
    // Two comma-separated integers, blanks ignored; (0, 0) for anything else (signs included).
    static KVGenericPoint<int> PointFromString(const std::string& text);

    // The id's 36-character lower-case text, into a buffer the caller reuses.
    static void FormatID(const KVUUID& id, std::string& text);

    // What a board's element is printed from.
    struct BoardSource {
        struct Card {
            KVUUID id;
            bool hasRect;
            KVGenericRect<int> rect;
            bool operator==(const Card& other) const = default;
        };
        int type = 0;
        KVGenericRect<int> area;
        KVGenericPoint<int> scroll;
        double zoom = 0;
        std::vector<Card> cards;
        bool operator==(const BoardSource& other) const = default;
    };

private:
    // The board's element: the bytes kept with the board from the save before while what they
    // were printed from stands, otherwise printed (and kept where the document can).
    void WriteBoard(KVXML& document, const KVUUID& boardID) const;
    // ownCards: whether every stacking entry is an item of the board's own list.
    BoardSource CollectBoard(const KVDisplayBoard& board, const KVUUID& boardID, bool& ownCards) const;
    static void PrintBoard(KVXML& document, const BoardSource& source);
    void ReadBoard();
    void ReadItems(KVDisplayBoard& board, int type) const;

    // What the read passed over, told once when it ends.
    mutable KVXMLLeftOut mLeftOut{kBoardDataWords};
};

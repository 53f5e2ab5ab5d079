#pragma once
// KVTableTypes: the cells and rows of the navigator's tables, and one shown column.

#include <string>
#include <utility>
#include <vector>

#include "Common/Strings/KVAttributedString.h"

namespace KVTableTypes {

// One table cell: the column key it belongs to, its text, a number (-1 when the cell has none)
// and an optional formatted text. The number also serves as the cell's parsed sort key, so that
// comparisons never parse texts.
struct Cell {
    Cell() = default;
    Cell(std::string cellKey, std::string cellText, float cellNumber = -1.0f)
        : key(std::move(cellKey)), text(std::move(cellText)), number(cellNumber) {}
    Cell(std::string cellKey, std::string cellText, float cellNumber, bool isAttributed,
         KVAttributedString attributed)
        : key(std::move(cellKey)),
          text(std::move(cellText)),
          number(cellNumber),
          attributed(isAttributed),
          attributedText(std::move(attributed)) {}

    std::string key;
    std::string text;
    float number = -1.0f;
    bool attributed = false;
    KVAttributedString attributedText;
};

using Row = std::vector<Cell>;

// The first cell of the row whose key equals the name; null when none.
const Cell* FindCell(const Row& row, const std::string& key);
// Its text, empty when absent; its number, -1 when absent.
std::string GetCellText(const Row& row, const std::string& key);
float GetCellNumber(const Row& row, const std::string& key);
// Whether two rows show the same: the same cells, in the same order.
bool SameCells(const Row& a, const Row& b);

}  // namespace KVTableTypes

// One column of a table view: its name (also its identifier and header title), alignment
// (0 left, 1 centre, 2 right, 3 justified), kind (0 text, 1 colour-index image, 3 colour swatch,
// 4 editable value list) and width in points.
struct KVTableColumn {
    enum Alignment { kLeft = 0, kCentre = 1, kRight = 2, kJustified = 3 };
    enum Kind { kText = 0, kColorIndexImage = 1, kColorSwatch = 3, kValueList = 4 };

    KVTableColumn() = default;
    KVTableColumn(std::string columnName, int columnAlignment, int columnKind, int columnWidth)
        : name(std::move(columnName)), alignment(columnAlignment), kind(columnKind), width(columnWidth) {}
    bool operator==(const KVTableColumn& other) const = default;

    std::string name;
    int alignment = kLeft;
    int kind = kText;
    int width = 0;
};

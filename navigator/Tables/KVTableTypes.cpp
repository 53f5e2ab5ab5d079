#include "navigator/Tables/KVTableTypes.h"

namespace KVTableTypes {

const Cell* FindCell(const Row& row, const std::string& key) {
    for (const Cell& cell : row)
        if (cell.key == key) return &cell;
    return nullptr;
}

std::string GetCellText(const Row& row, const std::string& key) {
    const Cell* cell = FindCell(row, key);
    return cell ? cell->text : std::string();
}

float GetCellNumber(const Row& row, const std::string& key) {
    const Cell* cell = FindCell(row, key);
    return cell ? cell->number : -1.0f;
}

bool SameCells(const Row& a, const Row& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t index = 0; index < a.size(); ++index) {
        const Cell& x = a[index];
        const Cell& y = b[index];
        if (x.number != y.number || x.attributed != y.attributed || x.text != y.text || x.key != y.key)
            return false;
        if (x.attributed && !(x.attributedText == y.attributedText)) return false;
    }
    return true;
}

}  // namespace KVTableTypes

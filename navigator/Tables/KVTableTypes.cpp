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

}  // namespace KVTableTypes

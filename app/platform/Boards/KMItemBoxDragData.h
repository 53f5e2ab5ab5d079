#pragma once
// KMItemBoxDragData: the board items a drag carries, as the "com.korvel.item.box" data.

#include <QByteArray>

#include <optional>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "Common/UI/KVClipboardType.h"

// The data is a 32-bit big-endian count and, per item in selection order, its id as a
// 32-bit big-endian length (36) and the 36 characters of the lower-case text. Any program can put
// data of that name on a drag, so reading it checks every count and length against the bytes
// there are and refuses the whole block on the first fault.
namespace KMItemBoxDragData {

inline constexpr const char* kMimeType = KVClipboardType::kBoardItemTypeString;
inline constexpr int kIDLength = 36;

QByteArray Encode(const std::vector<KVUUID>& ids);
// The ids, or nothing for a block that is short, long, negative in count, has a length other
// than 36 or a text that is not an id.
std::optional<std::vector<KVUUID>> Decode(const QByteArray& data);

}  // namespace KMItemBoxDragData

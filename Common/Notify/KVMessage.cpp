/*
 * Supplies the empty data string for messages that carry none.
 */
#include "Common/Notify/KVMessage.h"

std::string KVMessage::GetData() const {
    return std::string();
}

/*
 * Answers GetData with an empty string, whatever the message is.
 */
#include "Common/KVMessage.h"

std::string KVMessage::GetData() const {
    return std::string();
}

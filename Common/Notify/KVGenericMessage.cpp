/*
 * Owns its name and data, so it does not depend on the caller's strings; made from a name alone,
 * its data is empty.
 */
#include "Common/Notify/KVGenericMessage.h"

#include <utility>

KVGenericMessage::KVGenericMessage(std::string name) : mName(std::move(name)) {}

KVGenericMessage::KVGenericMessage(std::string name, std::string data)
    : mName(std::move(name)), mData(std::move(data)) {}

KVGenericMessage::~KVGenericMessage() = default;

std::string KVGenericMessage::GetName() const {
    return mName;
}

std::string KVGenericMessage::GetData() const {
    return mData;
}

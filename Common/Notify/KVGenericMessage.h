#pragma once
// A message built at run time from a name and an optional data string.

#include <string>

#include "Common/Notify/KVMessage.h"

// The message the notification centre posts for name-based posts.
class KVGenericMessage : public KVMessage {
public:
    explicit KVGenericMessage(std::string name);
    KVGenericMessage(std::string name, std::string data);
    ~KVGenericMessage() override;

    std::string GetName() const override;
    std::string GetData() const override;

private:
    std::string mName;
    std::string mData;
};

#pragma once
// Numeric string resources: a message addressed by a bare number.

#include <cstdint>
#include <memory>
#include <string>

class KVStringResourceImp;

// Value type that turns a numeric resource id into its text through the installed
// KVStringResourceFactory. The text is fetched anew on every call; copies share the implementation.
class KVStringResource {
public:
    // Asks the installed factory for the id's implementation (throws KVException when no factory
    // is installed).
    explicit KVStringResource(std::int32_t id);
    ~KVStringResource();
    KVStringResource(const KVStringResource&) = default;
    KVStringResource& operator=(const KVStringResource&) = default;

    // The UTF-8 text of the id (empty when the platform knows none).
    std::string GetString() const;
    operator std::string() const { return GetString(); }

private:
    std::shared_ptr<const KVStringResourceImp> mImp;
};

// Byte-for-byte comparisons of the resource's current text with a standard string.
bool operator==(const std::string& text, const KVStringResource& resource);
bool operator!=(const std::string& text, const KVStringResource& resource);
bool operator==(const KVStringResource& resource, const std::string& text);
bool operator!=(const KVStringResource& resource, const std::string& text);

#pragma once
// KVDirectorySpec: a value naming a folder that may or may not exist. Copies share one platform
// implementation; the default value is the empty specification, which answers false and "" and
// equals nothing (not even itself).

#include <memory>
#include <string>

class KVDirectorySpecImp;

class KVDirectorySpec {
public:
    KVDirectorySpec() = default;
    // Takes ownership; null gives the empty specification.
    explicit KVDirectorySpec(std::unique_ptr<KVDirectorySpecImp> imp);
    explicit KVDirectorySpec(KVDirectorySpecImp* imp);

    bool IsEmpty() const { return !mImp; }
    // False when empty.
    bool Exists() const;
    // The folder's path with a trailing "/"; "" when empty.
    std::string GetPath() const;
    // The path of the containing folder; "" when empty.
    std::string GetParentPath() const;
    // Null when empty.
    KVDirectorySpecImp* GetImp() const { return mImp.get(); }

    // Equal when both are non-empty and share the implementation or name the same location.
    friend bool operator==(const KVDirectorySpec& a, const KVDirectorySpec& b);

private:
    std::shared_ptr<KVDirectorySpecImp> mImp;
};

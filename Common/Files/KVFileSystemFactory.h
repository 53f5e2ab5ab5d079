#pragma once
// KVFileSystemFactory: the replaceable singleton that makes every platform implementation of the
// file-system value types (files, file and folder specifications, folders, folder cursors), and
// the entry point of the file-kind lookups. The platform layer installs its factory at start-up;
// each made object is owned by the caller, which wraps it in its value type at once.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVAbstractSingleton.h"

class KVClipboardType;
class KVDirectory;
class KVDirectoryImp;
class KVDirectorySpec;
class KVFileImp;
class KVFileSpecImp;
class KVIterationState;

class KVFileSystemFactory : public KVAbstractSingleton<KVFileSystemFactory> {
public:
    ~KVFileSystemFactory() override = default;

    // The folder implementation for a specification (the empty one included).
    virtual std::unique_ptr<KVDirectoryImp> CreateDirectoryImp(const KVDirectorySpec& spec) = 0;
    // The specification of the file `name` inside the folder.
    virtual std::unique_ptr<KVFileSpecImp> CreateFileSpecImp(const KVDirectorySpec& directory,
                                                             const std::string& name) = 0;
    // The specification of the file at a full path.
    virtual std::unique_ptr<KVFileSpecImp> CreateFileSpecImp(const std::string& path) = 0;
    // The file `name` inside the folder; the file need not exist.
    virtual std::unique_ptr<KVFileImp> CreateFileImp(const KVDirectory& directory,
                                                     const std::string& name) = 0;
    // A cursor over the folder's entries.
    virtual std::unique_ptr<KVIterationState> CreateIterationState(const KVDirectory& directory) = 0;

    // ---- file kinds (KVFileKindTable) -----------------------------------------------------
    // The kind of an extension (exact, lower case); 30 when absent.
    static int GetFileKind(const std::string& extension);
    // The extension of a kind; "" when absent ("jpg" for 28).
    static std::string GetExtension(int kind);
    // The type code of a kind; when absent, a type with an empty string and the code 30.
    static KVClipboardType GetTypeCode(int kind);
    // The kind of a type (compared by its code); 30 when absent.
    static int GetFileKindForType(const KVClipboardType& type);
    // GetExtension of the kind of a type.
    static std::string GetExtensionForType(const KVClipboardType& type);
    // The image extensions, in order: "gif", "jpg", "jpeg", "png".
    static const std::vector<std::string>& GetImageExtensions();

    // Resolves "." and ".." lexically in a path whose separators are "/" or "\", keeping the
    // separators as they are (a removed step leaves its separators behind, so "/a/b/../c" gives
    // "/a//c"). A ".." never climbs above the start of a relative path nor above the root.
    static std::string NormalizePath(const std::string& path);
};

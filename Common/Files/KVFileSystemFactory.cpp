#include "Common/Files/KVFileSystemFactory.h"

#include "Common/Core/KVSeams.h"
#include "Common/Files/KVFileKindTable.h"

int KVFileSystemFactory::GetFileKind(const std::string& extension) {
    return KVFileKindTable::Get().GetKind(extension);
}

std::string KVFileSystemFactory::GetExtension(int kind) {
    return KVFileKindTable::Get().GetExtension(kind);
}

const std::vector<std::string>& KVFileSystemFactory::GetImageExtensions() {
    return KVFileKindTable::GetImageExtensions();
}

namespace {

bool IsSeparator(const std::string& token) {
    return token == "/" || token == "\\";
}

// The path cut at every "/" and "\", each separator a token of its own, empty tokens kept.
std::vector<std::string> Tokenize(const std::string& path) {
    std::vector<std::string> tokens;
    std::string current;
    for (char c : path) {
        if (c == '/' || c == '\\') {
            tokens.push_back(current);
            tokens.emplace_back(1, c);
            current.clear();
        } else {
            current += c;
        }
    }
    tokens.push_back(current);
    return tokens;
}

// Folds the path's steps onto a stack of kept tokens.
class PathFolder {
public:
    void Add(const std::string& token) {
        if (IsSeparator(token)) {
            if (!mDropSeparators) mKept.push_back(token);
            return;
        }
        if (token.empty()) return;
        mDropSeparators = false;
        if (token == ".") {
            // At the start of a relative path the separator after "." goes too, so that
            // "./a" stays relative.
            if (mKept.empty()) mDropSeparators = true;
            return;
        }
        if (token == "..") return Up();
        mKept.push_back(token);
    }

    std::string Join() const {
        std::string result;
        for (const std::string& token : mKept) result += token;
        return result;
    }

private:
    // Removes the last step and the separators after it. With no step to remove, a relative
    // path keeps the ".." and a path at its root stays there.
    void Up() {
        std::size_t last = mKept.size();
        while (last > 0 && IsSeparator(mKept[last - 1])) --last;
        if (last == 0) {
            if (mKept.empty()) mKept.push_back("..");
            return;
        }
        if (mKept[last - 1] == "..") {
            mKept.push_back("..");
            return;
        }
        mKept.resize(last - 1);
        if (mKept.empty()) mDropSeparators = true;
    }

    std::vector<std::string> mKept;
    bool mDropSeparators = false;
};

}  // namespace

std::string KVFileSystemFactory::NormalizePath(const std::string& path) {
    PathFolder folder;
    for (const std::string& token : Tokenize(path)) folder.Add(token);
    return folder.Join();
}

namespace {

// A seam the program's start-up fills (KVSeams).
const KVSeamDeclaration kFileSystemFactorySeam("Common.KVFileSystemFactory", &KVFileSystemFactory::IsFilled);

}  // namespace

#pragma once
// The application's exception tree. Thrown by value, caught by reference.
// GetMessage (not what) gives the text; the file classes put the system's error number in the code.

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>

// Base of every error the framework and the subsystems above it report.
class KVException : public std::exception {
public:
    KVException(std::string message, std::int32_t code) : mMessage(std::move(message)), mCode(code) {}
    ~KVException() override = default;

    // what() is deliberately not overridden: it gives the standard library's generic text.
    virtual std::string GetMessage() const { return mMessage; }
    virtual std::int32_t GetErrorCode() const { return mCode; }

private:
    std::string mMessage;
    std::int32_t mCode;
};

// Marks a feature the class tree knows but no code implements.
class KVUnimplementedException : public KVException {
public:
    explicit KVUnimplementedException(const char* message) : KVException(message, 0) {}
};

// A failed invariant check; keeps the throw site. The file text must outlive the exception.
class KVAssert : public KVException {
public:
    KVAssert(std::int32_t line, const char* file)
        : KVException("Assertion failed", 0), mFile(file), mLine(line) {}
    const char* GetFile() const { return mFile; }
    std::int32_t GetLine() const { return mLine; }

private:
    const char* mFile;
    std::int32_t mLine;
};

// A file-system failure; the code is the system's error number.
class KVFileException : public KVException {
public:
    explicit KVFileException(std::int32_t code) : KVException("File error", code) {}
    explicit KVFileException(const std::string& message) : KVException(message, 0) {}
    explicit KVFileException(const char* message) : KVException(message, 0) {}
};

class KVPathNotFoundException : public KVFileException {
public:
    using KVFileException::KVFileException;
};

class KVDiskFullException : public KVFileException {
public:
    explicit KVDiskFullException(std::int32_t code) : KVFileException(code) {}
};

// The file is locked (read-only) and the caller did not ask to replace it.
class KVFileLockedException : public KVFileException {
public:
    KVFileLockedException() : KVFileException(std::string("The file is locked")) {}
};

class KVFileVersionException : public KVFileException {
public:
    KVFileVersionException() : KVFileException(std::string("File version error")) {}
    explicit KVFileVersionException(std::int32_t code) : KVFileException(code) {}
};

// Outside the KVException tree on purpose: a KVException handler does not catch it.
class KVNoDefaultPrinterException : public std::logic_error {
public:
    KVNoDefaultPrinterException();
};

// Throws KVAssert with the current source position when the condition fails.
#define KV_ASSERT(cond)                                  \
    do {                                                 \
        if (!(cond)) throw KVAssert(__LINE__, __FILE__); \
    } while (0)

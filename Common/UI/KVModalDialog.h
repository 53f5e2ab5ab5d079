#pragma once
// KVModalDialog: holder of one platform dialog implementation for the length of one question.

#include <memory>
#include <utility>

#include <boost/noncopyable.hpp>

// Owns the platform implementation of a small modal dialog (may be null) and deletes it with the
// holder. Holders live on the stack for one question; they are not copyable.
template <class T>
class KVModalDialog : private boost::noncopyable {
public:
    explicit KVModalDialog(std::unique_ptr<T> imp) : mImp(std::move(imp)) {}
    virtual ~KVModalDialog() = default;

    // The held implementation; null when the factory made none.
    T* GetImp() const { return mImp.get(); }

private:
    std::unique_ptr<T> mImp;
};

#pragma once
// KVKeptForm: what a writer made of an object (its saved bytes), kept by the object for the
// writer's next time.

// The object holding it never reads it: the writer that made it knows its kind (a derived class of
// its own) and when it still stands. Owned by the object, through a unique_ptr.
class KVKeptForm {
public:
    KVKeptForm() = default;
    KVKeptForm(const KVKeptForm&) = delete;
    KVKeptForm& operator=(const KVKeptForm&) = delete;
    virtual ~KVKeptForm() = default;
};

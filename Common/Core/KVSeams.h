#pragma once
// KVSeams: the list of the seams the libraries leave open for the program's start-up to fill.

#include <string>
#include <vector>

// A library that cannot do part of its work itself (it may not name the layers above it, or the
// work needs the platform) leaves a seam: a hook, a factory, a handler, a delegate. The program's
// assembly fills every one of them at start-up. Each seam is declared beside its slot, in its own
// library, by a KVSeamDeclaration at namespace scope, so that the list holds the seams of every
// library linked in from static initialisation on; the start-up test lists them and checks that
// the program's assembly fills each. Declared from static initialisation, read on the main thread.
class KVSeams {
public:
    // Whether the seam is filled now.
    using FilledQuery = bool (*)();
    struct Seam {
        std::string name;
        FilledQuery isFilled;
    };

    KVSeams() = delete;

    // Adds a seam under its name ("library.Class.Slot"); a name declared twice is a bug.
    static void Declare(const char* name, FilledQuery isFilled);
    // Every declared seam, sorted by name.
    static std::vector<Seam> GetAll();
    // The names of the declared seams that are not filled now, sorted.
    static std::vector<std::string> GetUnfilled();
};

// Declares a seam when the static objects of its file are made, e.g. beside the slot:
//   const KVSeamDeclaration kRefreshSeam("tagging.KVTagsUndo.Refresh", [] { return bool(Slot()); });
class KVSeamDeclaration {
public:
    KVSeamDeclaration(const char* name, KVSeams::FilledQuery isFilled) { KVSeams::Declare(name, isFilled); }
    KVSeamDeclaration(const KVSeamDeclaration&) = delete;
    KVSeamDeclaration& operator=(const KVSeamDeclaration&) = delete;
};

// The slot of a seam that holds one installed value (a hook, a maker): the value is made on first
// use, so that it may be read or filled from any static initialisation, and the seam is declared
// under `Name` from static initialisation on, filled while the value converts to true.
//   constexpr char kRefreshSeam[] = "tagging.KVTagsUndo.Refresh";
//   using RefreshSlot = KVSeamSlot<KVTagsUndo::Refresh, kRefreshSeam>;
template <class Value, const char* Name>
class KVSeamSlot {
public:
    KVSeamSlot() = delete;

    static Value& Get() {
        // Naming the declaration here makes every program that uses the slot declare the seam.
        static_cast<void>(kDeclaration);
        static Value value;
        return value;
    }
    static bool IsFilled() { return static_cast<bool>(Get()); }

private:
    static inline const KVSeamDeclaration kDeclaration{Name, &IsFilled};
};

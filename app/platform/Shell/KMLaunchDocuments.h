#pragma once
// KMLaunchDocuments: the documents the launch sequence asks about and creates.

// The one way from the application object to the document layer: whether any document is open
// (did-finish-launching opens nothing then) and making a new untitled screenplay in its window.
// Main thread only.
class KMLaunchDocuments {
public:
    virtual ~KMLaunchDocuments() = default;

    virtual bool HasOpenDocuments() const = 0;
    // Makes and shows a new untitled screenplay; false when none could be made.
    virtual bool NewDocument() = 0;
    // Closes every document and its window without asking (the application object goes).
    virtual void CloseAll() = 0;
};

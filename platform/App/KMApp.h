#pragma once
// KMApp: the single platform application object, beside the Qt application object.

#include <memory>

// The program makes one and hands it over with Adopt; it lives until DeleteApp (at quit). Its
// launch operation runs when the Qt application is about to finish launching. Main thread only.
class KMApp {
public:
    // Becomes the single platform application object.
    KMApp();
    KMApp(const KMApp&) = delete;
    KMApp& operator=(const KMApp&) = delete;
    // Stops being the single object when it is this one.
    virtual ~KMApp();

    // The launch step; nothing in the base.
    virtual void Launch() {}

    // The single object; null when there is none.
    static KMApp* GetApp();
    // Keeps `app` until DeleteApp; answers it. A previously adopted object is deleted first.
    static KMApp& Adopt(std::unique_ptr<KMApp> app);
    // Deletes the adopted object (through its virtual destructor) and clears the pointer.
    static void DeleteApp();
};

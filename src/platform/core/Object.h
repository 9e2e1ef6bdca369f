#pragma once
// Base of everything that lives in a scene (objects and components): each has a handle in the
// object table, whose generation count lets weak references notice that their target is gone.
#include <cstdint>

namespace fw {

struct Handle {
    uint32_t index = 0;       ///< slot in the object table; 0 is never used
    uint32_t generation = 0;  ///< bumped when the slot's object is deleted
    bool operator==(const Handle&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle GetHandle() const { return handle_; }
    /// True once Destroy was called; the object still exists until the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

    /// True while the object behind this handle has not been deleted.
    static bool IsAlive(Handle h);
    /// The object behind a live handle, or null.
    static Object* FromHandle(Handle h);
    /// Number of live objects (objects and components).
    static uint32_t LiveCount();

private:
    friend class Engine;
    Handle handle_;
    bool destroyPending_ = false;
};

}  // namespace fw

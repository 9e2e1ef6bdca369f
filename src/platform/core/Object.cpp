#include "platform/core/Object.h"

#include <vector>

namespace fw {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so a default Handle is never alive
    std::vector<uint32_t> freeList;
    uint32_t live = 0;
};

// Never destroyed: objects owned by other statics may still be deleted during exit.
Table& T() {
    static Table* t = new Table;
    return *t;
}

}  // namespace

Object::Object() {
    Table& t = T();
    uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].object = this;
    handle_ = {index, t.slots[index].generation};
    ++t.live;
}

Object::~Object() {
    Table& t = T();
    Slot& s = t.slots[handle_.index];
    s.object = nullptr;
    ++s.generation;
    t.freeList.push_back(handle_.index);
    --t.live;
}

bool Object::IsAlive(Handle h) {
    const Table& t = T();
    return h.index != 0 && h.index < t.slots.size() && t.slots[h.index].generation == h.generation &&
           t.slots[h.index].object != nullptr;
}

Object* Object::FromHandle(Handle h) { return IsAlive(h) ? T().slots[h.index].object : nullptr; }

uint32_t Object::LiveCount() { return T().live; }

}  // namespace fw

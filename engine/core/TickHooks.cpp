#include "engine/core/TickHooks.h"

#include <cstddef>
#include <cstring>

#include "engine/core/Behaviour.h"

#if !defined(__GXX_ABI_VERSION)
#error "TickHooks reads virtual tables laid out by the Itanium C++ ABI"
#endif

namespace eng {

namespace {

/// A behaviour that overrides nothing: its table holds the base hooks.
struct PlainBehaviour final : Behaviour {};

// Itanium C++ ABI: a pointer to a virtual member function holds its slot's byte offset in the table,
// flagged by the low bit of `ptr` (of `adj` on ARM); the table pointer starts the object.
template <class Member>
const void* Slot(const Behaviour& b, Member member) {
    struct Rep {
        uintptr_t ptr;
        ptrdiff_t adj;
    };
    static_assert(sizeof(Member) == sizeof(Rep), "unexpected member function pointer layout");
    Rep rep;
    std::memcpy(&rep, &member, sizeof rep);
#if defined(__arm__) || defined(__aarch64__)
    uintptr_t offset = rep.ptr;
#else
    uintptr_t offset = rep.ptr - 1;
#endif
    const void* const* table;
    std::memcpy(&table, static_cast<const void*>(&b), sizeof table);
    return table[offset / sizeof(void*)];
}

}  // namespace

uint8_t TickHooks::Of(const Behaviour& b) {
    static const PlainBehaviour plain;
    uint8_t mask = 0;
    if (Slot(b, &Behaviour::Update) != Slot(plain, &Behaviour::Update)) mask |= kUpdate;
    if (Slot(b, &Behaviour::FixedUpdate) != Slot(plain, &Behaviour::FixedUpdate)) mask |= kFixedUpdate;
    if (Slot(b, &Behaviour::LateUpdate) != Slot(plain, &Behaviour::LateUpdate)) mask |= kLateUpdate;
    if (Slot(b, &Behaviour::OnTriggerEnter) != Slot(plain, &Behaviour::OnTriggerEnter) ||
        Slot(b, &Behaviour::OnTriggerStay) != Slot(plain, &Behaviour::OnTriggerStay) ||
        Slot(b, &Behaviour::OnTriggerExit) != Slot(plain, &Behaviour::OnTriggerExit) ||
        Slot(b, &Behaviour::OnCollisionEnter) != Slot(plain, &Behaviour::OnCollisionEnter) ||
        Slot(b, &Behaviour::OnCollisionStay) != Slot(plain, &Behaviour::OnCollisionStay) ||
        Slot(b, &Behaviour::OnCollisionExit) != Slot(plain, &Behaviour::OnCollisionExit))
        mask |= kContacts;
    return mask;
}

}  // namespace eng

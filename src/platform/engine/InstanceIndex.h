#pragma once
// A world's per-type lists of its components, so that a look-up by type costs
// what that type has, not what the whole world has. The list of a type is
// made by its first look-up (one walk over the world) and kept from then on:
//   - attached: every component of the type not yet destroyed, in the order
//     they were added;
//   - enabled: those whose OnEnable ran and OnDisable has not since, in the
//     order they were enabled.
// A type means the requested C++ type and everything derived from it.
//
// Disabling and destroying leave a stale entry that reads are skipped over;
// stale entries are dropped when the world compacts its lists (at the end of
// the frame, and before any component is freed), so no entry outlives its
// component.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Component;

class InstanceIndex {
public:
    struct Entry {
        Component* component;
        void* typed;          // the component as the list's type
        uint32_t enableSerial;  // which enabling an enabled entry belongs to
    };
    struct Lists {
        void* (*cast)(Component*) = nullptr;  // null when the component is not of the type
        std::vector<Entry> attached;
        std::vector<Entry> enabled;
        size_t staleEnabled = 0;
        bool dirty = false;  // holds entries of destroyed components
        // Counts attaches, enables, disables and destroys of the type: a
        // reader that keeps something worked out from the lists (a filtered
        // copy) knows when to work it out again.
        uint64_t changes = 0;
    };

    // The lists of the type with this slot, or null when nothing asked for them yet.
    Lists* Find(size_t slot) { return slot < lists.size() ? lists[slot].get() : nullptr; }
    // Makes the lists of a type from the components there are now.
    Lists& Create(size_t slot, void* (*cast)(Component*), const std::vector<Component*>& existing);

    void OnAttached(Component& component);
    void OnEnabled(Component& component);
    void OnDisabled(Component& component);
    void OnDestroyed(Component& component);
    // Drops entries of destroyed components, and of disabled ones where they pile up.
    void Compact();
    bool NeedsCompacting() const { return needsCompacting; }

    static bool EnabledEntryLive(const Entry& entry);
    static bool AttachedEntryLive(const Entry& entry);

    // A process-wide number per C++ type, used as the slot of its lists.
    template <class T> static size_t SlotOf() {
        static const size_t slot = nextSlot++;
        return slot;
    }

private:
    static inline size_t nextSlot = 0;
    std::vector<std::unique_ptr<Lists>> lists;
    bool needsCompacting = false;
};

// The live components of one type, read in place (no copy is made). Entries
// added while reading are read too; reading is by position, so it survives
// components being enabled meanwhile.
template <class T> class InstanceRange {
public:
    using Entries = std::vector<InstanceIndex::Entry>;
    InstanceRange(const Entries* entries, bool (*live)(const InstanceIndex::Entry&)) : entries(entries), live(live) {}

    class iterator {
    public:
        iterator(const InstanceRange* range, size_t at) : range(range), at(at) { Skip(); }
        T* operator*() const { return static_cast<T*>((*range->entries)[at].typed); }
        iterator& operator++() {
            ++at;
            Skip();
            return *this;
        }
        bool operator!=(const iterator& other) const { return Done() != other.Done() || (!Done() && at != other.at); }

    private:
        bool Done() const { return !range->entries || at >= range->entries->size(); }
        void Skip() {
            while (!Done() && !range->live((*range->entries)[at])) ++at;
        }
        const InstanceRange* range;
        size_t at;
    };

    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(this, static_cast<size_t>(-1)); }
    bool empty() const { return !(begin() != end()); }

private:
    const Entries* entries;
    bool (*live)(const InstanceIndex::Entry&);
};

}  // namespace engine

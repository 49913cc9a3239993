/*
 * Replaces the global allocation operators for the whole binary, so that bytes requested through
 * new are tallied while they are held. Take and Give keep a running total and its high-water mark;
 * ResetPeakBytes starts a measurement at the current total and PeakBytesAbove reports the highest
 * rise since then. Direct malloc calls stay outside the tally.
 */
#include "alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> held{0}, peak{0}, base{0};

// A header in front of each block remembers its size for the matching delete.
constexpr std::size_t Header = alignof(std::max_align_t);

void* Take(std::size_t size) {
    auto* raw = static_cast<unsigned char*>(std::malloc(size + Header));
    if (raw == nullptr) throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(raw) = size;
    const std::size_t now = held.fetch_add(size) + size;
    std::size_t p = peak.load();
    // A failed exchange reloads p, so the loop ends once this total is stored or another thread
    // has recorded one at least as high.
    while (now > p && !peak.compare_exchange_weak(p, now)) {}
    return raw + Header;
}

void Give(void* ptr) noexcept {
    if (ptr == nullptr) return;
    auto* raw = static_cast<unsigned char*>(ptr) - Header;
    held.fetch_sub(*reinterpret_cast<std::size_t*>(raw));
    std::free(raw);
}

}  // namespace

void* operator new(std::size_t size) { return Take(size); }
void* operator new[](std::size_t size) { return Take(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Take(size);
    } catch (...) { return nullptr; }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { Give(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Give(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Give(p); }
void operator delete[](void* p) noexcept { Give(p); }
void operator delete(void* p, std::size_t) noexcept { Give(p); }
void operator delete[](void* p, std::size_t) noexcept { Give(p); }

namespace pelo::test {

void ResetPeakBytes() {
    base = held.load();
    peak = base.load();
}

std::size_t PeakBytesAbove() { return peak.load() - base.load(); }

}  // namespace pelo::test

#pragma once
// Which of the 32 layers collide with which (physics layer only). All pairs
// collide until told otherwise; the matrix is symmetric.
#include <array>
#include <cstdint>

namespace engine {

class LayerMatrix {
public:
    LayerMatrix() { rows.fill(~0u); }

    void SetIgnore(int a, int b, bool ignore) {
        if (ignore) {
            rows[Index(a)] &= ~Bit(b);
            rows[Index(b)] &= ~Bit(a);
        } else {
            rows[Index(a)] |= Bit(b);
            rows[Index(b)] |= Bit(a);
        }
    }
    bool Ignores(int a, int b) const { return (rows[Index(a)] & Bit(b)) == 0; }
    // Whether any layer of the first set collides with any of the second.
    bool Collide(uint32_t layersA, uint32_t layersB) const {
        for (uint32_t bits = layersA; bits; bits &= bits - 1)
            if (rows[static_cast<size_t>(__builtin_ctz(bits))] & layersB) return true;
        return false;
    }

private:
    static size_t Index(int layer) { return static_cast<size_t>(layer & 31); }
    static uint32_t Bit(int layer) { return 1u << (layer & 31); }
    std::array<uint32_t, 32> rows;
};

}  // namespace engine

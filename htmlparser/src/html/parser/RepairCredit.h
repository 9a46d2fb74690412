// What the tree builder's repairs may still do in one parse. Every token earns `perToken` units; a
// repair pays, before each step, one unit for each clone the step makes and for each node or open
// entry it walks past or moves, and a parse makes at most `cloneLimit` repair clones. An end tag
// that finds its element blocked pays for the open entries its search passed. A step the credit
// cannot pay is not taken, so the repair work of a parse stays linear in its tokens.
#pragma once

#include <cstdint>

class RepairCredit {
public:
    static constexpr uint64_t perToken = 32;
    static constexpr uint64_t cloneLimit = 1000000;

    void earn() { m_units += perToken; }
    uint64_t units() const { return m_units; }

    // Pays |units| for a step that makes up to |clones| clones. A step beyond the credit or the
    // clone limit is refused, and the units left go to the walks that measured it.
    bool pay(uint64_t units, uint64_t clones)
    {
        if (units > m_units || clones > cloneLimit - m_clones) {
            m_units = 0;
            return false;
        }
        m_units -= units;
        m_clones += clones;
        return true;
    }

private:
    uint64_t m_units = 0;
    uint64_t m_clones = 0;
};

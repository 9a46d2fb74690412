// The nodes taken out of their containers in one document since a reader last took them, so that
// a reader that remembers facts about nodes in the tree can tell which may have left it. Nothing
// is logged before the first take; past its bound the log keeps no more and says it overflowed.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

class Node;

class UnlinkLog {
public:
    void note(const Node* node)
    {
        if (!m_reading)
            return;
        if (m_nodes.size() >= kBound) {
            m_overflowed = true;
            return;
        }
        // A node the log could not keep (an allocation that failed) is a node the reader must
        // not trust: the log says it overflowed rather than throw half way through an unlink.
        try {
            m_nodes.push_back(node);
        } catch (const std::bad_alloc&) {
            m_overflowed = true;
        }
    }
    // Hands over the nodes logged since the last take (and logs from now on); false when some
    // were not kept.
    bool take(std::vector<const Node*>& nodes)
    {
        m_reading = true;
        nodes.clear();
        nodes.swap(m_nodes);
        const bool whole = !m_overflowed;
        m_overflowed = false;
        return whole;
    }

private:
    static constexpr size_t kBound = size_t{1} << 16;

    std::vector<const Node*> m_nodes;
    bool m_reading = false;
    bool m_overflowed = false;
};

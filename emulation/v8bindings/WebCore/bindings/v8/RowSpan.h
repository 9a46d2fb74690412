// A constant view of a static row table: the rows an interface declares, in declaration order.
#pragma once

#include <cstddef>

namespace WebCore {

template <typename Row>
struct RowSpan {
    const Row* rows = nullptr;
    size_t count = 0;

    constexpr RowSpan() = default;
    template <size_t N>
    constexpr RowSpan(const Row (&table)[N]) : rows(table), count(N) {}

    constexpr const Row* begin() const { return rows; }
    constexpr const Row* end() const { return rows + count; }
    constexpr size_t size() const { return count; }
};

}  // namespace WebCore

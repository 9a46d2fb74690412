// A constant view of a static row table: the rows an interface declares, in declaration order.
#pragma once

#include <array>
#include <cstddef>

namespace WebCore {

template <typename Row>
struct RowSpan {
    const Row* rows = nullptr;
    size_t count = 0;

    constexpr RowSpan() = default;
    template <size_t N>
    constexpr RowSpan(const Row (&table)[N]) : rows(table), count(N) {}
    template <size_t N>
    constexpr RowSpan(const std::array<Row, N>& table) : rows(table.data()), count(N) {}
    constexpr RowSpan(const Row* first, size_t size) : rows(first), count(size) {}

    constexpr const Row* begin() const { return rows; }
    constexpr const Row* end() const { return rows + count; }
    constexpr size_t size() const { return count; }
};

}  // namespace WebCore

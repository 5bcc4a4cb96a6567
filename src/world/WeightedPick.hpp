#pragma once
// Weighted choice over table rows that have an int `weight`: a draw r in
// [0, total weight) picks the first row whose running weight sum reaches
// r + 1, so a row's chance is its weight over the total. Negative weights
// count as 0, and the total stops at the int limit.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/services/Random.hpp"

namespace Korvo {

template <class Row>
std::int64_t totalWeight(const std::vector<Row>& rows) {
    std::int64_t total = 0;
    for (const Row& row : rows) total += std::max(row.weight, 0);
    return total;
}

// The index of the row that the draw `r` picks; -1 when no row reaches it
// (every weight 0, or an empty table).
template <class Row>
int rowForDraw(const std::vector<Row>& rows, std::int64_t r) {
    std::int64_t sum = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        sum += std::max(rows[i].weight, 0);
        if (sum >= r + 1) return static_cast<int>(i);
    }
    return -1;
}

// One weighted draw; -1 when no row can be picked.
template <class Row>
int drawWeightedRow(const std::vector<Row>& rows, engine::Random& random) {
    const std::int64_t total = std::min<std::int64_t>(totalWeight(rows), INT_MAX);
    return rowForDraw(rows, random.range(0, static_cast<int>(total)));
}

}  // namespace Korvo

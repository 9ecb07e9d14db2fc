#include "observing/series/Assignment.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <queue>
#include <tuple>
#include <utility>

namespace heliopos {

std::vector<long> MinimumCostAssignment(std::size_t rows, std::size_t columns,
                                        std::vector<TAssignmentEdge> edges,
                                        double unassignedCost) {
  // Each row's own "unassigned" column, columns + row, free until the row takes it.
  for (std::size_t r = 0; r < rows; ++r) edges.push_back({r, columns + r, unassignedCost});
  std::sort(edges.begin(), edges.end(), [](const TAssignmentEdge& a, const TAssignmentEdge& b) {
    return std::tie(a.row, a.column, a.cost) < std::tie(b.row, b.column, b.cost);
  });
  // Rows' edges side by side (a pair given twice: the lower cost, sorted first, is kept).
  std::vector<std::size_t> first(rows + 1, 0);
  std::vector<TAssignmentEdge> kept;
  kept.reserve(edges.size());
  for (const TAssignmentEdge& edge : edges) {
    if (!kept.empty() && kept.back().row == edge.row && kept.back().column == edge.column) continue;
    kept.push_back(edge);
    ++first[edge.row + 1];
  }
  for (std::size_t r = 0; r < rows; ++r) first[r + 1] += first[r];

  const std::size_t all = columns + rows;
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  std::vector<double> u(rows, 0.0), v(all, 0.0), distance(all, kInfinity);
  std::vector<long> rowOf(all, -1), columnOf(rows, -1), reachedFrom(all, -1);
  std::vector<bool> done(all, false);
  std::vector<std::size_t> touched;
  using TEntry = std::pair<double, std::size_t>;

  for (std::size_t start = 0; start < rows; ++start) {
    std::priority_queue<TEntry, std::vector<TEntry>, std::greater<TEntry>> queue;
    auto relax = [&](std::size_t row, double from) {
      for (std::size_t e = first[row]; e < first[row + 1]; ++e) {
        const std::size_t column = kept[e].column;
        if (done[column]) continue;
        const double reached = from + std::max(0.0, kept[e].cost - u[row] - v[column]);
        if (reached < distance[column]) {
          if (distance[column] == kInfinity) touched.push_back(column);
          distance[column] = reached;
          reachedFrom[column] = static_cast<long>(row);
          queue.push({reached, column});
        }
      }
    };
    relax(start, 0.0);
    std::vector<std::size_t> settled;
    std::size_t freeColumn = 0;
    double shortest = 0.0;
    while (true) {
      // There is always a free column: the start row's own.
      const auto [reached, column] = queue.top();
      queue.pop();
      if (done[column] || reached > distance[column]) continue;
      done[column] = true;
      settled.push_back(column);
      if (rowOf[column] < 0) {
        freeColumn = column;
        shortest = reached;
        break;
      }
      relax(static_cast<std::size_t>(rowOf[column]), reached);
    }
    // The duals move so that every pair stays at a reduced cost of zero or more, and the
    // pairs along the path at zero.
    u[start] += shortest;
    for (std::size_t column : settled) {
      if (column == freeColumn) continue;
      const double by = shortest - distance[column];
      v[column] -= by;
      u[static_cast<std::size_t>(rowOf[column])] += by;
    }
    // The path turned over: each row on it takes the column it was reached through.
    for (std::size_t column = freeColumn;;) {
      const std::size_t row = static_cast<std::size_t>(reachedFrom[column]);
      const long previous = columnOf[row];
      columnOf[row] = static_cast<long>(column);
      rowOf[column] = static_cast<long>(row);
      if (row == start) break;
      column = static_cast<std::size_t>(previous);
    }
    for (std::size_t column : touched) {
      distance[column] = kInfinity;
      reachedFrom[column] = -1;
      done[column] = false;
    }
    touched.clear();
  }
  for (long& column : columnOf) {
    if (column >= static_cast<long>(columns)) column = -1;
  }
  return columnOf;
}

}  // namespace heliopos

// The day's links as one assignment: small cases by hand, and random ones against every
// possible assignment tried in turn.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "observing/series/Assignment.h"

namespace {

using heliopos::MinimumCostAssignment;
using heliopos::TAssignmentEdge;

struct TAssignmentCase {
  const char* name;
  std::size_t rows, columns;
  std::vector<TAssignmentEdge> edges;
  double unassignedCost;
  std::vector<long> expected;
};

TEST(AssignmentTest, HandMadeCases) {
  const std::vector<TAssignmentCase> cases = {
      {"each row's nearest column is not the best for the two together", 2, 2,
       {{0, 0, 0.3}, {0, 1, 0.1}, {1, 1, 0.3}}, 1.0, {0, 1}},
      {"a pair dearer than leaving the row", 1, 1, {{0, 0, 0.9}}, 0.5, {-1}},
      {"two rows for one column: the cheaper takes it", 2, 1, {{0, 0, 0.2}, {1, 0, 0.1}}, 1.0,
       {-1, 0}},
      {"a pair given twice keeps its lower cost", 1, 1, {{0, 0, 0.9}, {0, 0, 0.2}}, 0.5, {0}},
      {"a path through three rows", 3, 3,
       {{0, 0, 0.1}, {1, 0, 0.05}, {1, 1, 0.2}, {2, 1, 0.01}, {2, 2, 0.5}}, 1.0, {0, 1, 2}},
      {"no pairs at all", 2, 3, {}, 1.0, {-1, -1}},
  };
  for (const TAssignmentCase& c : cases) {
    EXPECT_EQ(MinimumCostAssignment(c.rows, c.columns, c.edges, c.unassignedCost), c.expected)
        << c.name;
  }
}

// The least total cost over every assignment, by trying them all.
double LeastCost(std::size_t rows, std::size_t columns, const std::vector<std::vector<double>>& cost,
                 double unassigned) {
  std::vector<bool> taken(columns, false);
  std::function<double(std::size_t)> best = [&](std::size_t row) -> double {
    if (row == rows) return 0.0;
    double least = unassigned + best(row + 1);
    for (std::size_t c = 0; c < columns; ++c) {
      if (taken[c] || cost[row][c] < 0) continue;
      taken[c] = true;
      least = std::min(least, cost[row][c] + best(row + 1));
      taken[c] = false;
    }
    return least;
  };
  return best(0);
}

TEST(AssignmentTest, RandomCasesCostTheLeastPossible) {
  std::mt19937 random(20261218);
  for (int trial = 0; trial < 400; ++trial) {
    const std::size_t rows = 1 + random() % 6, columns = 1 + random() % 6;
    std::vector<std::vector<double>> cost(rows, std::vector<double>(columns, -1.0));
    std::vector<TAssignmentEdge> edges;
    for (std::size_t r = 0; r < rows; ++r) {
      for (std::size_t c = 0; c < columns; ++c) {
        if (random() % 3 == 0) continue;  // a pair not allowed
        cost[r][c] = std::uniform_real_distribution<double>(0.0, 1.0)(random);
        edges.push_back({r, c, cost[r][c]});
      }
    }
    const double unassigned = trial % 2 ? 0.5 : 2.0;
    const std::vector<long> assigned = MinimumCostAssignment(rows, columns, edges, unassigned);
    ASSERT_EQ(assigned.size(), rows);
    double total = 0;
    std::vector<bool> used(columns, false);
    for (std::size_t r = 0; r < rows; ++r) {
      if (assigned[r] < 0) {
        total += unassigned;
        continue;
      }
      const std::size_t c = static_cast<std::size_t>(assigned[r]);
      ASSERT_LT(c, columns);
      ASSERT_FALSE(used[c]) << "column " << c << " taken twice, trial " << trial;
      ASSERT_GE(cost[r][c], 0.0) << "a pair not allowed, trial " << trial;
      used[c] = true;
      total += cost[r][c];
    }
    EXPECT_NEAR(total, LeastCost(rows, columns, cost, unassigned), 1e-9) << "trial " << trial;
  }
}

}  // namespace

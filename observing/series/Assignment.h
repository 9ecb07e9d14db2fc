#pragma once
// The links of one pair of observations decided together: a minimum-cost assignment of
// rows (a later observation's groups) to columns (the tracks open before it), on the
// pairs that are allowed at all, each row free to stay unassigned at a cost of its own.

#include <cstddef>
#include <vector>

namespace heliopos {

struct TAssignmentEdge {
  std::size_t row, column;
  double cost;  // >= 0
};

// Given:   rows, columns  how many of each
//          edges          the allowed pairs; a pair given twice keeps its lower cost
//          unassignedCost what leaving a row without a column costs
// Returned: each row's column, or -1 for a row left unassigned; the sum of the costs of
//          the pairs taken plus unassignedCost for each row left is the least possible,
//          no column taken twice.
// Notes:   Shortest augmenting paths (Dijkstra on reduced costs, with a dual value for each
//          row and column), a row at a time; each search stops at the first free column
//          or at the row's own cost of staying unassigned, so it reaches only the pairs
//          that compete with it: about E log E for E edges when the pairs form small
//          clusters, as the groups of the Sun do. Ties go to the lower column.
std::vector<long> MinimumCostAssignment(std::size_t rows, std::size_t columns,
                                        std::vector<TAssignmentEdge> edges,
                                        double unassignedCost);

}  // namespace heliopos

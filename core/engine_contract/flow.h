// Maximum flow on a sparse network (Dinic's method), with the source side of a minimum cut: the
// matching bounds pair lessons with the periods where they can be held, and the cut names the
// lessons that compete for too few periods.
#pragma once

#include <vector>

namespace calvara::engine {

class FlowNetwork {
 public:
  int addNode();
  void addEdge(int from, int to, int capacity);
  // Pushes as much as the capacities allow; call once.
  int maxFlow(int source, int sink);
  // After maxFlow: whether the node can still be reached from the source in the residual
  // network (the source side of a minimum cut).
  const std::vector<char>& sourceSide() const { return seen_; }

 private:
  struct Edge {
    int to, capacity;
  };
  bool levels(int source, int sink);
  int push(int node, int sink, int limit);

  std::vector<Edge> edges_;  // edge i and i ^ 1 are each other's reverse
  std::vector<std::vector<int>> out_;
  std::vector<int> level_, next_;
  std::vector<char> seen_;
};

}  // namespace calvara::engine

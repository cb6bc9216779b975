/*
 * Finds a maximum flow in phases: levels() numbers the nodes by distance from the source over
 * edges with capacity left, then push() sends flow along edges that climb exactly one level, until
 * the sink is out of reach. The network must be built first, since maxFlow uses up the capacities
 * stored in it.
 */
#include "core/engine_contract/flow.h"

#include <algorithm>
#include <climits>

namespace calvara::engine {

int FlowNetwork::addNode() {
  out_.emplace_back();
  return static_cast<int>(out_.size()) - 1;
}

// Both directions are appended together, so pairs start at even indices and e ^ 1 finds the
// reverse: 4 and 5, 6 and 7.
void FlowNetwork::addEdge(int from, int to, int capacity) {
  if (capacity <= 0) return;
  out_[from].push_back(static_cast<int>(edges_.size()));
  edges_.push_back({to, capacity});
  out_[to].push_back(static_cast<int>(edges_.size()));
  edges_.push_back({from, 0});
}

bool FlowNetwork::levels(int source, int sink) {
  level_.assign(out_.size(), -1);
  level_[source] = 0;
  std::vector<int> queue = {source};
  for (size_t i = 0; i < queue.size(); ++i) {
    int u = queue[i];
    for (int e : out_[u]) {
      if (edges_[e].capacity > 0 && level_[edges_[e].to] < 0) {
        level_[edges_[e].to] = level_[u] + 1;
        queue.push_back(edges_[e].to);
      }
    }
  }
  return level_[sink] >= 0;
}

int FlowNetwork::push(int node, int sink, int limit) {
  if (node == sink) return limit;
  // `i` is a reference into next_, so later pushes in the same phase skip edges already found
  // useless.
  for (int& i = next_[node]; i < static_cast<int>(out_[node].size()); ++i) {
    const int e = out_[node][i];
    Edge& edge = edges_[e];
    if (edge.capacity <= 0 || level_[edge.to] != level_[node] + 1) continue;
    if (int got = push(edge.to, sink, std::min(limit, edge.capacity))) {
      edge.capacity -= got;
      edges_[e ^ 1].capacity += got;
      return got;
    }
  }
  return 0;
}

int FlowNetwork::maxFlow(int source, int sink) {
  int total = 0;
  while (levels(source, sink)) {
    next_.assign(out_.size(), 0);
    while (int got = push(source, sink, INT_MAX)) total += got;
  }
  // The last level pass reached exactly the source side.
  seen_.assign(out_.size(), 0);
  for (size_t v = 0; v < out_.size(); ++v) seen_[v] = level_[v] >= 0;
  return total;
}

}  // namespace calvara::engine

#include "engine/cnf.h"

#include <algorithm>

namespace calvara::engine {

void Cnf::clause(std::initializer_list<int> lits) {
  for (int l : lits) s_.add(l);
  s_.add(0);
  ++clauses_;
  literals_ += lits.size();
}

void Cnf::clause(const std::vector<int>& lits) {
  for (int l : lits) s_.add(l);
  s_.add(0);
  ++clauses_;
  literals_ += lits.size();
}

int Cnf::trueLit() {
  if (!true_) {
    true_ = var();
    clause({true_});
  }
  return true_;
}

void Cnf::atMostOne(const std::vector<int>& lits) {
  if (lits.size() < 2) return;
  if (lits.size() <= 4) {  // pairwise is smaller here
    for (size_t i = 0; i < lits.size(); ++i)
      for (size_t j = i + 1; j < lits.size(); ++j) clause({-lits[i], -lits[j]});
    return;
  }
  int prev = 0;
  for (size_t i = 0; i < lits.size(); ++i) {
    int s = i + 1 < lits.size() ? var() : 0;
    if (s) clause({-lits[i], s});
    if (prev) {
      if (s) clause({-prev, s});
      clause({-lits[i], -prev});
    }
    prev = s;
  }
}

void Cnf::atMost(const std::vector<int>& lits, int k) {
  if (static_cast<int>(lits.size()) <= k) return;
  if (k < 0) {
    clause({-trueLit()});
    return;
  }
  if (k == 0) {
    for (int l : lits) clause({-l});
    return;
  }
  if (k == 1) {
    std::vector<int> sorted = lits;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end()) {
      atMostOne(lits);
      return;
    }
  }
  const std::vector<int> out = upperCounter(lits, k + 1);
  clause({-out[k]});
}

std::vector<int> Cnf::counter(const std::vector<int>& lits, int upTo) {
  std::vector<int> r;  // r[j] for the prefix, 0 = false
  for (int x : lits) {
    int width = std::min<int>(upTo, static_cast<int>(r.size()) + 1);
    std::vector<int> nr(width);
    for (int j = 0; j < width; ++j) {
      nr[j] = var();
      int keep = j < static_cast<int>(r.size()) ? r[j] : 0;
      int below = j == 0 ? trueLit() : (j - 1 < static_cast<int>(r.size()) ? r[j - 1] : 0);
      if (keep) clause({-keep, nr[j]});
      if (below) clause({-x, -below, nr[j]});
      // nr[j] -> keep or (x and below)
      std::vector<int> c = {-nr[j]};
      if (keep) c.push_back(keep);
      if (below) {
        int both = var();
        clause({-both, x});
        clause({-both, below});
        c.push_back(both);
      }
      clause(c);
    }
    r = nr;
  }
  r.resize(upTo, 0);
  for (int& l : r)
    if (!l) {
      l = var();
      clause({-l});
    }
  return r;
}

// Outputs of a and b merged: every pair of counts i + j up to the cap forces out[i + j − 1].
// Counts past the cap need no clause: a smaller pair within them already forces out[cap − 1].
std::vector<int> Cnf::merge(const std::vector<int>& a, const std::vector<int>& b, int cap) {
  const int na = static_cast<int>(a.size()), nb = static_cast<int>(b.size());
  std::vector<int> out(std::min(na + nb, cap));
  for (int& o : out) o = var();
  for (int i = 0; i <= na && !full(); ++i) {
    for (int j = 0; j <= nb && i + j <= cap; ++j) {
      if (i + j == 0) continue;
      if (i == 0)
        clause({-b[j - 1], out[j - 1]});
      else if (j == 0)
        clause({-a[i - 1], out[i - 1]});
      else
        clause({-a[i - 1], -b[j - 1], out[i + j - 1]});
    }
  }
  return out;
}

std::vector<int> Cnf::upperCounter(const std::vector<int>& lits, int cap) {
  if (cap <= 0) return {};
  // Bottom up, pairing neighbours: a balanced tree without recursion.
  std::vector<std::vector<int>> level;
  level.reserve(lits.size());
  for (int l : lits) level.push_back({l});
  if (level.empty()) level.push_back({});
  while (level.size() > 1 && !full()) {
    std::vector<std::vector<int>> next;
    next.reserve((level.size() + 1) / 2);
    for (size_t i = 0; i + 1 < level.size(); i += 2)
      next.push_back(merge(level[i], level[i + 1], cap));
    if (level.size() % 2) next.push_back(std::move(level.back()));
    level = std::move(next);
  }
  if (level.size() > 1) return std::vector<int>(cap, trueLit());  // full: no bound
  std::vector<int> out = std::move(level.front());
  // Counts that cannot be reached are false.
  while (static_cast<int>(out.size()) < cap) {
    out.push_back(var());
    clause({-out.back()});
  }
  return out;
}

std::size_t Cnf::bytes() const {
  // About: a variable's tables, a clause's header and its two watches, 4 bytes a literal, each
  // rounded up for what the solver adds while it solves (learnt clauses, occurrence lists).
  return static_cast<std::size_t>(vars_) * 160 + clauses_ * 96 + literals_ * 8;
}

}  // namespace calvara::engine

// Clauses for CaDiCaL and the cardinality encodings of the exact phase. Every clause added is
// counted, so that an encoding can be held to a memory budget before the solver itself grows.
#pragma once

#include <cadical.hpp>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace calvara::engine {

class Cnf {
 public:
  explicit Cnf(CaDiCaL::Solver& solver) : s_(solver) {}

  int var() { return ++vars_; }
  void clause(std::initializer_list<int> lits);
  void clause(const std::vector<int>& lits);
  int trueLit();

  // At most one of lits (sequential ladder).
  void atMostOne(const std::vector<int>& lits);
  // At most k of lits, for good (a literal may repeat to weigh more).
  void atMost(const std::vector<int>& lits, int k);
  // Exact counter: out[j] is true iff at least j + 1 of lits are true, for j < upTo.
  std::vector<int> counter(const std::vector<int>& lits, int upTo);
  // One-sided counter (a totalizer cut at `cap`): at least j + 1 of lits true forces out[j], for
  // j < cap. Assuming ¬out[k] asks for at most k, so one encoding serves every bound below cap.
  std::vector<int> upperCounter(const std::vector<int>& lits, int cap);

  // What the solver holds for the clauses added so far, about. Past `limit`, the counters stop
  // adding clauses (what they return is then no bound): full() says so.
  std::size_t bytes() const;
  void limit(std::size_t bytes) { limit_ = bytes; }
  bool full() const { return bytes() > limit_; }

 private:
  std::vector<int> merge(const std::vector<int>& a, const std::vector<int>& b, int cap);

  CaDiCaL::Solver& s_;
  int vars_ = 0;
  int true_ = 0;
  std::size_t clauses_ = 0, literals_ = 0;
  std::size_t limit_ = SIZE_MAX;
};

}  // namespace calvara::engine

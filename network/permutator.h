#ifndef NETWORK_PERMUTATOR_H
#define NETWORK_PERMUTATOR_H

#include <map>

/// Draws MS02 null networks: random networks in which every node keeps its
/// degree.
class CPermutator {
public:
  /// Pass limit of each repair phase: the endpoint-list length (twice the
  /// edge count) of the last call. Undefined before the first call.
  int iMaxRounds;

  CPermutator();
  ~CPermutator();

  /// Reseeds rand() with the current time in seconds (so two calls within
  /// one second draw alike, and the caller's seed has no effect), flattens in
  /// into an endpoint list, shuffles it, repairs self pairs (up to
  /// iMaxRounds passes) and then repeated pairs (one per pass, up to
  /// iMaxRounds passes) by random swaps, and writes the slots to out.
  /// Returns 0 when no self pair was left after the self-pair phase; otherwise
  /// the number of self-pair passes run (= iMaxRounds), leaving out untouched.
  /// Repeated pairs left at the limit stay in out. in is not changed.
  /// Traces on standard output. Cost: the traces print the endpoint list a
  /// few times per pass, O(E) per pass for E edges, up to 2E passes a phase.
  int generate_MS02_null_pairs_without_self_pairs_1(std::multimap<int, int>& in,
                                                    std::multimap<int, int>& out);
};

#endif

#ifndef NETWORK_PERMUTATOR_H
#define NETWORK_PERMUTATOR_H

#include <map>

/// Draws MS02 null networks: every node keeps its degree.
class CPermutator {
public:
  /// Pass limit of each repair phase: twice the edge count of the last call.
  int iMaxRounds;

  CPermutator();
  ~CPermutator();

  /// Reseeds rand() with the time, shuffles the endpoint list of in, repairs
  /// self pairs and then repeated pairs by random swaps (at most iMaxRounds
  /// passes each) and writes the result to out. Returns 0, or the number of
  /// self-pair passes run when self pairs remain (out untouched then).
  /// Traces on standard output.
  int generate_MS02_null_pairs_without_self_pairs_1(std::multimap<int, int>& in,
                                                    std::multimap<int, int>& out);
};

#endif

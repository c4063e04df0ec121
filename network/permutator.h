#ifndef NETWORK_PERMUTATOR_H
#define NETWORK_PERMUTATOR_H

#include <map>
#include <vector>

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

/// Reference: the repeated-pair phase of the generator as described. Lists
/// the repeated pairs of viIn (find_positions_of_first_redundant_pairs);
/// then, while fewer than iMaxRounds passes have run and a repeated pair is
/// listed, draws a position for the first listed one
/// (find_a_new_position_for_the_first_redundant_pair_position), exchanges
/// it there (swap_positions_in_vector) and lists again. Returns the number
/// of passes. The generator runs the same phase through
/// repair_repeated_pairs_incrementally (repeated_pair_repair.h), which
/// reproduces it. Cost: O(E) per pass for E slots, up to iMaxRounds passes.
int repair_repeated_pairs_reference(std::vector<int>& viIn, int iMaxRounds);

#endif

// The repeated-pair phase of the MS02 permutation, carried from pass to pass
// instead of redone from scratch.
//
// Reproduces repair_repeated_pairs_reference (permutator.h): per pass the
// listing find_positions_of_first_redundant_pairs, the draw
// find_a_new_position_for_the_first_redundant_pair_position and the exchange
// swap_positions_in_vector, with the same endpoint list, the same rand()
// draws and the same bytes and flushes on standard output. Proven by
// RepeatedPairRepairEquivalence in tests/test_permutator.cpp, which runs
// both on seeded random endpoint lists.
//
// A pass exchanges two entries, so it changes at most two slots: the pairs
// are indexed once and updated at those slots, and the text of the list,
// which every pass writes three times, is formatted once and patched at the
// two entries.
#ifndef NETWORK_REPEATED_PAIR_REPAIR_H
#define NETWORK_REPEATED_PAIR_REPAIR_H

#include <vector>

/// Runs the repeated-pair phase on viIn, exactly as
/// repair_repeated_pairs_reference does, and returns the number of passes
/// run (at most iMaxRounds). Cost: O(E) to start for E slots, then per pass
/// O(R log E) for R repeated slots, plus the draw and the patch of the text
/// (a move of the text between the two exchanged entries), plus writing the
/// list three times.
int repair_repeated_pairs_incrementally(std::vector<int>& viIn, int iMaxRounds);

#endif

#include "permutator.h"

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <vector>

#include "repeated_pair_repair.h"
#include "util.h"

CPermutator::CPermutator() {}

CPermutator::~CPermutator() {}

int CPermutator::generate_MS02_null_pairs_without_self_pairs_1(std::multimap<int, int>& in,
                                                               std::multimap<int, int>& out) {
  std::cout << "\tCPermutator::generate_MS02_null_pairs_without_self_pairs_1" << std::endl;
  std::cout << "\tvector<int> implementation" << std::endl;
  std::cout << "\tCall srand() before using this routine!" << std::endl;
  std::srand(static_cast<unsigned int>(std::time(nullptr)));

  std::vector<int> viIn;
  mlmapii_to_vector(in, viIn);
  iMaxRounds = static_cast<int>(viIn.size());

  // Consecutive entries of the shuffled list are the candidate edges.
  shuffle_with_MyRandom(viIn.begin(), viIn.end());
  print_elements_vi(viIn, "CPermutator, shuffled viIn : ");
  std::cout << std::endl;

  std::vector<int> viSelfPairsFirstPositions;
  std::vector<int> viNewPositions;
  int iRound = 0;
  find_SelfPairsFirstPositions_vector(viIn, viSelfPairsFirstPositions);
  while (iRound < iMaxRounds && !viSelfPairsFirstPositions.empty()) {
    find_new_positions(viIn, viSelfPairsFirstPositions, viNewPositions, 2);
    swap_positions_in_vector(viIn, viSelfPairsFirstPositions, viNewPositions);
    find_SelfPairsFirstPositions_vector(viIn, viSelfPairsFirstPositions);
    ++iRound;
  }
  if (!viSelfPairsFirstPositions.empty()) return iRound;

  // The repeated-pair phase takes the road that carries its listing and its
  // text from pass to pass; repair_repeated_pairs_reference is the phase as
  // described, pass by pass.
  repair_repeated_pairs_incrementally(viIn, iMaxRounds);

  vector_to_mlmapii(viIn, out);
  return 0;
}

int repair_repeated_pairs_reference(std::vector<int>& viIn, int iMaxRounds) {
  // One repeated pair is moved per pass; each swap keeps every degree.
  std::vector<int> viRedundantPairPositions;
  std::vector<int> viNewPos;
  int iRound = 0;
  find_positions_of_first_redundant_pairs(viIn, viRedundantPairPositions);
  while (iRound < iMaxRounds && !viRedundantPairPositions.empty()) {
    find_a_new_position_for_the_first_redundant_pair_position(viIn, viRedundantPairPositions,
                                                              viNewPos);
    swap_positions_in_vector(viIn, viRedundantPairPositions, viNewPos);
    find_positions_of_first_redundant_pairs(viIn, viRedundantPairPositions);
    ++iRound;
  }
  return iRound;
}

#include "permutator.h"

CPermutator::CPermutator() {}
CPermutator::~CPermutator() {}
int CPermutator::generate_MS02_null_pairs_without_self_pairs_1(std::multimap<int, int>&,
                                                               std::multimap<int, int>&) {
  return 0;
}

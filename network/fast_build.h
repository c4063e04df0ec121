#ifndef NETWORK_FAST_BUILD_H
#define NETWORK_FAST_BUILD_H

#include <string>

#include "graph.h"
#include "pairs_parser.h"

/// The fast road of the two builds of CPairs_Parser. It reproduces
/// generate_undirected_graph_without_self_pairing as its step operations
/// give it (step 1 to 12: the parser's tables, g.vNodes with every
/// neighbour list, the tables handed to g) and, with isWeighted,
/// generate_weighted_undirected_graph_without_self_pairing with
/// set_neighboursAndWeights_in_nodes as its second reading, byte for byte
/// and with the same messages. The file is read once, in blocks; every id
/// is kept once and numbered on reading, pairs are merged as numbers, the
/// ordered tables are filled in their own order, and the weighted road
/// keeps the weighted lines of that one reading for its links, so a pipe
/// or FIFO gives what the file gives. Proven by GraphBuilderEquivalence in
/// tests/test_graph_builder.cpp and WeightedBuilderEquivalence in
/// tests/test_weighted_builder.cpp, which run both roads on seeded random
/// files. CPairs_Parser::_build is the one place that chooses the road.
/// Cost: O(L + n log n + m log m) for L lines, n ids and m distinct pairs;
/// memory grows with what is read, never with the size the file claims.
void fast_build(CPairs_Parser& parser, const std::string& file, Graph& g, bool isWeighted);

#endif

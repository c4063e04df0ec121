#ifndef NETWORK_PAIRS_PARSER_H
#define NETWORK_PAIRS_PARSER_H

#include <istream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "graph.h"
#include "node.h"

/// Builds a Graph from a pairwise tab file (one id pair per line, an optional
/// weight in the third field). A file that cannot be opened or read whole
/// ends the process with a message on standard error and status 1.
class CPairs_Parser {
public:
  /// After a build: the distinct undirected pairs, smaller id first, sorted.
  std::vector<std::pair<std::string, std::string> > pairs_in;
  /// Every id of the stored pairs.
  std::set<std::string> set_ids;
  /// The ids in byte-wise order; index = node number.
  std::vector<std::string> ordered_ids;
  /// Id to node number.
  std::map<std::string, int> m_id2pos;
  /// Adjacency in node numbers: (a, b) and, undirected, (b, a) per pair.
  std::multimap<int, int> mlmap_pos2pos_edges;
  /// One entry per pair: smaller node number as key.
  std::multimap<int, int> mliiEdges;
  /// Always false.
  bool is_directed;
  /// Node number to node of the vector being filled; not owning.
  std::vector<Node*> int2NodePtr_lookup_table;

  CPairs_Parser();
  ~CPairs_Parser();

  /// The unweighted build into a freshly constructed graph: nodes in
  /// byte-wise id order, neighbour lists ascending with weight 1.0, tables
  /// handed over. Cost: O(L log L) for L lines. Returns 0.
  int generate_undirected_graph_without_self_pairing(const std::string& file,
                                                     Graph& g);
  /// The weighted build: as the unweighted one, but the neighbour lists come
  /// from a second reading of the file, linking the two ids of every line of
  /// three or more fields with the weight of the pair's first such line.
  /// Cost: O(L log L). Returns 0.
  int generate_weighted_undirected_graph_without_self_pairing(
      const std::string& file, Graph& g);

  /// Appends (field 1, field 2) of every pair line, self pairs included.
  int set_pairs_frm_one_fasta_fl(const std::string& file);
  /// The same, skipping the lines whose two ids are equal.
  int set_pairs_frm_one_fasta_fl_wo_self_pairs(const std::string& file);
  /// Stream forms of the two readers; name is used in messages only.
  int set_pairs_frm_stream(std::istream& in, const std::string& name,
                           bool keep_self_pairs);

  int set_uniq_elements();
  int set_ordered_ids();
  int set_as_undirected_pairs();
  int rm_self_pairings();
  int set_map_id2pos();
  int set_mlmap_pos2pos_edges();
  int set_mliiEdges();
  /// Empties nodes and appends one node per entry of ordered_ids.
  int generate_nodes_without_neighbours(std::vector<Node>& nodes);
  int generate_nodes_without_neighbours(Graph& g);
  int _set_int2NodePtr_lookup_table(std::vector<Node>& nodes);
  /// Unweighted neighbour lists from pairs_in and m_id2pos.
  int set_neighbours_in_nodes(std::vector<Node>& nodes);
  /// The weighted second reading of file into numbered nodes with empty
  /// lists. A negative weight ends the process with a message and status 1.
  int set_neighboursAndWeights_in_nodes(const std::string& file,
                                        std::vector<Node>& nodes);
  /// Unfinished: writes a message and ends the process with status 1.
  [[noreturn]] int generate_nodes_with_neighbours(std::vector<Node>& nodes);
  std::vector<std::pair<std::string, std::string> >& return_pairs_in();

private:
  int set_neighboursAndWeights_frm_stream(std::istream& in,
                                          const std::string& name,
                                          std::vector<Node>& nodes);
};

/// Index of the first node whose id equals id byte for byte; -1 if none.
/// A linear scan.
int _get_NodeNum_by_id(std::string& id, std::vector<Node>& vNodes);
/// 1 when an element of list has node's id text, else 0. A linear scan.
int _is_there(Node& node, std::vector<Node*>& list);

#endif

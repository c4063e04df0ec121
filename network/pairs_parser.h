#ifndef NETWORK_PAIRS_PARSER_H
#define NETWORK_PAIRS_PARSER_H

#include <istream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "graph.h"
#include "node.h"

/// Builds a Graph from a pairwise tab file: one id pair per line in the
/// first two TAB-separated fields, an optional weight in the third. Ids are
/// numbered in byte-wise order (unsigned bytes, a prefix before the longer
/// id). A file that cannot be opened or read whole ends the process with one
/// line on standard error and status 1 (see read_tab_lines).
///
/// The file is read from its source once on both roads of each build: the
/// reference runs the step operations one by one (isLiteralBuild), the
/// default fast road (fast_build.h) gives the same result; _build is the
/// one place that chooses.
class CPairs_Parser {
public:
  /// After a build: the distinct undirected pairs, smaller id first, sorted
  /// by first id, then second id. Before the merging step: the pairs read,
  /// in file order.
  std::vector<std::pair<std::string, std::string> > pairs_in;
  /// Every id of the pairs read (self pairs are not read by the builds).
  std::set<std::string> set_ids;
  /// The ids of set_ids in ascending order; index = node number.
  std::vector<std::string> ordered_ids;
  /// Id to node number, the inverse of ordered_ids.
  std::map<std::string, int> m_id2pos;
  /// Adjacency in node numbers: per pair (a, b), the entries (a, b) and,
  /// unless is_directed, (b, a).
  std::multimap<int, int> mlmap_pos2pos_edges;
  /// One entry per pair of pairs_in, in its order: smaller node number as
  /// key, larger as value.
  std::multimap<int, int> mliiEdges;
  /// Always false: every pair is an edge in both directions.
  bool is_directed;
  /// Entry i points to the node numbered i of the vector being filled; not
  /// owning, valid while that vector is not reallocated.
  std::vector<Node*> int2NodePtr_lookup_table;
  /// false (default): the builds take the fast road of fast_build.h. true:
  /// they run the step operations one by one, the reference. Both give the
  /// same tables, nodes, messages and exit statuses.
  bool isLiteralBuild;

  CPairs_Parser();
  /// Frees no Node: the nodes belong to the vector the parser filled.
  ~CPairs_Parser();

  /// The unweighted build into a freshly constructed g (its id tables are
  /// appended to, so a used graph would mix two builds). Afterwards vNodes
  /// holds one node per id in byte-wise order, each neighbour list ascending
  /// with weight 1.0, and g holds copies of pairs_in, set_ids, ordered_ids,
  /// m_id2pos and mliiEdges. Cost, on the fast road: O(L + n log n +
  /// m log m) for L lines, n ids and m distinct pairs. Returns 0.
  int generate_undirected_graph_without_self_pairing(const std::string& file, Graph& g);
  /// The weighted build: the tables and nodes as in the unweighted build,
  /// the neighbour lists from the second reading of
  /// set_neighboursAndWeights_in_nodes, which works from the bytes or lines
  /// of the first reading, so a pipe or a FIFO gives the graph of the same
  /// file. Cost, on the fast road: as the unweighted build. Returns 0.
  int generate_weighted_undirected_graph_without_self_pairing(const std::string& file, Graph& g);

  /// Appends (field 1, field 2) of every line of at least two fields to
  /// pairs_in, in file order, self pairs included. Returns 0.
  int set_pairs_frm_one_fasta_fl(const std::string& file);
  /// The same, skipping the lines whose two ids are equal. Returns 0.
  int set_pairs_frm_one_fasta_fl_wo_self_pairs(const std::string& file);
  /// The two readers on a stream (keep_self_pairs chooses which); name
  /// appears in messages only. Returns 0.
  int set_pairs_frm_stream(std::istream& in, const std::string& name, bool keep_self_pairs);

  /// Inserts both ids of every pair of pairs_in into set_ids. Returns 0.
  int set_uniq_elements();
  /// Appends the ids of set_ids, ascending, to ordered_ids. Returns 0.
  int set_ordered_ids();
  /// is_directed = false; pairs_in becomes its distinct pairs with the
  /// smaller id first, sorted. Cost: O(m log m). Returns 0.
  int set_as_undirected_pairs();
  /// Removes the pairs of two equal ids, keeping the order. Returns 0.
  int rm_self_pairings();
  /// Maps entry i of ordered_ids to i in m_id2pos. Returns 0.
  int set_map_id2pos();
  /// Empties and refills mlmap_pos2pos_edges: per pair of pairs_in, in
  /// order, (a, b) and, unless is_directed, (b, a) in node numbers from
  /// m_id2pos; equal keys keep that order. Cost: O(m log m). Returns 0.
  int set_mlmap_pos2pos_edges();
  /// Empties and refills mliiEdges: per pair of pairs_in, in order,
  /// (smaller, larger) node number. Cost: O(m log m). Returns 0.
  int set_mliiEdges();
  /// Empties nodes and appends Node(ordered_ids[i], i) for every i; the
  /// nodes start without neighbours. Returns 0.
  int generate_nodes_without_neighbours(std::vector<Node>& nodes);
  /// The same on g.vNodes.
  int generate_nodes_without_neighbours(Graph& g);
  /// Sizes int2NodePtr_lookup_table to nodes and points entry iNodeNum of
  /// every node at it. Every iNodeNum must lie in 0 .. size - 1. Returns 0.
  int _set_int2NodePtr_lookup_table(std::vector<Node>& nodes);
  /// Rebuilds the lookup table and the adjacency multimap (from pairs_in and
  /// m_id2pos), then appends to every node the neighbours of its number in
  /// multimap order, each with weight 1.0. Returns 0.
  int set_neighbours_in_nodes(std::vector<Node>& nodes);
  /// The weighted second reading of file into nodes with distinct ids and
  /// empty lists: every line of three or more fields whose first two ids
  /// differ and are ids of nodes links the two nodes both ways with the
  /// weight float(atof(field 3)), unless the pair is linked already (the
  /// pair's first such line fixes its weight). Neighbours stand in order of
  /// first appearance. A weight on such a line, even a later line of a
  /// linked pair, that check_weight refuses ends the process with status 1
  /// and its message. Cost: O(L x n): two scans of the nodes per line and a
  /// scan of each of the two neighbour lists. Returns 0.
  int set_neighboursAndWeights_in_nodes(const std::string& file, std::vector<Node>& nodes);
  /// The same on a stream; name appears in messages only. Returns 0.
  int set_neighboursAndWeights_frm_stream(std::istream& in, const std::string& name,
                                          std::vector<Node>& nodes);
  /// Unfinished: writes "You have called un unfinished constructor." to
  /// standard output and ends the process with status 1.
  [[noreturn]] int generate_nodes_with_neighbours(std::vector<Node>& nodes);
  /// The pairs read or built, for a caller that copies them.
  std::vector<std::pair<std::string, std::string> >& return_pairs_in();

  /// Step 1 of a build: empties every table; is_directed false.
  void _clear_tables();
  /// Step 12 of a build: hands pairs_in, set_ids, ordered_ids, m_id2pos and
  /// mliiEdges to g through its setters, in this order.
  void _hand_over_tables(Graph& g);

private:
  /// Both builds: the fast road or, with isLiteralBuild, the steps.
  int _build(const std::string& file, Graph& g, bool isWeighted);
};

/// Index of the first node of vNodes whose id text equals id byte for byte
/// over its whole length; -1 when there is none. Cost: a linear scan.
int _get_NodeNum_by_id(std::string& id, std::vector<Node>& vNodes);
/// 1 when some element of list has an id text equal to node's, else 0; the
/// scan stops at the first match. Cost: a linear scan.
int _is_there(Node& node, std::vector<Node*>& list);

/// The weight that the third field text of a line stands for:
/// float(atof(text)); text need not end in a NUL. O(length).
float weight_of_field(std::string_view text);
/// Refuses a weight that no search could use, ending the process with
/// status 1 after one line on standard error, either
///   negative weight on line N of "FILE"
/// (a negative length lets a search lower a distance for ever) or
///   weight is not a number on line N of "FILE"
/// (a NaN never lowers a distance, so its edge would be silently unused).
/// Any other weight passes. O(1).
void check_weight(float w, long line, const std::string& file);

#endif

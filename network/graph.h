#ifndef NETWORK_GRAPH_H
#define NETWORK_GRAPH_H

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "node.h"

/// The network: nodes by value, plus the id and edge tables that the reader
/// hands over. Neighbour and predecessor pointers point into vNodes, so
/// vNodes is never resized once the neighbour lists are set.
class Graph {
public:
  /// The nodes; index = node number = position of the id in byte-wise order.
  std::vector<Node> vNodes;
  /// False from construction; no program sets it.
  bool is_directed;
  /// One entry per edge, in node numbers (as read: smaller number as key).
  std::multimap<int, int> mliiEdges;
  /// The distinct ids.
  std::set<std::string> st_nr_ids;
  /// The ids by node number.
  std::vector<std::string> v_ordered_ids;
  /// Id to node number; read by no operation.
  std::map<std::string, int> m_id2pos;
  /// The edges as id pairs.
  std::vector<std::pair<std::string, std::string> > pairs_in;
  /// Node count recorded by the constructors that take nodes.
  int num_of_nodes;
  /// Adjacency in node numbers, built by the rewiring.
  std::multimap<int, int> mlmap_pos2pos_edges;
  /// Node number to node, built by the rewiring; not owning.
  std::vector<Node*> int2NodePtr_lookup_table;

  Graph();
  /// Copies other's nodes (their pointers still point into other); all other
  /// tables start empty.
  Graph(const Graph& other);
  /// Takes the given nodes; all other tables start empty.
  explicit Graph(std::vector<Node> nodes);
  ~Graph();

  /// Appends every pair, in order. Returns 0.
  int set_pairs_in(std::vector<std::pair<std::string, std::string> >& pairs);
  /// Inserts every id. Returns 0.
  int set_nr_ids(std::set<std::string>& ids);
  /// Appends every id, in order. Returns 0.
  int set_ordered_ids(std::vector<std::string>& ids);
  /// Inserts every entry; an id already mapped keeps its number. Returns 0.
  int set_id2pos(std::map<std::string, int>& id2pos);
  /// Replaces mliiEdges by a copy of the argument (a different multimap).
  int set_mliiEdge(std::multimap<int, int>& edges);

  /// Empties every node's neighbour list; weight lists stay.
  void clear_neighbours();
  void clear_pairs_in();
  void clear_m_id2pos();
  /// clear_pairs_in, then clear_m_id2pos.
  void clear_temporary_buffers();
  std::multimap<int, int>& return_mliiEdges();

  /// Gives the graph the edges of m (node numbers of this graph): rebuilds
  /// mliiEdges, pairs_in (sorted), the adjacency, the lookup table and every
  /// neighbour list, writing a trace to standard output. Weight lists stay.
  /// An entry naming a number that is no node of this graph is left out.
  /// Cost: O(m log m) plus the trace. Returns 0.
  int reassign_neighbours_by_mliiEdges(std::multimap<int, int>& m);

  /// The whole graph dump on standard output. Returns 0.
  int print();
  /// One adjacency line per node on os; the degree note goes to standard
  /// output whatever os is. Returns 0.
  int print_graph_in_adj_list(std::ostream& os);
  /// The same on standard output.
  int print_graph_in_adj_list();
  /// One "first TAB second\n" line per element of pairs_in. Returns 0.
  int print_pairs_in(std::ostream& os);
  /// The header text unchanged, then the pair lines. Returns 0.
  int print_pairs_in(std::ostream& os, const char* header);

private:
  void _set_pairs_in_by_mliiEdges();
  void _set_int2NodePtr_lookup_table_by_vNodes();
  void _set_mlmap_pos2pos_edges_by_mliiEdges();
};

#endif

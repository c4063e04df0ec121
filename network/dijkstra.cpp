#include "dijkstra.h"

Dijkstra::Dijkstra() : pSource(nullptr), pGraph(nullptr) {}
Dijkstra::~Dijkstra() {}
int Dijkstra::dijkstra_noweight(Graph*, Node*) { return 1; }
int Dijkstra::dijkstra_weight(Graph*, Node*) { return 1; }
int Dijkstra::initialize_single_source(Graph*, Node*) { return 1; }
void Dijkstra::set_vpS() {}
void Dijkstra::set_vpQ() {}
Node* Dijkstra::extract_min(std::vector<Node*>&) { return nullptr; }
int Dijkstra::relax(Node*, Node*, float) { return 1; }
int Dijkstra::trace_back(Node*, std::vector<Node*>&) { return 1; }
int Dijkstra::multiple_trace_back(std::vector<Node*>, std::vector<std::vector<Node*>*>&) { return 1; }
int Dijkstra::find_all_shortest_paths(Node*, std::vector<std::vector<Node*>*>&) { return 0; }
int Dijkstra::find_all_shortest_paths_w(Node*, std::vector<std::vector<Node*>*>&, float) { return 0; }
int Dijkstra::print_input() { return 0; }
int _is_there(Node*, std::vector<Node*>*) { return 0; }
float _find_weight_bw_nodes(Node*, Node*) { return _dMAX; }
void _print_path(std::vector<Node*>*) {}
int _check_convergence(std::vector<std::vector<Node*>*>&) { return 1; }
void _print_predecessor(Node*) {}

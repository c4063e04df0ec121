#include "node_selection.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

// A node without id text matches no listed id; as a key it sorts first.
std::string_view id_of(const Node& node) {
  return node.pId != nullptr ? std::string_view(node.pId, std::strlen(node.pId))
                             : std::string_view();
}

// std::string_view compares bytes as unsigned char, the readers' order.
bool strictly_in_id_order(const std::vector<Node>& vNodes) {
  for (std::size_t i = 1; i < vNodes.size(); ++i) {
    if (vNodes[i - 1].pId == nullptr || !(id_of(vNodes[i - 1]) < id_of(vNodes[i]))) {
      return false;
    }
  }
  return vNodes.empty() || vNodes[0].pId != nullptr;
}

}  // namespace

std::vector<Node*> select_listed_nodes(const std::vector<std::string>& vsIds,
                                       std::vector<Node>& vNodes) {
  std::vector<Node*> selected;
  selected.reserve(vsIds.size());
  if (strictly_in_id_order(vNodes)) {
    for (const std::string& id : vsIds) {
      const std::string_view key(id);
      auto it =
          std::lower_bound(vNodes.begin(), vNodes.end(), key,
                           [](const Node& node, std::string_view k) { return id_of(node) < k; });
      if (it != vNodes.end() && id_of(*it) == key) selected.push_back(&*it);
    }
    return selected;
  }
  // Out of order, or ids repeated: a stable index keeps node order among
  // equal ids, so every match comes out as the node-order scan finds it.
  std::vector<std::pair<std::string_view, Node*> > index;
  index.reserve(vNodes.size());
  for (Node& node : vNodes) {
    if (node.pId != nullptr) index.emplace_back(id_of(node), &node);
  }
  std::stable_sort(index.begin(), index.end(),
                   [](const std::pair<std::string_view, Node*>& x,
                      const std::pair<std::string_view, Node*>& y) { return x.first < y.first; });
  for (const std::string& id : vsIds) {
    const std::string_view key(id);
    auto it = std::lower_bound(index.begin(), index.end(), key,
                               [](const std::pair<std::string_view, Node*>& e, std::string_view k) {
                                 return e.first < k;
                               });
    for (; it != index.end() && it->first == key; ++it) selected.push_back(it->second);
  }
  return selected;
}

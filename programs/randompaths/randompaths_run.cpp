#include "randompaths_run.h"

#include <getopt.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

#include "output_files.h"
#include "path_output.h"
#include "util.h"

namespace randompaths {

option_record myoption;

namespace {

// The long name "num of runs" really holds two blanks: it has to be quoted
// as one word on the command line.
const struct option long_options[] = {{"in_pairwise_tab", required_argument, nullptr, 'i'},
                                      {"node_tab_reference", optional_argument, nullptr, 'r'},
                                      {"output_path_prefix", optional_argument, nullptr, 'o'},
                                      {"num of runs", optional_argument, nullptr, 'n'},
                                      {"debug", optional_argument, nullptr, 'd'},
                                      {"verbose", no_argument, &myoption.verbose_flag, 1},
                                      {"brief", no_argument, &myoption.verbose_flag, 0},
                                      {nullptr, 0, nullptr, 0}};

const char kShortOptions[] = "i:r:o:n:d";

void parse_options(int argc, char** argv) {
  // A value too long for a field is refused before any echo is written,
  // and so is a number that long.
  refuse_overlong_option_values(argc, argv, kShortOptions, long_options, "irond",
                                kOptionFieldBytes);
  for (;;) {
    int long_index = -1;
    int c = getopt_long(argc, argv, kShortOptions, long_options, &long_index);
    if (c == -1) break;
    // -d is declared without a value, so whatever optarg holds then is not
    // ours; a long option with an optional value may come without one too.
    const char* value = optarg;
    if (c == 'd' && long_index < 0) value = nullptr;
    const char* text = value ? value : "";
    switch (c) {
      case 'i':
        std::cout << "option i, optarg is " << text << std::endl;
        copy_option_value(myoption.in_pairwise_tab, kOptionFieldBytes, text, "in_pairwise_tab");
        break;
      case 'r':
        std::cout << "case n, optarg is " << text << std::endl;
        copy_option_value(myoption.node_tab_reference, kOptionFieldBytes, text,
                          "node_tab_reference");
        break;
      case 'o':
        copy_option_value(myoption.output_path_prefix, kOptionFieldBytes, text,
                          "output_path_prefix");
        break;
      case 'n':
        std::cout << "option -n " << text << std::endl;
        myoption.num_of_runs = std::atoi(text);
        break;
      case 'd':
        std::cout << "option -d\n" << text << std::endl;
        // Asking for debugging without saying how much means "on".
        myoption.debug = value ? std::atoi(value) : 1;
        break;
      default:
        // 0: a flag entry, already stored by the parser; '?': reported by
        // the parser itself.
        break;
    }
  }
}

/// Keeps whatever is written through it as a list of texts of one
/// megabyte each: a dump runs to tens of megabytes, and one growing text
/// would hold up to twice that while it grows.
class ChunkedTextSink : public std::streambuf {
public:
  explicit ChunkedTextSink(std::vector<std::string>& chunks) : chunks_(chunks) {}

protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      const char ch = traits_type::to_char_type(c);
      xsputn(&ch, 1);
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    std::size_t left = static_cast<std::size_t>(n);
    while (left > 0) {
      if (chunks_.empty() || chunks_.back().size() == kChunkBytes) {
        chunks_.emplace_back();
        chunks_.back().reserve(kChunkBytes);
      }
      std::string& chunk = chunks_.back();
      const std::size_t take = std::min(left, kChunkBytes - chunk.size());
      chunk.append(s, take);
      s += take;
      left -= take;
    }
    return n;
  }

private:
  static constexpr std::size_t kChunkBytes = std::size_t(1) << 20;
  std::vector<std::string>& chunks_;
};

/// The bytes that Graph::print writes for g, in chunks. The dump goes to
/// std::cout whatever the stream, so std::cout writes into the chunks for
/// the time of the call, and keeps its state (a failed standard output
/// stays failed).
std::vector<std::string> render_graph_dump(Graph& g) {
  std::vector<std::string> chunks;
  ChunkedTextSink sink(chunks);
  const std::ios_base::iostate state = std::cout.rdstate();
  std::streambuf* const standard = std::cout.rdbuf(&sink);
  try {
    g.print();
  } catch (...) {
    std::cout.rdbuf(standard);
    std::cout.clear(state);
    throw;
  }
  std::cout.rdbuf(standard);
  std::cout.clear(state);
  return chunks;
}

/// Graph::print on standard output. A search changes nothing that the dump
/// shows (ids, neighbour lists, weights, id tables, pairs; the address of
/// the graph is that of the one graph of the run), so the dump is rendered
/// once and its bytes are written again after every search.
void write_graph_dump(RandomPathsRun& run) {
  if (!run.dump_rendered) {
    run.dump = render_graph_dump(run.g);
    run.dump_rendered = true;
  }
  for (const std::string& chunk : run.dump) {
    std::cout.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
  }
  std::cout.flush();
}

/// One run: draw, then one block per drawn node but the last.
void search_and_write_run(RandomPathsRun& run, int run_number) {
  run.vpDrawn.clear();
  // The list keeps the order the previous run left, so every run's draw
  // depends on all earlier draws; it must be shuffled before any search
  // of the run takes its own numbers from the generator.
  shuffle_with_MyRandom(run.viIndex.begin(), run.viIndex.end());
  for (std::size_t i = 0; i < run.K; ++i) {
    run.vpDrawn.push_back(&run.g.vNodes[run.viIndex[i]]);
  }

  char number[12];
  itoa(run_number, number);
  const std::string file_name = std::string(myoption.output_path_prefix) + "." + number + ".txt";
  std::ofstream out;
  open_output_file(out, file_name);

  for (std::size_t j = 0; j + 1 < run.K; ++j) {
    release_paths(run.vpvpReturnPaths);
    Node* source = run.vpDrawn[j];
    std::cout << ">source is " << source->pId << "\n";
    out << ">source is " << source->pId << "\n";
    run.dijkstra.dijkstra_noweight(&run.g, source);
    write_graph_dump(run);
    run.dijkstra.multiple_trace_back(run.vpDrawn, run.vpvpReturnPaths);
    for (std::size_t k = j; k < run.K && k < run.vpvpReturnPaths.size(); ++k) {
      write_path_ids(out, *run.vpvpReturnPaths[k]);
      out << '\n';
    }
    out << "\n";
  }

  release_paths(run.vpvpReturnPaths);
  close_output_file(out, file_name);
}

}  // namespace

RandomPathsRun::~RandomPathsRun() { release_paths(vpvpReturnPaths); }

void read_options(int argc, char** argv) {
  myoption.verbose_flag = 0;
  myoption.debug = 1;
  myoption.num_of_runs = 2;
  parse_options(argc, argv);
  std::srand(static_cast<unsigned int>(std::time(nullptr)));
}

void read_inputs(RandomPathsRun& run) {
  run.debug = myoption.debug;
  if (run.debug != 0) {
    std::cout << "input_pairwise_tab =" << myoption.in_pairwise_tab << std::endl;
    std::cout << "input_node_tab=" << myoption.node_tab_reference << std::endl;
  }
  run.node_parser.set_vsIds_frm_fl(myoption.node_tab_reference);
  run.K = run.node_parser.vsIds.size();
  run.pairs_parser.generate_undirected_graph_without_self_pairing(myoption.in_pairwise_tab, run.g);
  run.N = run.g.vNodes.size();
  if (run.debug != 0) {
    std::cout << "The graph is ";
    write_graph_dump(run);
  }
}

bool prepare_draws(RandomPathsRun& run) {
  run.viIndex.clear();
  run.viIndex.reserve(run.N);
  for (std::size_t i = 0; i < run.N; ++i) {
    run.viIndex.push_back(static_cast<unsigned int>(i));
  }
  // K distinct draws out of N nodes are impossible when K > N; refuse before
  // the first run so that no run file is left half written.
  if (myoption.num_of_runs > 0 && run.K > run.N) {
    std::cerr << "the reference lists " << run.K << " ids but the network has only " << run.N
              << " nodes" << std::endl;
    return false;
  }
  return true;
}

void search_and_write_runs(RandomPathsRun& run) {
  for (int r = 0; r < myoption.num_of_runs; ++r) search_and_write_run(run, r);
}

}  // namespace randompaths

// Speed of the chat line check: a 100-byte line, upper-cased and searched
// against a list of 2,000 words (goal: under 20 µs a line).
// Not a test: run build-dir/tests/hud_panels/hud_word_filter_bench.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "ChatText/ChatText.h"
#include "WordFilter/WordFilter.h"

namespace {

// A two-byte character of the common Korean range.
std::string Syllable(std::mt19937& random) {
  std::uniform_int_distribution<int> lead(0xB0, 0xC8), trail(0xA1, 0xFE);
  return {static_cast<char>(lead(random)), static_cast<char>(trail(random))};
}

struct Setup {
  CWordFilter filter;
  std::string clean, matching;

  Setup() {
    std::mt19937 random(17);
    std::uniform_int_distribution<int> length(2, 8);
    std::string last;
    while (filter.GetWordCount() < 2000) {
      std::string word;
      for (int n = length(random); n > 0; --n) word += Syllable(random);
      filter.AddWord(word);
      last = word;
    }
    // Mixed Korean and ASCII; the stored words are unlikely to occur.
    while (clean.size() < 100) clean += (clean.size() % 7 == 0) ? std::string("ab ") : Syllable(random);
    clean.resize(100);
    matching = clean.substr(0, 100 - last.size()) + last;
  }
};

const Setup& World() {
  static const Setup setup;
  return setup;
}

void CheckLine(benchmark::State& state, const std::string& line) {
  const CWordFilter& filter = World().filter;
  for (auto _ : state) {
    std::string copy = line;
    hudchat::MakeUpper(copy);
    benchmark::DoNotOptimize(filter.FindWord(copy));
  }
}

void BM_CleanLine(benchmark::State& state) { CheckLine(state, World().clean); }
void BM_LineWithAWordAtTheEnd(benchmark::State& state) { CheckLine(state, World().matching); }

BENCHMARK(BM_CleanLine);
BENCHMARK(BM_LineWithAWordAtTheEnd);

}  // namespace

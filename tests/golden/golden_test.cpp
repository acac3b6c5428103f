// Runs sigweave on each recorded case and compares its whole output with the files beside it.
//
// A case NAME is NAME.list, whose first line records the command ("# sigweave ARGS..."), read on
// standard input; NAME.out is the expected standard output and NAME.err, when present, the
// expected standard error (otherwise it must stay empty). Every case exits with status 0.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/process.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kCommandMark = "# sigweave";

std::vector<std::string> case_names() {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(GOLDEN_CASES_DIR)) {
    if (entry.path().extension() == ".list") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The arguments recorded on the first line, split at blanks.
std::vector<std::string> recorded_args(const std::string& input) {
  std::string first_line = input.substr(0, input.find('\n'));
  EXPECT_EQ(first_line.rfind(kCommandMark, 0), 0u) << "first line must record the command";
  std::istringstream words(first_line.substr(std::string(kCommandMark).size()));
  std::vector<std::string> args;
  for (std::string word; words >> word;) args.push_back(word);
  return args;
}

// Compares `actual` with the file `expected_path` (empty when it does not exist); a mismatch
// fails the test with a unified diff of the two.
void expect_file_content(const fs::path& expected_path, const std::string& actual) {
  std::string expected = fs::exists(expected_path) ? read_file(expected_path) : "";
  if (actual == expected) return;
  fs::create_directories(GOLDEN_WORK_DIR);
  fs::path actual_path = fs::path(GOLDEN_WORK_DIR) / expected_path.filename();
  std::ofstream(actual_path, std::ios::binary) << actual;
  std::string expected_arg = fs::exists(expected_path) ? expected_path.string() : "/dev/null";
  ProcessResult diff = run_program(DIFF_PROGRAM, {"-u", expected_arg, actual_path.string()});
  ADD_FAILURE() << expected_path.filename() << " differs (actual output in " << actual_path
                << "):\n"
                << diff.out;
}

class GoldenTest : public testing::TestWithParam<std::string> {};

TEST_P(GoldenTest, WholeOutputMatches) {
  fs::path base = fs::path(GOLDEN_CASES_DIR) / GetParam();
  std::string input = read_file(base.string() + ".list");
  ProcessResult result = run_program(SIGWEAVE_PROGRAM, recorded_args(input), input);
  EXPECT_EQ(result.status, 0);
  expect_file_content(base.string() + ".out", result.out);
  expect_file_content(base.string() + ".err", result.err);
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenTest, testing::ValuesIn(case_names()),
                         [](const testing::TestParamInfo<std::string>& row) { return row.param; });

}  // namespace

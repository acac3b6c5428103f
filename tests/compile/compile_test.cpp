// Builds what sigweave generates with real C and C++ compilers and runs every marshaller.
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/compile/marshal_driver.h"
#include "tests/support/process.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPrefix = "y_cclosure_user_marshal";

// Whether the generated text may refer to the library's standard marshallers.
enum class Marshallers { kOwn, kStandard };

// A fresh folder holding the generated header ("marshal.h"), body ("marshal.c"), both together
// ("both.c"), the test driver ("driver.c") and, for standard marshallers, their definitions.
class GeneratedTree {
 public:
  GeneratedTree(const std::string& name, Marshallers marshallers)
      : dir_(fs::path(COMPILE_WORK_DIR) / name), marshallers_(marshallers) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::string list = list_text(covering_lines());
    std::vector<std::string> mode;
    if (marshallers == Marshallers::kOwn) mode.push_back("--nostdinc");
    generate(list, {"--header"}, mode, "marshal.h");
    generate(list, {"--body"}, mode, "marshal.c");
    generate(list, {"--header", "--body"}, mode, "both.c");
    // The runtime's standard marshallers are sigweave's own, made under the standard prefix.
    if (marshallers == Marshallers::kStandard) {
      generate(list_text(standard_lines()), {"--body", "--nostdinc", "--prefix=y_cclosure_marshal"},
               {}, "standard.c", "#include <tevra-object.h>\n");
    }
    write("driver.c", driver_source(kPrefix, covering_lines()));
  }

  std::string path(const char* file) const { return (dir_ / file).string(); }
  Marshallers marshallers() const { return marshallers_; }

  // The C files that define what the header declares, the runtime included.
  std::vector<std::string> library_sources() const {
    std::vector<std::string> files = {RUNTIME_DIR "/tevra-object.c", path("marshal.c")};
    if (marshallers_ == Marshallers::kStandard) files.push_back(path("standard.c"));
    return files;
  }
  // The library and the driver, which has the program's main.
  std::vector<std::string> program_sources() const {
    std::vector<std::string> files = library_sources();
    files.push_back(path("driver.c"));
    return files;
  }

  void write(const char* file, const std::string& text) const {
    std::ofstream(dir_ / file, std::ios::binary) << text;
  }

 private:
  // Writes to `file` what sigweave writes for `list` with `args` and `mode`, after `lead`.
  void generate(const std::string& list, std::vector<std::string> args,
                const std::vector<std::string>& mode, const char* file,
                const std::string& lead = "") {
    args.insert(args.end(), mode.begin(), mode.end());
    ProcessResult result = run_program(SIGWEAVE_PROGRAM, args, list);
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_EQ(result.err, "");
    write(file, lead + result.out);
  }

  fs::path dir_;
  Marshallers marshallers_;
};

// Compiler flags shared by every file of a build; under --nostdinc the generated text includes
// nothing, so the runtime header comes first on the command line, as its users would do it.
std::vector<std::string> common_flags(const GeneratedTree& tree, const std::string& standard,
                                      bool debug) {
  std::vector<std::string> flags = {"-std=" + standard, "-Wall", "-Werror", "-I" RUNTIME_DIR};
  if (debug) flags.push_back("-DY_ENABLE_DEBUG");
  if (tree.marshallers() == Marshallers::kOwn) {
    flags.push_back("-include");
    flags.push_back("tevra-object.h");
  }
  return flags;
}

// Runs a compiler; a failure shows its diagnostics.
void compile(const std::string& compiler, std::vector<std::string> args) {
  ASSERT_FALSE(compiler.empty() || compiler.find("NOTFOUND") != std::string::npos)
      << "compiler not found; .ci/install-deps installs gcc and clang";
  ProcessResult result = run_program(compiler, args);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
}

// Compiles each source to its own object, named `stem`.SOURCE.o, and appends it to `objects`.
void compile_objects(const std::string& compiler, const std::vector<std::string>& flags,
                     const std::vector<std::string>& sources, const std::string& stem,
                     std::vector<std::string>& objects) {
  for (const std::string& source : sources) {
    std::string object = stem + "." + fs::path(source).stem().string() + ".o";
    std::vector<std::string> args = flags;
    args.insert(args.end(), {"-c", source, "-o", object});
    ASSERT_NO_FATAL_FAILURE(compile(compiler, args));
    objects.push_back(object);
  }
}

// Compiles the sources one by one and links them into `program`.
void build_program(const std::string& compiler, const std::vector<std::string>& flags,
                   const std::vector<std::string>& sources, const std::string& program) {
  std::vector<std::string> objects;
  ASSERT_NO_FATAL_FAILURE(compile_objects(compiler, flags, sources, program, objects));
  objects.insert(objects.end(), {"-o", program});
  ASSERT_NO_FATAL_FAILURE(compile(compiler, objects));
}

std::string expected_report() {
  return std::to_string(covering_lines().size()) + " signatures, 0 failures\n";
}

struct CConfig {
  const char* compiler_name;
  const char* compiler;
  const char* standard;
  bool debug;
  Marshallers marshallers;
};

std::string describe(const CConfig& config) {
  return std::string(config.compiler_name) + "_" + config.standard +
         (config.debug ? "_debug" : "_direct") +
         (config.marshallers == Marshallers::kOwn ? "_own" : "_standard");
}

void PrintTo(const CConfig& config, std::ostream* os) { *os << describe(config); }

std::string config_name(const testing::TestParamInfo<CConfig>& info) {
  return describe(info.param);
}

std::vector<CConfig> c_configs() {
  std::vector<CConfig> configs;
  const std::pair<const char*, const char*> kCompilers[] = {{"gcc", GCC_PROGRAM},
                                                            {"clang", CLANG_PROGRAM}};
  for (const auto& [name, path] : kCompilers)
    for (const char* standard : {"c89", "c99", "c11"})
      for (bool debug : {false, true})
        for (Marshallers marshallers : {Marshallers::kOwn, Marshallers::kStandard})
          configs.push_back({name, path, standard, debug, marshallers});
  return configs;
}

class CompileC : public testing::TestWithParam<CConfig> {};

// Header and body compile cleanly, the header and body together too, and every marshaller of
// the list hands its callback exactly the values, data pointers and return value it should.
TEST_P(CompileC, GeneratedMarshallersBuildAndBehave) {
  const CConfig& config = GetParam();
  GeneratedTree tree(describe(config), config.marshallers);
  ASSERT_FALSE(HasFatalFailure());
  std::vector<std::string> flags = common_flags(tree, config.standard, config.debug);
  std::vector<std::string> both = flags;
  both.insert(both.end(), {"-c", tree.path("both.c"), "-o", tree.path("both.o")});
  ASSERT_NO_FATAL_FAILURE(compile(config.compiler, both));

  std::string program = tree.path("driver");
  ASSERT_NO_FATAL_FAILURE(build_program(config.compiler, flags, tree.program_sources(), program));
  ProcessResult run = run_program(program, {});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, expected_report());
  EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(Configs, CompileC, testing::ValuesIn(c_configs()), config_name);

struct CxxConfig {
  const char* compiler_name;
  const char* compiler;
  const char* standard;
  Marshallers marshallers;
};

std::vector<CxxConfig> cxx_configs() {
  std::vector<CxxConfig> configs;
  const std::pair<const char*, const char*> kCompilers[] = {{"gxx", GXX_PROGRAM},
                                                            {"clangxx", CLANGXX_PROGRAM}};
  for (const auto& [name, path] : kCompilers)
    for (const char* standard : {"c++98", "c++11", "c++20"})
      for (Marshallers marshallers : {Marshallers::kOwn, Marshallers::kStandard})
        configs.push_back({name, path, standard, marshallers});
  return configs;
}

std::string describe(const CxxConfig& config) {
  std::string standard = config.standard;
  standard.replace(standard.find("++"), 2, "xx");
  return std::string(config.compiler_name) + "_" + standard +
         (config.marshallers == Marshallers::kOwn ? "_own" : "_standard");
}

void PrintTo(const CxxConfig& config, std::ostream* os) { *os << describe(config); }

std::string cxx_config_name(const testing::TestParamInfo<CxxConfig>& info) {
  return describe(info.param);
}

// A C++ file that takes the address of every marshaller the header declares or defines.
std::string cxx_user_source() {
  std::string text = "#include \"marshal.h\"\n\n";
  text +=
      "typedef void (*Marshal) (YClosure *, YValue *, yuint, const YValue *, ypointer,"
      " ypointer);\n\nstatic const Marshal kMarshallers[] = {\n";
  for (const SignatureLine& line : covering_lines())
    text += "  &" + spelled_name(kPrefix, line) + ",\n";
  text += "};\n\nint main () { return kMarshallers[0] == 0; }\n";
  return text;
}

class CompileCxx : public testing::TestWithParam<CxxConfig> {};

// The header compiles as C++ and declares the marshallers with C linkage: a C++ program links
// against the body compiled as C.
TEST_P(CompileCxx, HeaderDeclaresCMarshallers) {
  const CxxConfig& config = GetParam();
  GeneratedTree tree(describe(config), config.marshallers);
  ASSERT_FALSE(HasFatalFailure());
  tree.write("user.cpp", cxx_user_source());
  std::vector<std::string> c_objects;
  ASSERT_NO_FATAL_FAILURE(compile_objects(GCC_PROGRAM, common_flags(tree, "c99", false),
                                          tree.library_sources(), tree.path("c"), c_objects));
  std::vector<std::string> args = common_flags(tree, config.standard, false);
  args.insert(args.end(), {tree.path("user.cpp")});
  args.insert(args.end(), c_objects.begin(), c_objects.end());
  args.insert(args.end(), {"-o", tree.path("user")});
  ASSERT_NO_FATAL_FAILURE(compile(config.compiler, args));
  EXPECT_EQ(run_program(tree.path("user"), {}).status, 0);
}

INSTANTIATE_TEST_SUITE_P(Configs, CompileCxx, testing::ValuesIn(cxx_configs()), cxx_config_name);

struct Mutation {
  const char* name;
  const char* file;
  std::string from;
  std::string to;
  bool debug;
};

// The driver is only worth its passes if it fails: each row breaks the generated text in one
// place, and the program must then report a failure.
TEST(CompileMutants, DriverNoticesEveryBrokenMarshaller) {
  const Mutation kMutations[] = {
      {"data order", "marshal.c", "      data1 = closure->data;\n",
       "      data1 = y_value_peek_pointer (param_values + 0);\n", false},
      {"argument read from the wrong value", "marshal.c", "(param_values + 1)",
       "(param_values + 2)", false},
      {"count check too lenient", "marshal.c", "n_param_values == ", "n_param_values >= ", false},
      {"return value changed", "marshal.c", "(return_value, v_return);",
       "(return_value, v_return + 1);", false},
      {"return value not stored", "marshal.c", "y_value_set_boolean (return_value, v_return);",
       "(void) v_return;", false},
      {"callback taken from the closure only", "marshal.c",
       "(marshal_data ? marshal_data : cc->callback)", "(cc->callback)", false},
      {"direct read of a narrower member", "marshal.c",
       "#define y_marshal_value_peek_int64(v)    (v)->data[0].v_int64",
       "#define y_marshal_value_peek_int64(v)    (v)->data[0].v_int", false},
      {"accessor of the wrong type", "marshal.c", "y_value_get_char (v)", "y_value_get_int (v)",
       true},
  };
  GeneratedTree tree("mutants", Marshallers::kOwn);
  ASSERT_FALSE(HasFatalFailure());
  std::string original = read_file(tree.path("marshal.c"));
  int number = 0;
  for (const Mutation& row : kMutations) {
    SCOPED_TRACE(row.name);
    std::string mutated = original;
    std::size_t at = mutated.find(row.from);
    ASSERT_NE(at, std::string::npos);
    mutated.replace(at, row.from.size(), row.to);
    tree.write(row.file, mutated);
    std::string program = tree.path("mutant") + std::to_string(++number);
    ASSERT_NO_FATAL_FAILURE(build_program(GCC_PROGRAM, common_flags(tree, "c99", row.debug),
                                          tree.program_sources(), program));
    ProcessResult run = run_program(program, {});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out, expected_report());
    EXPECT_NE(run.out.find(" is wrong\n"), std::string::npos) << run.out;
  }
}

// An input name with comment delimiters in it still yields one clean comment per line, which
// compilers accept without a warning.
// Writes `generated` to marshal.c in `dir` and compiles it with gcc and with clang, warnings being
// errors.
void expect_compiles(const fs::path& dir, const std::string& generated) {
  std::string source = (dir / "marshal.c").string();
  std::ofstream(source) << generated;
  for (const char* compiler : {GCC_PROGRAM, CLANG_PROGRAM}) {
    SCOPED_TRACE(compiler);
    compile(compiler, {"-std=c99", "-Wall", "-Werror", "-I" RUNTIME_DIR, "-c", source, "-o",
                       (dir / "marshal.o").string()});
  }
}

TEST(CompileComments, InputNamesCannotBreakTheCommentLine) {
  fs::path dir = fs::path(COMPILE_WORK_DIR) / "comments";
  fs::remove_all(dir);
  fs::create_directories(dir / "a*" / "b");
  std::string input = (dir / "a*" / "b" / "*c.list").string();
  std::ofstream(input) << "VOID:INT\n";
  ProcessResult result = run_program(SIGWEAVE_PROGRAM, {"--header", "--body", input});
  ASSERT_EQ(result.status, 0) << result.err;
  std::string safe_name = (dir / "a* /b/ *c.list").string();
  EXPECT_NE(result.out.find("\n/* VOID:INT (" + safe_name + ":1) */\n"), std::string::npos)
      << result.out;
  expect_compiles(dir, result.out);
}

// A bidirectional control in a comment makes gcc warn, so a -Werror build would fail on an input
// name holding one: the comment line holds it escaped.
TEST(CompileComments, BidirectionalControlsInAnInputNameDoNotFailTheBuild) {
  struct Control {
    const char* name;
    const char* bytes;
  };
  const Control kControls[] = {{"U+202E", "\xe2\x80\xae"}, {"U+2066", "\xe2\x81\xa6"}};
  fs::path dir = fs::path(COMPILE_WORK_DIR) / "bidi";
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const Control& control : kControls) {
    SCOPED_TRACE(control.name);
    std::string input = (dir / (std::string("widget") + control.bytes + ".list")).string();
    std::ofstream(input) << "VOID:INT\n";
    ProcessResult result = run_program(SIGWEAVE_PROGRAM, {"--header", "--body", input});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out.find(control.bytes), std::string::npos);
    expect_compiles(dir, result.out);
  }
}

struct HostileName {
  const char* what;
  std::string file;  // below the test's folder; each '/' in it stands between folders
};

struct Dialect {
  const char* what;
  std::vector<std::string> flags;
};

// Compilers join a line that ends in a backslash, or in "??/" with trigraphs, to the next before
// they look for the end of a comment. An input name built to close its comment line that way,
// write a definition and open a comment again must stay inside its comment line: the header
// defines no symbol at all.
TEST(CompileComments, InputNamesCannotBecomeCode) {
  const HostileName kNames[] = {
      {"backslash and newline", "p*\\\n/ int injected = 1; /\\\n*"},
      {"trigraph and newline", "p*?\?/\n/ int injected = 1; /?\?/\n*"},
      {"backslash and carriage return", "p*\\\r/ int injected = 1; /\\\r*"},
  };
  const Dialect kDialects[] = {{"c99", {"-std=c99"}},
                               {"c11 trigraphs", {"-std=c11", "-trigraphs"}}};
  fs::path dir = fs::path(COMPILE_WORK_DIR) / "injection";
  fs::remove_all(dir);
  int number = 0;
  for (const HostileName& name : kNames) {
    SCOPED_TRACE(name.what);
    fs::path input = dir / std::to_string(++number) / name.file;
    fs::create_directories(input.parent_path());
    std::ofstream(input) << "VOID:INT\n";
    ProcessResult result = run_program(SIGWEAVE_PROGRAM, {"--header", input.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    fs::path header = input.parent_path() / "marshal.c";
    std::ofstream(header) << result.out;
    for (const char* compiler : {GCC_PROGRAM, CLANG_PROGRAM}) {
      for (const Dialect& dialect : kDialects) {
        SCOPED_TRACE(std::string(compiler) + " " + dialect.what);
        std::string object = (input.parent_path() / "marshal.o").string();
        std::vector<std::string> args = dialect.flags;
        args.insert(args.end(),
                    {"-Wall", "-Werror", "-I" RUNTIME_DIR, "-c", header.string(), "-o", object});
        // Every pair is tried, so a failure shows each compiler and dialect that lets one through.
        ProcessResult built = run_program(compiler, args);
        EXPECT_EQ(built.status, 0) << built.err;
        EXPECT_EQ(built.err, "");
        if (built.status != 0) continue;
        ProcessResult symbols = run_program(NM_PROGRAM, {"--defined-only", object});
        EXPECT_EQ(symbols.status, 0) << symbols.err;
        EXPECT_EQ(symbols.out, "");
      }
    }
  }
}

}  // namespace

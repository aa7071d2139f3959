// ./run DEVICE starts z88ie where the user typed it, so received files land
// in that directory and never among the project's own files; ./run alone
// says why it cannot give the simulated Z88 a pane of its own, a second one
// says that one runs already, and
// ./run --help says what it does before the launcher's options.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "harness/bytes.h"
#include "harness/command.h"
#include "harness/command_session.h"
#include "harness/linux_only.h"
#include "harness/session.h"
#include "harness/temp_directory.h"
#include "harness/transfer_steps.h"

namespace {

using z88test::Files;
using z88test::files_in;

void write_program(const std::string& path, const std::string& text) {
  z88test::write_file(path, text);
  chmod(path.c_str(), 0755);
}

// A copy of the project as ./run sees it, already built: the script itself,
// a build directory whose launcher is the one under test, and stand-ins for
// the package check and the build, which have nothing to do here.
class BuiltProject {
 public:
  BuiltProject() {
    chmod(scratch_.directory().c_str(), 0755);
    std::filesystem::create_directories(root() + "/scripts");
    std::filesystem::create_directories(root() + "/build");
    std::filesystem::create_directories(tools());
    std::filesystem::copy_file(Z88IE_RUN_SCRIPT, root() + "/run");
    const std::filesystem::path scripts =
        std::filesystem::path(Z88IE_RUN_SCRIPT).parent_path() / "scripts";
    for (const char* script : {"run-simulated", "demo-files"}) {
      std::filesystem::copy_file(scripts / script, root() + "/scripts/" + script);
    }
    // z88ie's stand-in says which line it was told it is on.
    write_program(root() + "/build/z88ie", "#!/bin/sh\necho \"line: $Z88IE_LINE\"\n");
    write_program(root() + "/scripts/install-deps", "#!/bin/sh\nexit 0\n");
    z88test::write_file(root() + "/build/CMakeCache.txt", "");
    std::filesystem::create_symlink(Z88IE_SERIAL_PROGRAM, root() + "/build/z88ie-serial");
    write_program(tools() + "/cmake", "#!/bin/sh\nexit 0\n");
  }
  std::string root() const { return scratch_.path("project"); }
  std::string tools() const { return scratch_.path("tools"); }
  std::string path_variable() const { return "PATH=" + tools() + ":" + getenv("PATH"); }

 private:
  z88test::TempDirectory scratch_;
};

// ./run DEVICE COMMAND runs the one transfer through the launcher and ends
// with its status: the result on standard output, the error on standard
// error.
TEST(RunScript, WithADeviceACommandRunsAndItsStatusIsRunsOwn) {
  Z88_NEEDS_LINUX("/proc");
  const BuiltProject project;
  const z88test::TempDirectory caller;
  z88test::SessionOptions options;
  options.program = project.root() + "/run";
  options.environment = {project.path_variable()};
  {
    z88test::CommandSession command({"receive", "--binary"}, caller.directory(), options);
    ASSERT_TRUE(command.wait_until_z88ie_waits());
    command.session().send_line(z88test::z88_file(":RAM.0/README.md", "from the Z88"));
    EXPECT_EQ(command.finish(), 0) << command.err();
    EXPECT_EQ(command.out(), "received README.md, 12 bytes\n");
    EXPECT_EQ(command.err(), "");
  }
  EXPECT_EQ(files_in(caller.directory()), (Files{{"README.md", "from the Z88"}}));
  z88test::CommandSession failing({"send", "--wait", "0", "nosuch"}, caller.directory(), options);
  EXPECT_EQ(failing.finish(), 1);
  EXPECT_EQ(failing.out(), "");
  EXPECT_EQ(failing.err(),
            "z88ie: error 401: Error opening input file: nosuch: No such file or directory\n");
}

TEST(RunScript, WithADeviceAReceivedFileLandsInTheCallersDirectory) {
  const BuiltProject project;
  const Files project_before = files_in(project.root());
  const z88test::TempDirectory caller;
  z88test::SessionOptions options;
  options.program = project.root() + "/run";
  options.line_as_device = true;
  options.directory = caller.directory();
  options.environment = {project.path_variable()};
  z88test::Session z88ie(options);
  ASSERT_NO_FATAL_FAILURE(z88test::start_receive(z88ie, 'C'));
  z88ie.send_line(z88test::z88_file(":RAM.0/README.md", "from the Z88"));
  ASSERT_TRUE(z88ie.wait_for_screen(z88test::kMainMenu)) << z88ie.output();
  EXPECT_EQ(files_in(caller.directory()), (Files{{"README.md", "from the Z88"}}));
  EXPECT_EQ(files_in(project.root()), project_before);
  ASSERT_TRUE(z88ie.wait_for_key_read());
  z88ie.type("X");
  EXPECT_EQ(z88ie.wait_exit(), 0);
}

// ./run alone where tmux cannot split the terminal: why, what to start in a
// second terminal, and z88ie once that is up, told which line it is on.
struct NoPaneCase {
  const char* name;
  bool input_from_null;  // else output into a pipe
  std::string reason;
};

void PrintTo(const NoPaneCase& c, std::ostream* out) { *out << c.name; }

class RunWithoutPane : public testing::TestWithParam<NoPaneCase> {};

TEST_P(RunWithoutPane, SaysWhyAndStartsZ88ieOnceTheLineIsThere) {
  const NoPaneCase& c = GetParam();
  const BuiltProject project;
  z88test::SessionOptions options;
  options.with_line = false;
  if (c.input_from_null) {
    options.program = project.root() + "/run";
    options.standard_input = "/dev/null";
  } else {
    options.program = "/bin/sh";
    options.arguments = {"-c", "\"$0\" | cat", project.root() + "/run"};
  }
  options.environment = {project.path_variable()};
  z88test::Session run(options);
  const std::string demo = project.root() + "/demo";
  const std::string advice = c.reason +
                             ": the simulated Z88 needs a second terminal.\n"
                             "Start it there with:\n\n"
                             "  cd " +
                             demo + "/z88 && " + project.root() +
                             "/build/z88sim popdown --pty-link " + demo +
                             "/line\n\n"
                             "This terminal starts z88ie as soon as it is up.\n";
  ASSERT_TRUE(run.wait_for(advice)) << run.output();
  // The simulated Z88, once started, makes the line.
  z88test::write_file(demo + "/line", "");
  EXPECT_EQ(run.wait_exit(), 0) << run.output();
  EXPECT_EQ(run.output(), advice + "line: the simulated Z88 on demo/line\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunWithoutPane,
    testing::Values(NoPaneCase{"InputFromDevNull", true,
                               "Standard input is not a terminal, so tmux is not used"},
                    NoPaneCase{"OutputIntoAPipe", false,
                               "Standard output is not a terminal, so tmux is not used"}),
    [](const testing::TestParamInfo<NoPaneCase>& case_info) { return case_info.param.name; });

// A second ./run while a first one's z88ie is on the simulated line says
// so and leaves the line's link alone; once the first has ended, ./run
// starts again.
TEST(RunScript, ASecondRunSaysOneIsRunningAndLeavesItsLineAlone) {
  const BuiltProject project;
  const std::string demo = project.root() + "/demo";
  // This z88ie stays on the line until the test lets it go.
  write_program(project.root() + "/build/z88ie",
                "#!/bin/sh\necho \"line: $Z88IE_LINE\"\n"
                "while [ ! -e " +
                    demo + "/done ]; do sleep 0.05; done\n");
  const auto run_alone = [&] {
    z88test::SessionOptions options;
    options.program = project.root() + "/run";
    options.with_line = false;
    options.standard_input = "/dev/null";
    options.environment = {project.path_variable()};
    return std::make_unique<z88test::Session>(options);
  };
  const auto first = run_alone();
  ASSERT_TRUE(first->wait_for("This terminal starts z88ie as soon as it is up.\n"))
      << first->output();
  // What the simulated Z88 makes when it starts.
  z88test::write_file(demo + "/line", "the line");
  ASSERT_TRUE(first->wait_for("line: the simulated Z88 on demo/line\n")) << first->output();

  const auto second = run_alone();
  EXPECT_EQ(second->wait_exit(), 1);
  EXPECT_EQ(second->output(),
            "./run is running already against the simulated Z88, on demo/line: use that\n"
            "one, or leave its z88ie with X before starting another.\n");
  EXPECT_EQ(z88test::read_file(demo + "/line"), "the line");

  z88test::write_file(demo + "/done", "");
  EXPECT_EQ(first->wait_exit(), 0) << first->output();
  std::filesystem::remove(demo + "/done");
  const auto third = run_alone();
  EXPECT_TRUE(third->wait_for("This terminal starts z88ie as soon as it is up.\n"))
      << third->output();
  EXPECT_FALSE(std::filesystem::exists(demo + "/line")) << "the old link was left for the new run";
  z88test::write_file(demo + "/line", "");
  z88test::write_file(demo + "/done", "");
  EXPECT_EQ(third->wait_exit(), 0) << third->output();
}

// Waits until `path` exists, as long as a session's waits do.
bool appears(const std::string& path) {
  for (int waited = 0; waited < z88test::Session::kWait; waited += 20) {
    if (std::filesystem::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// In a tmux session of its own, ./run's z88ie outlives the run when the
// user detaches (Ctrl-B d): while it is on the line a second ./run says so
// all the same and leaves the line alone.
TEST(RunScript, ASecondRunSaysOneIsRunningWhenTheFirstIsDetached) {
  const BuiltProject project;
  const std::string demo = project.root() + "/demo";
  write_program(project.root() + "/build/z88ie", "#!/bin/sh\ntouch " + demo +
                                                     "/started\nwhile [ ! -e " + demo +
                                                     "/done ]; do sleep 0.05; done\n");
  // The simulated Z88's stand-in makes its line and stays until the end.
  write_program(
      project.root() + "/build/z88sim",
      "#!/bin/sh\necho the line >\"$3\"\nwhile [ ! -e " + demo + "/done ]; do sleep 0.05; done\n");
  const z88test::TempDirectory tmux_sockets;
  const std::string tmux_place = "TMUX_TMPDIR=" + tmux_sockets.directory();
  // The tmux server this test starts goes with it, however it ends.
  struct ServerEnd {
    std::string place;
    ~ServerEnd() { z88test::run_command("/usr/bin/env", {place, "tmux", "kill-server"}); }
  } const server{tmux_place};
  z88test::SessionOptions options;
  options.program = project.root() + "/run";
  options.with_line = false;
  options.environment = {project.path_variable(), "TMUX=", "TERM=xterm", tmux_place};
  z88test::Session first(options);
  ASSERT_TRUE(appears(demo + "/started")) << first.output();
  // As Ctrl-B d does.
  z88test::run_command(
      "/bin/sh", {"-c", "export " + tmux_place + "; tmux detach-client -s \"$(tmux ls -F '#S')\""});
  EXPECT_EQ(first.wait_exit(), 0) << first.output();

  z88test::SessionOptions alone = options;
  alone.standard_input = "/dev/null";
  z88test::Session second(alone);
  EXPECT_EQ(second.wait_exit(), 1);
  EXPECT_EQ(second.output(),
            "./run is running already against the simulated Z88, on demo/line: use that\n"
            "one, or leave its z88ie with X before starting another.\n");
  EXPECT_EQ(z88test::read_file(demo + "/line"), "the line\n");
  z88test::write_file(demo + "/done", "");
}

TEST(RunScript, HelpSaysFirstWhatRunDoesWithoutADevice) {
  const BuiltProject project;
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--help"}, std::vector<std::string>{"/dev/ttyUSB0", "-h"}}) {
    z88test::SessionOptions options;
    options.program = project.root() + "/run";
    options.with_line = false;
    options.arguments = arguments;
    options.environment = {project.path_variable()};
    z88test::Session run(options);
    EXPECT_EQ(run.wait_exit(), 0) << run.output();
    const std::string help = run.output();
    EXPECT_EQ(
        help.rfind("usage: ./run                    z88ie against the simulated Z88 (z88sim)", 0),
        0u)
        << help;
    const size_t launcher = help.find("usage: z88ie-serial DEVICE");
    ASSERT_NE(launcher, std::string::npos) << help;
    EXPECT_NE(help.find("  -b, --baud N ", launcher), std::string::npos) << help;
    EXPECT_NE(help.find("./run DEVICE [OPTIONS] COMMAND [ARGS...]"), std::string::npos) << help;
    // How to get about the two panes, as the README says it tells.
    EXPECT_NE(help.find("Click a pane to move to it"), std::string::npos) << help;
    EXPECT_NE(help.find("use Ctrl-B and an arrow key"), std::string::npos) << help;
    EXPECT_NE(help.find("X in z88ie ends both"), std::string::npos) << help;
    EXPECT_LT(help.find("X in z88ie ends both"), launcher) << help;
    EXPECT_NE(help.find("  backup [--timeout S] FILE", launcher), std::string::npos) << help;
  }
}

// The words from a command on are z88ie's: a -h among them is not ./run's
// help but reaches z88ie, which refuses it for the command it follows.
TEST(RunScript, AHelpOptionAfterTheCommandIsZ88iesToRead) {
  const BuiltProject project;
  z88test::SessionOptions options;
  options.program = project.root() + "/run";
  options.environment = {project.path_variable()};
  const z88test::TempDirectory caller;
  z88test::CommandSession command({"send", "-h", "a.txt"}, caller.directory(), options);
  EXPECT_EQ(command.finish(), 2);
  EXPECT_EQ(command.err().rfind("z88ie: send: unknown option '-h'\n", 0), 0u) << command.err();
}

}  // namespace

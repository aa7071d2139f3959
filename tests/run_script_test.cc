// ./run DEVICE starts z88ie where the user typed it, so received files land
// in that directory and never among the project's own files.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "harness/bytes.h"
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
    write_program(root() + "/scripts/install-deps", "#!/bin/sh\nexit 0\n");
    z88test::write_file(root() + "/build/CMakeCache.txt", "");
    std::filesystem::create_symlink(Z88IE_SERIAL_PROGRAM, root() + "/build/z88ie-serial");
    write_program(tools() + "/cmake", "#!/bin/sh\nexit 0\n");
  }
  std::string root() const { return scratch_.path("project"); }
  std::string tools() const { return scratch_.path("tools"); }

 private:
  z88test::TempDirectory scratch_;
};

TEST(RunScript, WithADeviceAReceivedFileLandsInTheCallersDirectory) {
  const BuiltProject project;
  const Files project_before = files_in(project.root());
  const z88test::TempDirectory caller;
  z88test::SessionOptions options;
  options.program = project.root() + "/run";
  options.line_as_device = true;
  options.directory = caller.directory();
  options.environment = {"PATH=" + project.tools() + ":" + getenv("PATH")};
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

}  // namespace

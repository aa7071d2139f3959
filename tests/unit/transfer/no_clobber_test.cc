// A receive told not to clobber never replaces a file, also one that another
// program makes after the receive has read the name and before it makes its
// own file: the test makes it there, at the moment the output file is about
// to be made.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "errors/error_report.h"
#include "harness/in_process.h"
#include "harness/session.h"
#include "harness/temp_directory.h"
#include "transfer/output_file.h"
#include "transfer/receive_single_file.h"

namespace {

// The errors reported, as code and details.
std::map<int, std::string> reported;

void record_error(int code) { reported[code] = error_detail(); }

// Another program's file, made under the name about to be made.
void make_precious(const char* name) { z88test::write_file(name, "mine"); }

void no_pause(int) {}

class NoClobberRace : public testing::Test {
 protected:
  NoClobberRace() : settings_(no_pause) {
    old_directory_ = std::filesystem::current_path();
    std::filesystem::current_path(directory_.directory());
    previous_reporter_ = set_error_reporter(record_error);
    previous_hook_ = OutputFile::set_before_making(make_precious);
    reported.clear();
  }
  ~NoClobberRace() override {
    OutputFile::set_before_making(previous_hook_);
    set_error_reporter(previous_reporter_);
    std::filesystem::current_path(old_directory_);
  }

  // Receives the Z88's file named `name` with `request`.
  TransferOutcome receive(const std::string& name, const TransferRequest& request) {
    const std::string sent = "\033N" + name + "\033Fnew data\033E";
    EXPECT_EQ(write(line_.z88(), sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
    return receive_single_file(settings_.transfer, kBinaryMode, request);
  }

  z88test::TempDirectory directory_;
  std::filesystem::path old_directory_;
  z88test::InProcessLine line_{z88test::InProcessLine::Kind::kSocketPair};
  z88test::InProcessSettings settings_;
  ErrorReporter previous_reporter_ = nullptr;
  OutputFile::MakingHook previous_hook_ = nullptr;
};

TEST_F(NoClobberRace, AFileMadeJustBeforeTheReceiveMakesItsOwnIsKept) {
  TransferRequest request;
  request.screens = false;
  request.no_clobber = true;
  receive("precious", request);
  EXPECT_EQ(reported, (std::map<int, std::string>{{400, "precious: File exists"}}));
  EXPECT_EQ(z88test::read_file("precious"), "mine");
  EXPECT_EQ(z88test::files_in("."), (std::map<std::string, std::string>{{"precious", "mine"}}));
}

// Without --no-clobber the same late file is replaced, as any file of the
// name is, by the file that arrived whole.
TEST_F(NoClobberRace, WithoutItTheLateFileIsReplacedByTheWholeFile) {
  TransferRequest request;
  request.screens = false;
  receive("precious", request);
  EXPECT_TRUE(reported.empty());
  EXPECT_EQ(z88test::files_in("."), (std::map<std::string, std::string>{{"precious", "new data"}}));
}

}  // namespace

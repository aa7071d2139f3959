// The shared code reports a failure through the reporter its program sets
// at start. The operations the tests run in this process report as z88ie
// does, on its error screen; a test that wants the codes elsewhere sets its
// own reporter and puts this one back.
#include <gtest/gtest.h>

#include "console/error_screen.h"
#include "errors/error_report.h"

namespace {

class ProgramErrorReporter : public testing::Environment {
 public:
  void SetUp() override { set_error_reporter(show_error_screen); }
};

[[maybe_unused]] testing::Environment* const kInstalled =
    testing::AddGlobalTestEnvironment(new ProgramErrorReporter);

}  // namespace

#ifndef Z88IE_Z88BATCH_ARGUMENTS_H_
#define Z88IE_Z88BATCH_ARGUMENTS_H_

#include <string>
#include <vector>

#include "z88batch/create.h"
#include "z88batch/extract.h"
#include "z88batch/restored_name.h"

/// What the command line asks for.
struct Command {
  enum class Kind {
    kHelp,
    kVersion,
    kCreate,
    kList,
    kExtract,
    kFolders,
    kCheck,
    kDiff,
    kUsageProblem
  };
  Kind kind = Kind::kUsageProblem;
  CreateRequest create;
  std::string batch;                    ///< the batch file to list, look at or check; diff's OLD
  std::string new_batch;                ///< diff's NEW
  std::vector<std::string> patterns;    ///< the entries to list; none: all
  std::string device = kFactoryDevice;  ///< the Default device a restore is judged for
  ExtractRequest extract;
  std::string problem;  ///< what is wrong with the command line, for kUsageProblem
};

/// Reads the command line: a command word, then its operands and options in
/// any order; "--" makes every later word an operand.
Command parse_arguments(int argc, char** argv);

/// The text of --help.
extern const char kUsage[];

#endif  // Z88IE_Z88BATCH_ARGUMENTS_H_

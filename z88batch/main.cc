#include <stdio.h>

#include "catalog/shown_name.h"
#include "process/process_start.h"
#include "process/program.h"
#include "z88batch/arguments.h"
#include "z88batch/check.h"
#include "z88batch/create.h"
#include "z88batch/diagnostics.h"
#include "z88batch/diff.h"
#include "z88batch/extract.h"
#include "z88batch/folders.h"
#include "z88batch/list.h"

int main(int argc, char** argv) {
  start_process();
  const Command command = parse_arguments(argc, argv);
  switch (command.kind) {
    case Command::Kind::kHelp:
      return print_information("z88batch", kUsage);
    case Command::Kind::kVersion:
      return print_information("z88batch", "z88batch " Z88IE_VERSION "\n");
    case Command::Kind::kCreate:
      return create_batch(command.create);
    case Command::Kind::kList:
      return list_batch(command.batch, command.patterns);
    case Command::Kind::kExtract:
      return extract_batch(command.extract);
    case Command::Kind::kFolders:
      return list_folders(command.batch, command.device);
    case Command::Kind::kCheck:
      return check_batch(command.batch, command.device);
    case Command::Kind::kDiff:
      return diff_batches(command.batch, command.new_batch);
    case Command::Kind::kUsageProblem:
      break;
  }
  fprintf(stderr, "z88batch: %s (see z88batch --help)\n", shown_escaped(command.problem).c_str());
  return kUsageError;
}

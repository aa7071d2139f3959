// z88ie's commands run a transfer from the command line, as a script runs
// them: the one line of result on standard output, each error on a line of
// standard error, the status lines on standard error when it is a
// terminal, and the exit status the outcome. The test plays the Z88 on the
// line, and the simulated Z88 takes a round trip: backup, restore onto an
// empty Z88, backup again, and z88batch diff finds nothing changed.

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "harness/bytes.h"
#include "harness/command.h"
#include "harness/command_session.h"
#include "harness/linux_only.h"
#include "harness/peer.h"
#include "harness/session.h"
#include "harness/temp_directory.h"

namespace {

using z88test::CommandSession;
using z88test::files_in;
using z88test::read_file;
using z88test::stream;
using z88test::TempDirectory;
using z88test::write_file;

using Files = std::map<std::string, std::string>;

// What a command is given and what comes of it.
struct CommandCase {
  // Becomes the last part of the test's name through the lambda at the end of each
  // INSTANTIATE_TEST_SUITE_P. GoogleTest takes only letters, digits and underscores there, and no
  // name twice in one instantiation.
  const char* name;
  // The words after the program's name. File names in them are relative, since the command is
  // started in the case's own temporary directory.
  std::vector<std::string> arguments;
  // Name to contents. The contents "<dir>" are a marker: the test makes a directory of that name,
  // which is how a case puts something in the way that cannot be opened as an output file.
  Files before;     // the directory's files when it starts
  // Raw bytes, put on the line as soon as the command has been started. It is empty where the
  // command only sends, and in the cases of pure silence.
  std::string z88;  // what the Z88 sends
  // Tells the two ways a transfer can break off apart. With true the error ends in "the line
  // ended"; with false the line stays open and the command has to run into its --timeout, "nothing
  // from the Z88 for 1 s". It also decides whether to_z88 is checked at all.
  bool hang_up;     // the Z88's end of the line closes after it
  // 0 for a transfer that was done, 1 for one that failed. Status 2, for a command line that is
  // not understood, has its own test, CommandUsage.
  int status;
  // Compared whole, line end included. It is empty in each case that ends with status 1, so a
  // script that reads standard output never mistakes a failure for a result.
  std::string out;     // standard output
  // Also compared whole, so a change to the wording of an error has to be made here too.
  std::string err;     // standard error, the status lines taken out
  // A complete listing, not a list of files to look for: a temporary or partial file left behind
  // fails the case. A directory shows up with the contents "<not a file>", so "<dir>" in before
  // becomes "<not a file>" here.
  Files after;         // the directory's files when it has ended
  // Left empty for a command that must put nothing on the line, such as a restore that refuses its
  // batch file. It is not looked at when hang_up is true.
  std::string to_z88;  // what the command put on the line
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of CommandCase.
// Without it a failing case would be printed as a dump of the struct's bytes instead of its name.
void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.name; }

// Needs no state of its own: each run builds its directory and its session inside the test body.
// Three instantiations feed it, Succeeding, Failing and Silent.
class Command : public testing::TestWithParam<CommandCase> {};

// One body serves all the tables. It lays out the directory, starts the command, plays the Z88's
// bytes, waits for the end, and then compares the status, both outputs, the directory and the
// line. The checks are EXPECTs, so one run reports every difference of a case together.
TEST_P(Command, EndsWithItsStatusAndSaysWhatCameOfIt) {
  const CommandCase& c = GetParam();
  TempDirectory folder;
  for (const auto& [name, data] : c.before) {
    // The marker is compared with the whole contents, so a case cannot ask for a real file that
    // holds exactly these five characters.
    if (data == "<dir>") {
      std::filesystem::create_directory(folder.path(name));
    } else {
      write_file(folder.path(name), data);
    }
  }
  // The directory must be filled before this line, because the command may look at its files as
  // soon as it runs.
  CommandSession command(c.arguments, folder.directory());
  command.session().send_line(c.z88);
  // Comes after the bytes are sent, so that the command sees the start of a transfer and then the
  // end of the line, not a line that was dead from the beginning.
  if (c.hang_up) command.session().close_line();
  // The outputs and the directory are read only after this wait. Before the command has ended they
  // could still change.
  EXPECT_EQ(command.finish(), c.status);
  EXPECT_EQ(command.out(), c.out);
  EXPECT_EQ(command.err(), c.err);
  Files after = files_in(folder.directory());
  // Map against map, so contents, missing files and extra files are all covered by this one
  // comparison.
  EXPECT_EQ(after, c.after);
  if (c.hang_up) return;  // the far end is closed
  // What the program wrote may still be on its way to the test's end.
  command.session().wait_for_line(c.to_z88.size());
  // The wait above is for the expected number of bytes; this compares the bytes themselves. For
  // SendUnderAnotherName they include ESC B 1B for the file's ESC byte and a CR for its CR LF.
  EXPECT_EQ(command.session().line_received(), c.to_z88);
}

// In stream() a caret and a letter stand for ESC and that letter, two bytes. The first line of the
// note ends in CR and the second in LF on purpose: a text receive has to turn both into the host's
// line end, while a binary receive has to keep them apart. There is no ESC Z, so a receive must be
// content with ESC E.
const std::string kNote = stream("^NNOTE.TXT^Fone\rtwo\n^E");
// Two files in 37 bytes, the number the Backup and Restore cases expect. ESC N and the 12
// characters of the first name make 14, ESC F 16, the data 18, ESC E 20; ESC N and the 8
// characters of the second name make 30, ESC F 32, the data 33, ESC E 35 and ESC Z 37.
const std::string kBatch = stream("^N:RAM.0/A.TXT^Fa\r^E^N:RAM.0/B^Fb^E^Z");

// A receive counts the bytes stored on the host: kNote gives 3+2+3+2 = 10 with CR LF, and 8 with
// --lf or --binary. A send counts the bytes of the host's file, not those on the line: 5 for "hi",
// CR, LF, ESC, though a text send turns CR LF into CR, writes ESC as ESC B 1B and adds a CR after
// an unfinished last line. Byte 0xE9 goes as it is with --8bit and as ESC B E9 without. Restore
// stops at ESC Z, so the 5 bytes of "after" never reach the line.
INSTANTIATE_TEST_SUITE_P(
    Succeeding, Command,
    testing::Values(CommandCase{"ReceiveText",
                                {"receive"},
                                {},
                                kNote,
                                false,
                                0,
                                "received NOTE.TXT, 10 bytes\n",
                                "",
                                {{"NOTE.TXT", "one\r\ntwo\r\n"}},
                                ""},
                    CommandCase{"ReceiveWithLfLineEnds",
                                {"receive", "--lf"},
                                {},
                                kNote,
                                false,
                                0,
                                "received NOTE.TXT, 8 bytes\n",
                                "",
                                {{"NOTE.TXT", "one\ntwo\n"}},
                                ""},
                    CommandCase{"ReceiveBinaryReplacesAFile",
                                {"receive", "--binary"},
                                {{"NOTE.TXT", "old"}},
                                kNote,
                                false,
                                0,
                                "received NOTE.TXT, 8 bytes\n",
                                "",
                                {{"NOTE.TXT", "one\rtwo\n"}},
                                ""},
                    CommandCase{"ReceiveNamesTheHostFile",
                                {"receive", "--no-clobber", "--timeout", "5"},
                                {},
                                stream("^N:RAM.0/DOCS/NEW.TXT^Fx^E"),
                                false,
                                0,
                                "received NEW.TXT, 1 byte\n",
                                "",
                                {{"NEW.TXT", "x"}},
                                ""},
                    CommandCase{"SendUnderAnotherName",
                                {"send", "--wait", "0", "--as", "OTHER.TXT", "a.txt"},
                                {{"a.txt", "hi\r\n\x1b"}},
                                "",
                                false,
                                0,
                                "sent a.txt, 5 bytes\n",
                                "",
                                {{"a.txt", "hi\r\n\x1b"}},
                                stream("^NOTHER.TXT^Fhi\r^B1B\r^Z")},
                    CommandCase{"SendBinaryOnEightBits",
                                {"send", "--binary", "--8bit", "--wait=0", "b"},
                                {{"b", "\x01\xe9"}},
                                "",
                                false,
                                0,
                                "sent b, 2 bytes\n",
                                "",
                                {{"b", "\x01\xe9"}},
                                stream("^Nb^F^B01\xe9^Z")},
                    CommandCase{"SendOnSevenBits",
                                {"send", "--binary", "--wait", "0", "b"},
                                {{"b", "\xe9"}},
                                "",
                                false,
                                0,
                                "sent b, 1 byte\n",
                                "",
                                {{"b", "\xe9"}},
                                stream("^Nb^F^BE9^Z")},
                    CommandCase{"Backup",
                                {"backup", "--timeout", "5", "new.z88"},
                                {},
                                kBatch,
                                false,
                                0,
                                "captured 2 files, 37 bytes, into new.z88\n",
                                "",
                                {{"new.z88", kBatch}},
                                ""},
                    CommandCase{"Restore",
                                {"restore", "--wait", "0", "--8bit", "b.z88"},
                                {{"b.z88", kBatch + "after"}},
                                "",
                                false,
                                0,
                                "sent 2 files, 37 bytes, from b.z88\n",
                                "",
                                {{"b.z88", kBatch + "after"}},
                                kBatch},
                    CommandCase{"Print",
                                {"print", "out.prn"},
                                {},
                                stream("page^B41^^"),
                                false,
                                0,
                                "captured printer output, 8 bytes, into out.prn\n",
                                "",
                                {{"out.prn", stream("page^B41")}},
                                ""}),
    [](const testing::TestParamInfo<CommandCase>& case_info) { return case_info.param.name; });

// Offsets in the errors count from 0. In the batch with XON in its first file, ESC N takes bytes 0
// and 1, the name 2 to 9, ESC F 10 and 11, "ab" 12 and 13, XON 14, so the ESC N that cuts the file
// short is at 15. A damaged capture goes to b.z88 when that name is free, else to b.z88.damaged,
// else to b.z88.damaged.1. Restore checks the whole file before it sends. A receive that meets a
// bad escape leaves the data before it, "x", and a print cut short leaves "page".
INSTANTIATE_TEST_SUITE_P(
    Failing, Command,
    testing::Values(
        CommandCase{"ReceiveIntoADirectory",
                    {"receive"},
                    {{"NOTE.TXT", "<dir>"}},
                    kNote,
                    false,
                    1,
                    "",
                    "z88ie: error 400: Error opening output file: NOTE.TXT: Is a directory\n",
                    {{"NOTE.TXT", "<not a file>"}},
                    ""},
        CommandCase{"ReceiveWithoutClobbering",
                    {"receive", "--no-clobber"},
                    {{"NOTE.TXT", "mine"}},
                    kNote,
                    false,
                    1,
                    "",
                    "z88ie: error 400: Error opening output file: NOTE.TXT: File exists\n",
                    {{"NOTE.TXT", "mine"}},
                    ""},
        CommandCase{"ReceiveCutShort",
                    {"receive"},
                    {{"NOTE.TXT", "mine"}},
                    stream("^NNOTE.TXT^Fon"),
                    true,
                    1,
                    "",
                    "z88ie: error 503: End of file from Z88 while receiving file: NOTE.TXT: "
                    "the line ended\n",
                    {{"NOTE.TXT", "mine"}},
                    ""},
        CommandCase{"ReceiveGivesUpOnSilence",
                    {"receive", "--timeout", "1"},
                    {},
                    stream("noise"),
                    false,
                    1,
                    "",
                    "z88ie: error 500: Error synchronizing with Z88: nothing from the Z88 for "
                    "1 s\n",
                    {},
                    ""},
        CommandCase{"SendOfNoFile",
                    {"send", "--wait", "0", "nosuch"},
                    {},
                    "",
                    false,
                    1,
                    "",
                    "z88ie: error 401: Error opening input file: nosuch: No such file or "
                    "directory\n",
                    {},
                    ""},
        CommandCase{"BackupCutShortKeepsTheOldOne",
                    {"backup", "b.z88"},
                    {{"b.z88", "old"}},
                    stream("^NA^Fa"),
                    true,
                    1,
                    "",
                    "z88ie: error 104: End of file from Z88 while saving batch: b.z88: the line "
                    "ended\n",
                    {{"b.z88", "old"}},
                    ""},
        CommandCase{"BackupGivesUpOnSilenceKeepingTheOldOne",
                    {"backup", "--timeout=1", "b.z88"},
                    {{"b.z88", "old"}},
                    stream("^NA^Fa"),
                    false,
                    1,
                    "",
                    "z88ie: error 104: End of file from Z88 while saving batch: b.z88: nothing "
                    "from the Z88 for 1 s\n",
                    {{"b.z88", "old"}},
                    ""},
        CommandCase{
            "BackupDamagedKeepsTheOldOneAndTheCaptureBeside",
            {"backup", "b.z88"},
            {{"b.z88", "old"}},
            stream("^N:RAM.0/A^Fab\x11^N:RAM.0/B^Fc^E^Z"),
            false,
            1,
            "",
            "z88ie: error 105: Damaged batch received from Z88: b.z88.damaged: in "
            "\":RAM.0/A\" at byte 15: the file is cut short by ESC N\n",
            {{"b.z88", "old"}, {"b.z88.damaged", stream("^N:RAM.0/A^Fab\x11^N:RAM.0/B^Fc^E^Z")}},
            ""},
        CommandCase{"BackupDamagedWithoutABackupIsStillAFailure",
                    {"backup", "b.z88"},
                    {},
                    stream("^N:RAM.0/A^Fab^B1^N:RAM.0/B^Fc^E^Z"),
                    false,
                    1,
                    "",
                    "z88ie: error 105: Damaged batch received from Z88: b.z88: in \":RAM.0/A\" at "
                    "byte 14: ESC B followed by '1' and byte 0x1B, not two hex digits\n",
                    {{"b.z88", stream("^N:RAM.0/A^Fab^B1^N:RAM.0/B^Fc^E^Z")}},
                    ""},
        CommandCase{"BackupOfAFileCutByEscZIsDamaged",
                    {"backup", "b.z88"},
                    {{"b.z88", "old"}},
                    stream("^N:RAM.0/A^Fabc^Z"),
                    false,
                    1,
                    "",
                    "z88ie: error 105: Damaged batch received from Z88: b.z88.damaged: in "
                    "\":RAM.0/A\" at byte 15: the file is cut short by ESC Z, with no ESC E\n",
                    {{"b.z88", "old"}, {"b.z88.damaged", stream("^N:RAM.0/A^Fabc^Z")}},
                    ""},
        // An empty batch (what the Z88 sends for a Send that matched no
        // file, or End batch before any Send) is no backup: status 1
        // always, so that `&& mv` never puts it in place; an old file stays,
        // and with none the empty batch is stored as key F stores it.
        CommandCase{"BackupOfXonXonEscZKeepsTheOldOne",
                    {"backup", "b.z88"},
                    {{"b.z88", "old"}},
                    stream("\x11\x11^Z"),
                    false,
                    1,
                    "",
                    "z88ie: error 106: No files received from Z88: b.z88: kept as it was: the "
                    "batch held no file\n",
                    {{"b.z88", "old"}},
                    ""},
        CommandCase{"BackupOfEscZAloneKeepsTheOldOne",
                    {"backup", "b.z88"},
                    {{"b.z88", "old"}},
                    stream("^Z"),
                    false,
                    1,
                    "",
                    "z88ie: error 106: No files received from Z88: b.z88: kept as it was: the "
                    "batch held no file\n",
                    {{"b.z88", "old"}},
                    ""},
        CommandCase{"BackupOfXonXonEscZOverNoFileFails",
                    {"backup", "b.z88"},
                    {},
                    stream("\x11\x11^Z"),
                    false,
                    1,
                    "",
                    "z88ie: error 106: No files received from Z88: b.z88: the batch held no "
                    "file, and is stored as it came\n",
                    {{"b.z88", stream("\x11\x11^Z")}},
                    ""},
        CommandCase{"BackupOfEscZAloneOverNoFileFails",
                    {"backup", "b.z88"},
                    {},
                    stream("^Z"),
                    false,
                    1,
                    "",
                    "z88ie: error 106: No files received from Z88: b.z88: the batch held no "
                    "file, and is stored as it came\n",
                    {{"b.z88", stream("^Z")}},
                    ""},
        CommandCase{"BackupDamagedBesideAFolderOfTheDamagedName",
                    {"backup", "b.z88"},
                    {{"b.z88", "old"}, {"b.z88.damaged", "<dir>"}},
                    stream("^N:RAM.0/A^Fab\x11^N:RAM.0/B^Fc^E^Z"),
                    false,
                    1,
                    "",
                    "z88ie: error 105: Damaged batch received from Z88: b.z88.damaged.1: in "
                    "\":RAM.0/A\" at byte 15: the file is cut short by ESC N\n",
                    {{"b.z88", "old"},
                     {"b.z88.damaged", "<not a file>"},
                     {"b.z88.damaged.1", stream("^N:RAM.0/A^Fab\x11^N:RAM.0/B^Fc^E^Z")}},
                    ""},
        CommandCase{"RestoreOfNoFile",
                    {"restore", "--wait", "0", "nosuch"},
                    {},
                    "",
                    false,
                    1,
                    "",
                    "z88ie: error 300: Unable to open batch file for input: nosuch: No such file "
                    "or directory\n",
                    {},
                    ""},
        CommandCase{"ReceiveEndingInAMalformedEscape",
                    {"receive", "--binary"},
                    {},
                    stream("^NNOTE^Fx^B\x07\x9b^E"),
                    false,
                    1,
                    "",
                    "z88ie: error 200: Unable to process batch file - bad file structure: NOTE: "
                    "the data hold ESC B not followed by two hex digits\n",
                    {{"NOTE", "x"}},
                    ""},
        // The decoder reports this escape itself, not the receive: the
        // command fails on it all the same.
        CommandCase{"ReceiveOfAnUnknownEscape",
                    {"receive", "--binary"},
                    {},
                    stream("^NNOTE^Fx^Qy^E"),
                    false,
                    1,
                    "",
                    "z88ie: error 200: Unable to process batch file - bad file structure: NOTE: "
                    "ESC followed by 'Q', not B, E or Z\n",
                    {{"NOTE", "x"}},
                    ""},
        CommandCase{"RestoreOfATextFileSendsNothing",
                    {"restore", "--wait", "0", "hello.txt"},
                    {{"hello.txt", "hello there\n"}},
                    "",
                    false,
                    1,
                    "",
                    "z88ie: error 200: Unable to process batch file - bad file structure: "
                    "hello.txt: no batch file: no ESC N begins a file in its 12 bytes, no ESC Z "
                    "ends it; nothing was sent\n",
                    {{"hello.txt", "hello there\n"}},
                    ""},
        CommandCase{"RestoreOfACutCaptureSendsNothing",
                    {"restore", "--wait", "0", "cut.z88"},
                    {{"cut.z88", stream("^N:RAM.0/A^Fabc")}},
                    "",
                    false,
                    1,
                    "",
                    "z88ie: error 200: Unable to process batch file - bad file structure: "
                    "cut.z88: at byte 15: the file ends inside a file's data, cut short before "
                    "ESC E and ESC Z; nothing was sent\n",
                    {{"cut.z88", stream("^N:RAM.0/A^Fabc")}},
                    ""},
        CommandCase{"RestoreOfADamagedBatchSendsNothing",
                    {"restore", "--wait", "0", "bad.z88"},
                    {{"bad.z88", stream("^N:RAM.0/A^Fab^B1^N:RAM.0/B^Fc^E^Z")}},
                    "",
                    false,
                    1,
                    "",
                    "z88ie: error 200: Unable to process batch file - bad file structure: "
                    "bad.z88: in \":RAM.0/A\" at byte 14: ESC B followed by '1' and byte 0x1B, "
                    "not two hex digits; nothing was sent\n",
                    {{"bad.z88", stream("^N:RAM.0/A^Fab^B1^N:RAM.0/B^Fc^E^Z")}},
                    ""},
        CommandCase{"PrintCutShort",
                    {"print", "--timeout", "5", "p.prn"},
                    {},
                    stream("page"),
                    true,
                    1,
                    "",
                    "z88ie: error 601: End of file from Z88 while reading printer data: p.prn: "
                    "the line ended\n",
                    {{"p.prn", "page"}},
                    ""}),
    [](const testing::TestParamInfo<CommandCase>& case_info) { return case_info.param.name; });

// A Z88 that sends nothing before --timeout runs out, or only the bytes it
// puts on the line outside a transfer (XON, the power-up FF): no file is
// left for what never came, one there before stays as it was, and the
// error names the silence.
const std::string kSilence =
    "z88ie: error 700: Nothing received from Z88: nothing from the Z88 for 1 s\n";

// Unlike the "noise" case among the failures, which gets error 500, these all end in error 700,
// whichever command was run. Each has a timeout of 1 s, the smallest the option takes, as the test
// has to sit it out. The directory must be the same before and after, which means an output file
// may not be created or emptied until something of a transfer has come.
INSTANTIATE_TEST_SUITE_P(Silent, Command,
                         testing::Values(CommandCase{"ReceiveOfNothing",
                                                     {"receive", "--timeout", "1"},
                                                     {},
                                                     "",
                                                     false,
                                                     1,
                                                     "",
                                                     kSilence,
                                                     {},
                                                     ""},
                                         CommandCase{"BackupOfNothingLeavesNoFile",
                                                     {"backup", "--timeout", "1", "new.z88"},
                                                     {},
                                                     "",
                                                     false,
                                                     1,
                                                     "",
                                                     kSilence,
                                                     {},
                                                     ""},
                                         CommandCase{"BackupOfAnXonKeepsTheOldOne",
                                                     {"backup", "--timeout", "1", "b.z88"},
                                                     {{"b.z88", "old"}},
                                                     "\x11",
                                                     false,
                                                     1,
                                                     "",
                                                     kSilence,
                                                     {{"b.z88", "old"}},
                                                     ""},
                                         CommandCase{"PrintOfThePowerUpBytesLeavesNoFile",
                                                     {"print", "--timeout", "1", "p.prn"},
                                                     {},
                                                     "\xff\x11",
                                                     false,
                                                     1,
                                                     "",
                                                     kSilence,
                                                     {},
                                                     ""},
                                         CommandCase{"PrintOfNothingKeepsTheOldOne",
                                                     {"print", "--timeout", "1", "p.prn"},
                                                     {{"p.prn", "old"}},
                                                     "",
                                                     false,
                                                     1,
                                                     "",
                                                     kSilence,
                                                     {{"p.prn", "old"}},
                                                     ""}),
                         [](const testing::TestParamInfo<CommandCase>& case_info) {
                           // The case's own name replaces GoogleTest's running number, so a case
                           // can be picked with a filter and keeps its name when others are added
                           // before it.
                           return case_info.param.name;
                         });

// Two receives in a row on one line take the two files of one Send: the
// first reads nothing past its file's end.
TEST(CommandLine, TwoReceivesInARowTakeTheTwoFilesOfOneSend) {
  // Both commands run in this one directory, and each writes its file and its result line there,
  // so the files show which command took which part of the stream.
  TempDirectory folder;
  // The single quotes keep a program path with spaces in one word for the shell. The timeout
  // bounds the test: if the first command swallowed the start of the second file, the second would
  // give up after 5 s instead of waiting on.
  const std::string receive = std::string("'") + Z88IE_PROGRAM + "' receive --binary --timeout 5";
  z88test::SessionOptions options;
  // A shell has to run the two commands, since both must inherit the same open line, one after the
  // other.
  options.program = "/bin/sh";
  options.directory = folder.directory();
  // The second command runs only if the first one succeeds, and the status file gets the status of
  // the last one that ran. Each result goes to a file of its own, so that neither can be taken for
  // the other's.
  options.arguments = {"-c", receive + " >first && " + receive + " >second; echo $? >status"};
  z88test::Session shell(options);
  // All of it is sent at once, so the second file is already waiting while the first command
  // reads. The first must stop right after its ESC E; the XON and everything after it are left for
  // the second, which has to skip the XON before ESC N. The B1B escape in the second file shows
  // that decoding starts afresh there.
  shell.send_line(stream("^N:RAM.0/A^Fone^E\x11^N:RAM.0/B^Ftwo^B1B^E^Z"));
  // This is the status of the shell, whose last command is echo, so 0 here says only that the
  // script ran to its end. The status of the receives is in the file read next. The test stops
  // here on failure, as the files may not exist.
  ASSERT_EQ(shell.wait_exit(), 0) << shell.output();
  EXPECT_EQ(read_file(folder.path("status")), "0\n") << shell.output();
  EXPECT_EQ(read_file(folder.path("first")), "received A, 3 bytes\n");
  // Four bytes for "two" and the decoded ESC, which took four bytes by itself on the line.
  EXPECT_EQ(read_file(folder.path("second")), "received B, 4 bytes\n");
  EXPECT_EQ(read_file(folder.path("A")), "one");
  EXPECT_EQ(read_file(folder.path("B")), "two\x1b");
}

// A name from the Z88 is escaped in the result and in the errors, on a
// pipe and on a terminal alike: no byte of it acts on the screen, and a CR
// or LF in it never splits the line.
const std::string kHostileName =
    "\x07\x9b"
    "2J\rFAKE\n";
// Byte 0x9B has no letter escape, so it is shown in octal: 2*64 + 3*8 + 3 = 155 = 0x9B. An octal
// escape has three digits, so the "2J" after it stays readable as text. BEL, CR and LF are shown
// as \a, \r and \n.
const std::string kShownName = "\\a\\2332J\\rFAKE\\n";

// CommandSession gives the command a pipe for standard output and a terminal for standard error.
// The next test swaps the two, and together they cover the result and the error on both kinds of
// output.
TEST(CommandNames, AreEscapedInTheResultOnAPipeAndErrorsOnATerminal) {
  {
    // The first block is the run that succeeds. Each block has a directory of its own, because the
    // file made here would be in the way of the directory the second one needs.
    TempDirectory folder;
    CommandSession command({"receive", "--binary"}, folder.directory());
    command.session().send_line(stream("^N" + kHostileName + "^Fx^E"));
    EXPECT_EQ(command.finish(), 0) << command.err();
    EXPECT_EQ(command.out(), "received " + kShownName + ", 1 byte\n");
    // Only what is shown is escaped. On the disk the file has the raw name, control bytes and all.
    EXPECT_EQ(files_in(folder.directory()), (Files{{kHostileName, "x"}}));
  }
  {
    TempDirectory folder;
    // A directory of the same name makes opening the output file fail, which is a sure way to an
    // error that quotes the name.
    std::filesystem::create_directory(folder.path(kHostileName));
    CommandSession command({"receive", "--binary"}, folder.directory());
    command.session().send_line(stream("^N" + kHostileName + "^Fx^E"));
    EXPECT_EQ(command.finish(), 1);
    EXPECT_EQ(command.out(), "");
    EXPECT_EQ(command.err(),
              "z88ie: error 400: Error opening output file: " + kShownName + ": Is a directory\n");
  }
}

TEST(CommandNames, AreEscapedInTheResultOnATerminalAndErrorsOnAPipe) {
  // The run that fails differs only in the directory that is in the way, so one loop covers the
  // result on the terminal and the error in the file.
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails);
    TempDirectory folder;
    if (fails) std::filesystem::create_directory(folder.path(kHostileName));
    z88test::SessionOptions options;
    options.program = "/bin/sh";
    options.directory = folder.directory();
    // Only standard error is redirected, so standard output stays the terminal of the session.
    // Nothing follows the command in the script, so the shell's exit status is that of z88ie, and
    // wait_exit below can check for 1 or 0 directly.
    options.arguments = {"-c", std::string("'") + Z88IE_PROGRAM + "' receive --binary 2>err.txt"};
    z88test::Session shell(options);
    shell.send_line(stream("^N" + kHostileName + "^Fx^E"));
    EXPECT_EQ(shell.wait_exit(), fails ? 1 : 0);
    if (fails) {
      // Nothing at all may appear on the terminal when the receive fails: the error belongs to
      // standard error, which is the file here.
      EXPECT_EQ(shell.output(), "");
      EXPECT_EQ(read_file(folder.path("err.txt")), "z88ie: error 400: Error opening output file: " +
                                                       kShownName + ": Is a directory\n");
    } else {
      // The LF inside the name must come out as the two characters \n, else this one line would be
      // two.
      EXPECT_EQ(shell.output(), "received " + kShownName + ", 1 byte\n");
      EXPECT_EQ(read_file(folder.path("err.txt")), "");
    }
  }
}

// On a terminal the progress is drawn on standard error, in place, and
// rubbed out before the result, which standard output has alone.
TEST(CommandProgress, IsDrawnOnStandardErrorAndGoneBeforeTheResult) {
  TempDirectory folder;
  CommandSession command({"receive"}, folder.directory());
  command.session().send_line(kNote);
  ASSERT_EQ(command.finish(), 0) << command.err();
  const std::vector<std::string> lines = command.status_lines();
  // The test has to stop here if no status line was drawn, as front() on an empty vector is
  // undefined.
  ASSERT_FALSE(lines.empty());
  // Looks for a part of the first line only, since the rest of a status line may vary with the
  // progress.
  EXPECT_NE(lines.front().find("Receiving NOTE.TXT"), std::string::npos) << lines.front();
  EXPECT_EQ(command.out(), "received NOTE.TXT, 10 bytes\n");
  const std::string raw = command.session().raw_output();
  // The last four bytes on the terminal must be CR, ESC, [ and K: back to the start of the line
  // and erase to its end. That leaves the cursor on an empty line for whatever is printed next,
  // and shows that no status line was drawn after the wipe.
  EXPECT_EQ(raw.substr(raw.size() - 4), "\r\x1b[K") << raw;
}

// Standard error that is no terminal gets the errors alone: no status line,
// no screen, no form feed.
TEST(CommandProgress, NothingIsDrawnOnStandardErrorThatIsNoTerminal) {
  TempDirectory folder;
  write_file(folder.path("a.txt"), "data");
  z88test::SessionOptions options;
  options.program = "/bin/sh";
  options.directory = folder.directory();
  // Both outputs go to files, so there is no terminal left for z88ie to draw on. The status is
  // saved by echo, because the shell itself then ends with the status of echo.
  options.arguments = {"-c", std::string("'") + Z88IE_PROGRAM +
                                 "' send --wait 1 a.txt 2>err.txt >out.txt; echo $? >status"};
  z88test::Session shell(options);
  // ESC Z ends a send, so once it has come over the line the transfer is complete and what remains
  // is the program's own ending. The test stops here if it never comes, rather than reading files
  // that may not be there.
  ASSERT_TRUE(shell.wait_for_line_ending(stream("^Z"), 10000));
  ASSERT_EQ(shell.wait_exit(), 0);
  EXPECT_EQ(read_file(folder.path("status")), "0\n");
  // The file's 4 bytes are reported, though a text send also ends the unfinished line with a CR on
  // the line.
  EXPECT_EQ(read_file(folder.path("out.txt")), "sent a.txt, 4 bytes\n");
  EXPECT_EQ(read_file(folder.path("err.txt")), "");
  // The session's own terminal must stay empty too. A program that opened the terminal by itself,
  // past the redirections, would show up here and not in err.txt.
  EXPECT_EQ(shell.raw_output(), "");
}

// A closed standard output takes no result: the send is done, but the line
// that says so cannot be written, so the command fails, run alone or
// through the launcher (which starts z88ie with standard output as it
// found it).
TEST(CommandProgress, AResultForAClosedStandardOutputIsAFailure) {
  // The direct run and the run through the launcher must give the same status, the same message
  // and the same bytes on the line, so the checks below make no difference between them.
  for (const char* program : {Z88IE_PROGRAM, Z88IE_SERIAL_PROGRAM}) {
    SCOPED_TRACE(program);
    TempDirectory folder;
    write_file(folder.path("a.txt"), "hi");
    z88test::SessionOptions options;
    options.program = program;
    // True only on the launcher's turn: it is handed the line as a device to open, while z88ie
    // expects it already open.
    options.line_as_device = options.program != Z88IE_PROGRAM;
    options.directory = folder.directory();
    options.arguments = {"send", "--binary", "--wait", "0", "a.txt"};
    // Closed, not merely redirected to nowhere: a write to it fails with EBADF, which is the "Bad
    // file descriptor" in the message expected below.
    options.standard_output = z88test::kClosedOutput;
    z88test::Session command(options);
    // The status is 1 although the transfer itself worked. The check of the line below proves that
    // the file was sent in full, so the failure comes from the result alone.
    EXPECT_EQ(command.wait_exit(), 1);
    EXPECT_EQ(command.output(), "z88ie: standard output: Bad file descriptor\n");
    // With --binary the data go out as they are: no CR is added after "hi", as a text send would
    // do.
    const std::string sent = stream("^Na.txt^Fhi^Z");
    command.wait_for_line(sent.size());
    EXPECT_EQ(command.line_received(), sent);
  }
}

// A signal in the middle of a backup ends the command with 128 + its
// number; the backup there was stays, and no new file is left beside it.
TEST(CommandSignal, DuringABackupKeepsTheOldFile) {
  Z88_NEEDS_LINUX("/proc");
  // Worked out with the usual Linux numbers, the statuses are 130 for SIGINT (2), 143 for SIGTERM
  // (15), 129 for SIGHUP (1) and 131 for SIGQUIT (3). Each signal gets a fresh directory and
  // command.
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(signal_number);
    TempDirectory folder;
    write_file(folder.path("backup.z88"), "old");
    CommandSession command({"backup", "backup.z88"}, folder.directory());
    // The batch stops inside the data of its first file and the line stays open, so the command is
    // bound to be waiting for more when the signal comes.
    command.session().send_line(stream("^NA^Fpart"));
    // These two waits fix the moment of the signal. First the bytes must have been taken off the
    // line, then the program must be back in its wait for input. A signal sent earlier could hit
    // the program before the backup had begun, and the test would pass without having tried
    // anything.
    ASSERT_TRUE(command.session().wait_line_drained());
    ASSERT_TRUE(command.session().wait_until_polling(1));
    command.session().signal(signal_number);
    EXPECT_EQ(command.finish(), 128 + signal_number);
    EXPECT_EQ(command.out(), "");
    // The listing is complete, so it shows both that the old contents are untouched and that the
    // partial capture is gone.
    EXPECT_EQ(files_in(folder.directory()), (Files{{"backup.z88", "old"}}));
  }
}

// A command line z88ie cannot understand: the problem and a short usage on
// standard error, nothing on standard output, status 2, and no line used.
struct UsageCase {
  // Serves as the test's name, under the same rules as the name of a CommandCase.
  const char* name;
  // May hold an empty word, as in EmptyWord and EmptyName: an argument that is present but empty
  // is another thing than a missing one, and gets another message.
  std::vector<std::string> arguments;
  // Only the part of the message that differs. The test puts "z88ie: " before it and the usage
  // text after it.
  std::string problem;
};

// Has the same task as the PrintTo for CommandCase: a failing case is reported by its name.
void PrintTo(const UsageCase& c, std::ostream* out) { *out << c.name; }

// Kept apart from Command because these runs need neither a directory nor a Z88 to talk to.
class CommandUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(CommandUsage, IsRefusedWithStatusTwo) {
  // Runs the program plainly, without a session. The arguments have to be refused before any use
  // of the line, else the message would be about the line and not about the arguments.
  const auto result = z88test::run_command(Z88IE_PROGRAM, GetParam().arguments);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  // The usage text is compared whole, so an option added to a command or taken from it has to be
  // changed here as well.
  EXPECT_EQ(result.err, "z88ie: " + GetParam().problem +
                            "\nusage: z88ie 3<>DEVICE\n"
                            "       z88ie receive [--binary] [--lf] [--no-clobber] [--timeout S] "
                            "3<>DEVICE\n"
                            "       z88ie send [--binary] [--8bit] [--wait S] [--as NAME] FILE "
                            "3<>DEVICE\n"
                            "       z88ie backup [--timeout S] FILE 3<>DEVICE\n"
                            "       z88ie restore [--wait S] [--8bit] FILE 3<>DEVICE\n"
                            "       z88ie print [--timeout S] FILE 3<>DEVICE\n"
                            "Try 'z88ie --help' for more.\n");
}

// The bounds differ by option: --wait takes 0 to 86400, where 0 means no pause, and --timeout
// begins at 1. A value may follow as its own word or after "=", and "--wait=-1" shows that a minus
// sign there is read as part of the value. Words from the command line are quoted with control
// bytes escaped, so ESC in a name appears as \033. A name with ESC is refused because ESC begins
// the commands of the transfer itself: "A", ESC, "ZB" would carry an ESC Z inside the name.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandUsage,
    testing::Values(
        UsageCase{"UnknownCommand",
                  {"bakup", "b.z88"},
                  "unknown command 'bakup'; to use a serial port, run z88ie-serial DEVICE"},
        UsageCase{"ADevice",
                  {"/dev/ttyUSB0"},
                  "unknown command '/dev/ttyUSB0'; to use a serial port, run z88ie-serial "
                  "DEVICE"},
        UsageCase{
            "EmptyWord", {""}, "unknown command ''; to use a serial port, run z88ie-serial DEVICE"},
        UsageCase{"OptionBeforeTheCommand", {"-x"}, "unknown option '-x'"},
        UsageCase{"HelpWithMore", {"--help", "extra"}, "option '--help' stands alone"},
        UsageCase{"VersionWithMore", {"--version", "--help"}, "option '--version' stands alone"},
        UsageCase{
            "OptionOfAnotherCommand", {"backup", "--lf", "b.z88"}, "backup: unknown option '--lf'"},
        UsageCase{"UnknownOption", {"send", "--verbose", "a"}, "send: unknown option '--verbose'"},
        UsageCase{"MissingFile", {"backup", "--timeout", "5"}, "backup needs a FILE"},
        UsageCase{"TwoFiles", {"print", "a", "b"}, "print takes one FILE, not 2"},
        UsageCase{"ReceiveTakesNoFile",
                  {"receive", "x"},
                  "receive takes no FILE: the Z88 names the file"},
        UsageCase{"MissingValue", {"send", "a", "--wait"}, "send: option '--wait' needs a value"},
        UsageCase{"NotSeconds",
                  {"send", "--wait", "soon", "a"},
                  "option '--wait' takes whole seconds from 0 to 86400, not 'soon'"},
        UsageCase{"NegativeSeconds",
                  {"restore", "--wait=-1", "a"},
                  "option '--wait' takes whole seconds from 0 to 86400, not '-1'"},
        UsageCase{"NoTimeoutAtAll",
                  {"backup", "--timeout", "0", "a"},
                  "option '--timeout' takes whole seconds from 1 to 86400, not '0'"},
        UsageCase{"EmptyName",
                  {"send", "--as", "", "a"},
                  "option '--as' takes the name the Z88 is to give the file, not ''"},
        UsageCase{
            "FlagWithAValue", {"receive", "--lf=yes"}, "receive: option '--lf' takes no value"},
        UsageCase{"LfOnABinaryReceive",
                  {"receive", "--lf", "--binary"},
                  "receive: option '--lf' is for a text receive, not with '--binary'"},
        UsageCase{"NameWithAnEscape",
                  {"send", "--as", "A\x1bZB", "a"},
                  "option '--as' takes a name without control bytes, not 'A\\033ZB'"},
        UsageCase{"NameWithALineEnd",
                  {"send", "--as=A\r\nB", "a"},
                  "option '--as' takes a name without control bytes, not 'A\\r\\nB'"}),
    [](const testing::TestParamInfo<UsageCase>& case_info) { return case_info.param.name; });

// After "--" a word that looks like an option is the FILE.
TEST(CommandUsage, AfterTheEndOfOptionsADashNamesTheFile) {
  TempDirectory folder;
  write_file(folder.path("-b.z88"), stream("^NA^Fa^E^Z"));
  CommandSession command({"restore", "--wait", "0", "--", "-b.z88"}, folder.directory());
  EXPECT_EQ(command.finish(), 0) << command.err();
  // The 10 bytes are ESC N, "A", ESC F, "a", ESC E and ESC Z: 2+1+2+1+2+2. The file's name is
  // shown without the "--" before it.
  EXPECT_EQ(command.out(), "sent 1 file, 10 bytes, from -b.z88\n");
}

// The README's check of a restore, with commands alone: a Z88's files backed
// up, restored onto an empty Z88, backed up again, and the two backups hold
// the same files.
TEST(CommandRoundTrip, RestoredZ88BackedUpAgainDiffsAsTheSame) {
  TempDirectory host;
  // The text files use CR, the line end on the Z88, and the third file has a control byte and two
  // bytes above 0x7F. No 8-bit option is given below, so those must survive the trip as escapes.
  // The length is passed with the literal so that it is exactly three bytes.
  const Files z88_files = {
      {"ONE.TXT", "one\r"}, {"TWO.TXT", "two\rlines\r"}, {"BIN", std::string("\x01\x80\xff", 3)}};
  // Two directories stand for two Z88s: ram holds the files to back up, and empty takes the
  // restore and is then backed up itself.
  std::filesystem::create_directories(host.path("z88/ram"));
  std::filesystem::create_directories(host.path("z88/empty"));
  for (const auto& [name, data] : z88_files) write_file(host.path("z88/ram/" + name), data);
  // Handed to the simulated Z88 by each run of back_up, so both backups are made by the same steps
  // and differ only in the directory they read.
  write_file(host.path("z88/send-all"), "s //*\ne\nq\n");
  z88test::SessionOptions peers;
  // The far end of the line has to be usable by another process here, as the simulated Z88 takes
  // the place of the bytes the other tests send.
  peers.line_for_peers = true;

  // Makes one backup of the simulated Z88 whose files are in ram, and stores it as batch in the
  // host's directory. The command starts first, so it is already there to receive when the Z88
  // begins to send.
  const auto back_up = [&](const std::string& ram, const std::string& batch) {
    CommandSession command({"backup", "--timeout", "10", batch}, host.directory(), peers);
    auto z88 = command.session().start_peer(Z88SIM_PROGRAM, {"--fd", "3", "--dir", ram, "popdown"},
                                            host.path("z88"), host.path("z88/send-all"));
    // The sender is waited for first and the receiver after it. Each is checked on its own, so a
    // failure shows which end went wrong and prints what that end said.
    EXPECT_EQ(z88->wait_exit(), 0) << z88->output();
    EXPECT_EQ(command.finish(), 0) << command.err();
    // rfind with position 0 finds the text only at the very start, so this is a test for a prefix.
    // The byte count after it depends on how the files are encoded and is left open.
    EXPECT_EQ(command.out().rfind("captured 3 files, ", 0), 0u) << command.out();
  };
  back_up("ram", "first.z88");
  {
    // The pause lets the simulated Z88 start its Batch receive first, as a
    // user would choose it on the Z88 within the pause.
    CommandSession command({"restore", "--wait", "2", "first.z88"}, host.directory(), peers);
    // The roles are turned round: the simulated Z88 receives into the directory empty, which holds
    // nothing until now.
    auto z88 = command.session().start_peer(
        Z88SIM_PROGRAM, {"--fd", "3", "batch", "--dir", "empty"}, host.path("z88"));
    // Here the command is the sender, so it is the one waited for first, with a limit given that
    // leaves room for its pause of 2 s.
    EXPECT_EQ(command.finish(10000), 0) << command.err();
    EXPECT_EQ(z88->wait_exit(), 0) << z88->output();
    EXPECT_EQ(command.out().rfind("sent 3 files, ", 0), 0u) << command.out();
  }
  // Checks the restored files directly, before the second backup. If the trip loses something,
  // this tells whether the restore or the second backup did it.
  EXPECT_EQ(files_in(host.path("z88/empty")), z88_files);
  // Reads the directory the restore has just filled, so again.z88 rests on the restored files and
  // not on the first ones.
  back_up("empty", "again.z88");

  // Both names are relative to the host's directory, where the two backups were stored, so the
  // command has to run there.
  const auto diff = z88test::run_command(Z88BATCH_PROGRAM, {"diff", "first.z88", "again.z88"},
                                         {.directory = host.directory()});
  // Status 0 and no output together mean no difference. On a failure both of the command's outputs
  // are printed, as the differences would be in them.
  EXPECT_EQ(diff.status, 0) << diff.out << diff.err;
  EXPECT_EQ(diff.out, "");
}

}  // namespace

#ifndef Z88IE_PROCESS_PROCESS_START_H_
#define Z88IE_PROCESS_PROCESS_START_H_

/// What every program of the project does first, before it opens anything.
/// Shared by all of them, so that they behave alike when started oddly.

/// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, so that
/// the first file the program opens cannot take that number and receive its
/// screen or its messages (or feed it keys). Ignores SIGXFSZ, so that a file
/// size limit makes a write fail, reported as a failed write, instead of
/// killing the program with its files half written.
void start_process();

/// Whether standard output was closed when start_process ran, before the
/// null device took its place. A program whose output is what it was asked
/// for treats it as an output that refuses writes: a result written there
/// is lost, never a success.
bool standard_output_was_closed();

/// Opens /dev/null read-only on `fd` when it is closed, so that no file the
/// program opens takes that number. Reading it gives end of file at once and
/// writing it fails, as on a descriptor that is closed.
void reserve_descriptor(int fd);

#endif  // Z88IE_PROCESS_PROCESS_START_H_

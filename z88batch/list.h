#ifndef Z88IE_Z88BATCH_LIST_H_
#define Z88IE_Z88BATCH_LIST_H_

/// `z88batch list`: walks the batch file the way key H does and prints one
/// line per entry, "NAME<TAB>CHECKSUM<TAB>LENGTH", then, when the walk
/// reached ESC Z, "Total<TAB>FILES<TAB>CHECKSUM<TAB>LENGTH". Names go as
/// they are to a pipe or a file, escaped to a terminal. Every error key H
/// would show goes to standard error. Returns the exit status.
int list_batch(const char* path);

#endif  // Z88IE_Z88BATCH_LIST_H_

#ifndef Z88IE_Z88BATCH_FOLDERS_H_
#define Z88IE_Z88BATCH_FOLDERS_H_

#include <string>

/// `z88batch folders`: the folders the Z88 must have before a Batch receive
/// of the batch file `batch` can store its files (the Z88 makes none), one
/// per line as full Z88 names with their device, as they are typed into the
/// Filer, each once, a parent before its children, in the order the batch
/// needs them. The folders are those of each name as the Z88 takes it (see
/// take_z88_name), a name without a device on `device`, the Default device;
/// a name it refuses, or on a device it cannot receive into, needs none.
/// Returns the exit status.
int list_folders(const std::string& batch, const std::string& device);

#endif  // Z88IE_Z88BATCH_FOLDERS_H_

#ifndef Z88IE_TRANSFER_RECEIVED_NAME_H_
#define Z88IE_TRANSFER_RECEIVED_NAME_H_

/// Whether `name`, the part of a header name after its last '/' (so never
/// holding a '/'), names a file that can be made in the directory it is
/// stored in: not empty, not "." and not "..". Every place that turns a name
/// from the Z88 into a host file asks this, so none can reach outside its
/// directory.
bool names_a_creatable_file(const char* name);

#endif  // Z88IE_TRANSFER_RECEIVED_NAME_H_

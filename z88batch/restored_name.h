#ifndef Z88IE_Z88BATCH_RESTORED_NAME_H_
#define Z88IE_Z88BATCH_RESTORED_NAME_H_

#include <string>
#include <string_view>

/// The Panel's Default device of a Z88 as it leaves the factory: a Batch
/// receive stores a name that names no device there.
constexpr const char* kFactoryDevice = ":RAM.0";

/// Whether a Batch receive can store a file on `device` (":RAM.0" to
/// ":RAM.3", the Z88's RAM).
bool is_receiving_device(std::string_view device);

/// The name `sent` as it stands on the Z88 that received it, whose Default
/// device is `default_device`: a name that names no device gets that device
/// in front ("NOTE.TXT" on ":RAM.0" is ":RAM.0/NOTE.TXT"), another is as it
/// was sent. The Z88's limit on a name's length counts this name.
std::string name_on_z88(std::string_view sent, std::string_view default_device);

#endif  // Z88IE_Z88BATCH_RESTORED_NAME_H_

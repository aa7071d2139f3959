#ifndef Z88IE_LINK_LINE_DESCRIPTOR_H_
#define Z88IE_LINK_LINE_DESCRIPTOR_H_

/// The descriptor z88ie finds its serial line on, already open and set up:
/// the launcher puts the port there before it starts the program.
constexpr int kLineDescriptor = 3;

#endif  // Z88IE_LINK_LINE_DESCRIPTOR_H_

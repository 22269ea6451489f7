// Replacing a file so that a failed write never costs the file it replaces.
#pragma once

#include <string>

// Replaces the file at `path` by exactly `bytes`: the bytes go into a new file
// beside it (the old file's permissions), which is synced and then renamed
// over the old one, so a write that fails (a full disk) leaves the old file as
// it was and no new file behind. A symbolic link is followed and stays a link.
// A path that exists and is no regular file (a device, a pipe, a folder) is
// refused: nothing is written. Where the folder takes no new file but the file
// itself may be written, it is written in place and, should that fail, its old
// bytes are put back. Returns an empty text on success, else why it failed.
std::string replace_file(const std::string& path, const std::string& bytes);

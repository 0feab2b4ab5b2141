// The "file:" URL of a local path, for handing folders to the system's file manager.
#pragma once

#include <string>

namespace qv {

// "file://" followed by the absolute path with forward slashes, every byte other than letters,
// digits, "-._~", '/' and ':' percent-encoded (so spaces, '#', '%' and non-ASCII names survive).
// A Windows drive path becomes "file:///C:/...".
std::string file_url(const std::string& path);

}  // namespace qv

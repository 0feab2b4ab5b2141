// UTF-8 path helpers. Paths stay UTF-8 strings everywhere in the frontend and become the platform's
// native path only at the file-system call; failures come back as false, never as exceptions.
#pragma once

#include <filesystem>
#include <string>

namespace qv {

// The native path of a UTF-8 string and back.
std::filesystem::path native_path(const std::string& utf8);
std::string utf8_path(const std::filesystem::path& path);

std::string path_filename(const std::string& path);  // empty for a path ending with a separator
std::string path_parent(const std::string& path);
std::string path_join(const std::string& a, const std::string& b);  // an absolute b replaces a

bool is_directory(const std::string& path);  // links followed
bool is_regular_file(const std::string& path);
// Creates the folder and its missing parents; true when the folder exists afterwards.
bool make_directories(const std::string& path);

}  // namespace qv

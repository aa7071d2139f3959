#include "platform/file_names.h"

std::string name_the_system_refuses(std::string_view) { return {}; }

size_t last_path_separator(std::string_view path) { return path.rfind('/'); }

#include "platform/file_names.h"

std::string name_the_system_refuses(std::string_view) { return {}; }

#pragma once
// The per-user folder where running programs keep their message sockets: "varnholt" in
// $XDG_RUNTIME_DIR, or without one "varnholt-runtime" in the user's cache folder ($XDG_CACHE_HOME or
// ~/.cache), which no other user can make first; standard error says when the fallback is taken. It is
// created private (0700) and used only when it is a real folder owned by the user that nobody else may
// enter.
#include <string>

namespace vh {

// The folder with its trailing '/', created when missing; empty with a reason in error when it cannot be
// made or is not safe to use.
std::string RuntimeFolder(std::string* error = nullptr);

}  // namespace vh

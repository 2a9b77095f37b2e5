# Writes the desktop entry into <prefix>/share/applications at install time (run by cmake --install, with
# VH_DESKTOP_TEMPLATE set): Exec and TryExec name <prefix>/bin/suitesetup, escaped as desktop entries
# require, so that a prefix with blanks or quotes still starts the launcher.
set(prefix "${CMAKE_INSTALL_PREFIX}")
if(prefix MATCHES "[\n\r]")
  message(FATAL_ERROR "desktop entry: the prefix holds a line break")
endif()
set(program "${prefix}/bin/suitesetup")

# A string value escapes its backslashes.
string(REPLACE "\\" "\\\\" VH_TRYEXEC "${program}")

# The command line quotes an argument with reserved characters, escaping four of them inside the quotes;
# the whole is then a string value, and a literal percent sign is doubled.
set(exec "${program}")
if(exec MATCHES "[] \t\"'\\\\><~|&;$*?#()`[]")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "\"" "\\\"" exec "${exec}")
  string(REPLACE "`" "\\`" exec "${exec}")
  string(REPLACE "$" "\\$" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" VH_EXEC "${exec}")

set(entry "$ENV{DESTDIR}${prefix}/share/applications/varnholt-office.desktop")
configure_file("${VH_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
message(STATUS "Installing: ${entry}")

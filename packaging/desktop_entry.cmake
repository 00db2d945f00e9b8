# Run at install time: writes the desktop entry with the launcher's absolute path as its Exec, since
# PREFIX/games is on no menu's PATH for a prefix like $HOME/.local, and installs it. Expects
# DESKTOP_ENTRY_IN (the template) and DESKTOP_ENTRY_OUT (where to write it before installing).
set(DESKTOP_EXEC "${CMAKE_INSTALL_PREFIX}/games/designdemo")
# A literal % is doubled in Exec; a path with a blank or another reserved character is quoted, with
# ", `, $ and \ escaped inside the quotes, and every backslash doubled again for the string value.
string(REPLACE "%" "%%" DESKTOP_EXEC "${DESKTOP_EXEC}")
if(DESKTOP_EXEC MATCHES "[^-A-Za-z0-9/._+,=@:%]")
  string(REPLACE "\\" "\\\\" DESKTOP_EXEC "${DESKTOP_EXEC}")
  foreach(character "\"" "`" "$")
    string(REPLACE "${character}" "\\${character}" DESKTOP_EXEC "${DESKTOP_EXEC}")
  endforeach()
  string(REPLACE "\\" "\\\\" DESKTOP_EXEC "${DESKTOP_EXEC}")
  set(DESKTOP_EXEC "\"${DESKTOP_EXEC}\"")
endif()
configure_file("${DESKTOP_ENTRY_IN}" "${DESKTOP_ENTRY_OUT}" @ONLY)
file(INSTALL "${DESKTOP_ENTRY_OUT}" DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications")

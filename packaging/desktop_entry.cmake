# Run at install time: writes the desktop entry with the launcher's absolute path as its Exec, since
# PREFIX/games is on no menu's PATH for a prefix like $HOME/.local, and installs it. Expects
# DESKTOP_ENTRY_IN (the template) and SCRATCH_DIR (a folder for scratch files).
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
# Written in a scratch folder, not the build folder: an install as root leaves nothing there that the
# build folder's owner could not replace.
string(RANDOM LENGTH 12 scratch)
set(scratch "${SCRATCH_DIR}/designdemo-desktop-${scratch}")
configure_file("${DESKTOP_ENTRY_IN}" "${scratch}/designdemo.desktop" @ONLY)
file(INSTALL "${scratch}/designdemo.desktop" DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications")
file(REMOVE_RECURSE "${scratch}")

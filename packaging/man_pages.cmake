# Run at install time: the man pages name the paths of the prefix they are installed under (the
# sources name /usr's, the package's), then are compressed as Debian wants them (gzip -9, no time
# stamp) and installed. Expects MAN_PAGES (the sources) and SCRATCH_DIR (a folder for scratch files).
string(RANDOM LENGTH 12 scratch)
set(scratch "${SCRATCH_DIR}/designdemo-man-${scratch}")
file(MAKE_DIRECTORY "${scratch}")
set(prefix "${CMAKE_INSTALL_PREFIX}")
string(REPLACE "\\" "\\e" prefix "${prefix}")
foreach(source ${MAN_PAGES})
  get_filename_component(name "${source}" NAME)
  file(READ "${source}" page)
  # On a macro line a path with a blank must be one quoted argument.
  if(prefix MATCHES " ")
    string(REGEX REPLACE "\n(\\.[A-Z]+ )/usr/([^ \n]*)" "\n\\1\"${prefix}/\\2\"" page "${page}")
  endif()
  string(REPLACE "/usr/" "${prefix}/" page "${page}")
  file(WRITE "${scratch}/${name}" "${page}")
  execute_process(COMMAND gzip -9n INPUT_FILE "${scratch}/${name}" OUTPUT_FILE "${scratch}/${name}.gz"
    COMMAND_ERROR_IS_FATAL ANY)
  file(INSTALL "${scratch}/${name}.gz" DESTINATION "${CMAKE_INSTALL_PREFIX}/share/man/man6")
endforeach()
file(REMOVE_RECURSE "${scratch}")

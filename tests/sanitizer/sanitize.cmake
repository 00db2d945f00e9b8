# The sanitizer build (-DSANITIZE=ON): every target with AddressSanitizer (LeakSanitizer included)
# and UndefinedBehaviorSanitizer; any finding ends the process with an error. Every program also
# gets sanitizer_defaults.cpp, which points LeakSanitizer at lsan.supp, so tests and their child
# processes need no environment of their own.
add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
# With the sanitizers' checks inlined, GCC 12 takes members of libstdc++'s std::regex states for
# maybe uninitialised; the plain build keeps this warning for our own code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-maybe-uninitialized)
endif()
add_library(sanitizer_defaults OBJECT ${CMAKE_CURRENT_LIST_DIR}/sanitizer_defaults.cpp)
# The sanitizers' option parser ends an unquoted value at a blank, a comma or a colon, and knows no
# escapes inside quotes: the path goes in whichever quotes it does not hold.
set(lsan_suppressions "${CMAKE_CURRENT_LIST_DIR}/lsan.supp")
if(NOT lsan_suppressions MATCHES "'")
  set(lsan_option "suppressions='${lsan_suppressions}'")
elseif(NOT lsan_suppressions MATCHES "\"")
  set(lsan_option "suppressions=\"${lsan_suppressions}\"")
else()
  message(FATAL_ERROR "The sanitizer build cannot name ${lsan_suppressions} in the sanitizers' options: "
    "the path holds both ' and \". Build from a folder without one of them.")
endif()
# As a C string literal.
string(REPLACE "\\" "\\\\" lsan_option "${lsan_option}")
string(REPLACE "\"" "\\\"" lsan_option "${lsan_option}")
target_compile_definitions(sanitizer_defaults PRIVATE LSAN_SUPPRESSIONS_OPTION="${lsan_option}")
link_libraries(sanitizer_defaults)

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
target_compile_definitions(sanitizer_defaults PRIVATE
  LSAN_SUPPRESSIONS="${CMAKE_CURRENT_LIST_DIR}/lsan.supp")
link_libraries(sanitizer_defaults)

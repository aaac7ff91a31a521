# The version of the programs and the package has one source: project(... VERSION ...) in
# the top-level CMakeLists.txt. It reaches the code as the generated header
# "pellam/version.h" of the interface library pellam_version.
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in
               ${PROJECT_BINARY_DIR}/generated/pellam/version.h @ONLY)
add_library(pellam_version INTERFACE)
target_include_directories(pellam_version INTERFACE ${PROJECT_BINARY_DIR}/generated)

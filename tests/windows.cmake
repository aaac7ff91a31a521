# The tests of the Windows build (cross-built with mingw-w64, run under Wine): one executable,
# unit_tests, of the unit tests that do not exercise what only Linux has, and the tests of the
# Windows pieces. The pty, e2e and view tests need pseudo-terminals, the simulated drive or
# Qt; the Windows serial component is tested end to end against the Linux simulated drive
# (scripts/wine-tests.sh).

# Unit tests of the POSIX pieces (termios, sysfs, lock files, file modes and owners,
# sockets, signals, setenv/TZ, the owner-only mode of the backup folders, the day files'
# folder under an absolute POSIX path): the Windows counterparts of the serial and file
# pieces are tested below, the rest only on Linux.
set(PELLAM_POSIX_ONLY_UNIT_TESTS
    cli/command_line_test.cpp
    drive/factory_test.cpp
    files/atomic_save_test.cpp
    files/parameter_backup_test.cpp
    files/refused_files_test.cpp
    files/text_file_test.cpp
    record/event_line_test.cpp
    record/log_store_test.cpp
    transport/comm_texts_test.cpp
    transport/line_settings_test.cpp
    transport/port_list_test.cpp
    transport/receive_rules_test.cpp
    # the simulated drive (a pseudo-terminal program) and the workbench's test, which makes
    # its state folder with mkdtemp and setenv
    sim/motor_model_test.cpp
    tuning/apply_and_measure_test.cpp
    ui/connection_check_test.cpp # the dialout hint after EACCES
)
set(PELLAM_WIN32_UNIT_TEST_SOURCES
    files/win32_files_test.cpp
    transport/win32_serial_test.cpp
)

set(windows_unit_tests ${PELLAM_UNIT_TEST_SOURCES})
list(REMOVE_ITEM windows_unit_tests ${PELLAM_POSIX_ONLY_UNIT_TESTS})
list(APPEND windows_unit_tests ${PELLAM_WIN32_UNIT_TEST_SOURCES})

add_executable(unit_tests ${windows_unit_tests}
    ${CMAKE_CURRENT_SOURCE_DIR}/isolated_state_home_win32.cpp)
target_include_directories(unit_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
# Wine reaches the checkout through its drive Z:, which is the Linux root.
target_compile_definitions(unit_tests PRIVATE PELLAM_README="${PROJECT_SOURCE_DIR}/README.md")
target_link_libraries(unit_tests PRIVATE pellam_ui pellam_cli pellam_test_support GTest::gtest
    GTest::gmock GTest::gtest_main)
# One CTest test for the whole executable, run through the toolchain's emulator (wine).
add_test(NAME unit_tests COMMAND unit_tests)
set_tests_properties(unit_tests PROPERTIES LABELS unit TIMEOUT 600)

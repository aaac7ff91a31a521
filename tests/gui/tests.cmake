list(APPEND PELLAM_VIEW_TEST_SOURCES
    gui/qt_app.cpp
    gui/chart_view_test.cpp
    gui/compare_window_test.cpp
    gui/demo_test.cpp
    gui/file_commands_shell_test.cpp
    gui/frozen_program_test.cpp
    gui/language_view_test.cpp
    gui/lazy_pages_test.cpp
    gui/program_end_test.cpp
    gui/layout_test.cpp
    gui/report_view_test.cpp
    gui/shell_test.cpp
    gui/tuning_page_test.cpp
    gui/view_test.cpp
)

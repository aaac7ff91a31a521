list(APPEND PELLAM_UNIT_TEST_SOURCES
    record/alarm_history_test.cpp
    record/event_line_test.cpp
    record/event_log_test.cpp
    record/link_statistics_test.cpp
    record/record_hooks_test.cpp
    record/session_report_test.cpp
    record/log_store_test.cpp
)
# The writer starts a thread: it runs with the other threaded tests.
list(APPEND PELLAM_PTY_TEST_SOURCES record/log_writer_test.cpp)

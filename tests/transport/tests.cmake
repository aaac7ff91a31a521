list(APPEND PELLAM_UNIT_TEST_SOURCES
    transport/comm_texts_test.cpp
    transport/line_settings_test.cpp
    transport/port_list_test.cpp
    transport/receive_rules_test.cpp
)
list(APPEND PELLAM_PTY_TEST_SOURCES transport/comm_pty_test.cpp transport/reconnect_watcher_test.cpp)

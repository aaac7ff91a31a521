list(APPEND PELLAM_E2E_TEST_SOURCES
    e2e/alarm_e2e_test.cpp
    e2e/connection_e2e_test.cpp
    e2e/doctor_e2e_test.cpp
    e2e/parameter_set_e2e_test.cpp
    e2e/parameters_e2e_test.cpp
    e2e/pellam_e2e_test.cpp
    e2e/pellam_truth_e2e_test.cpp
    e2e/pellam_files_e2e_test.cpp
    e2e/protocol_e2e_test.cpp
    e2e/report_e2e_test.cpp
    e2e/scope_e2e_test.cpp
    e2e/tuning_e2e_test.cpp
    e2e/unread_set_e2e_test.cpp
    e2e/write_all_questions_e2e_test.cpp
)

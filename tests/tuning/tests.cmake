list(APPEND PELLAM_UNIT_TEST_SOURCES
    tuning/apply_and_measure_test.cpp
    tuning/controller_scale_test.cpp
    tuning/frequency_response_test.cpp
    tuning/loop_design_test.cpp
    tuning/mechanics_fit_test.cpp
    tuning/tuning_rules_test.cpp
)

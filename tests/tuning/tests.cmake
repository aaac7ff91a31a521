list(APPEND PELLAM_UNIT_TEST_SOURCES
    tuning/apply_and_measure_test.cpp
    tuning/tuning_rules_test.cpp
)

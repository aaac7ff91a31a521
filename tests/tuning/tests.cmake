list(APPEND PELLAM_UNIT_TEST_SOURCES
    tuning/controller_scale_test.cpp
    tuning/frequency_response_test.cpp
    tuning/loop_design_test.cpp
    tuning/mechanics_fit_test.cpp
)

list(APPEND PELLAM_SIM_TEST_SOURCES
    e2e/connection_e2e_test.cpp
)

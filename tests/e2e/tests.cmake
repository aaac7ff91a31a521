list(APPEND PELLAM_SIM_TEST_SOURCES
    e2e/connection_e2e_test.cpp
)
# protocol_e2e_test.cpp and parameters_e2e_test.cpp need the sequencer and the reply decoder;
# they are listed here once those are built.

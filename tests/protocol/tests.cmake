list(APPEND PELLAM_TEST_SOURCES protocol/frame_codec_test.cpp)
list(APPEND PELLAM_TEST_SOURCES
    protocol/vocabulary_test.cpp
    protocol/reply_decoder_test.cpp
    protocol/sequencer_test.cpp
)
list(APPEND PELLAM_SIM_TEST_SOURCES protocol/drive_link_sim_test.cpp)
